/*
 * Passes a report whose prime equals the shape's known one, or whose known value is 0; reports any
 * other.
 */
#include "engine/check.h"

#include "console/report.h"

bool check_report(const Shape& shape, int64_t m, int64_t prime, int thread)
{
    const int64_t known = known_prime(shape, m);
    if (known == 0 || prime == known)
        return true;
    report_wrong_prime(thread, m, known, prime);
    return false;
}
