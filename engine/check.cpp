#include "engine/check.h"

#include "console/report.h"
#include "engine/record.h"

int wrong_reports = 0;

namespace {

struct KnownReports {
    int64_t report_interval;
    int64_t primes[15];
};

// The 1,000,000th to the 15,000,000th prime; and those of the runs the tests
// build: the 100,000th to the 1,500,000th, and the 10,000th to the 150,000th.
constexpr KnownReports KNOWN[] = {
    {1000000,
     {15485863, 32452843, 49979687, 67867967, 86028121, 104395301, 122949823, 141650939, 160481183, 179424673,
      198491317, 217645177, 236887691, 256203161, 275604541}},
    {100000,
     {1299709, 2750159, 4256233, 5800079, 7368787, 8960453, 10570841, 12195257, 13834103, 15485863, 17144489,
      18815231, 20495843, 22182343, 23879519}},
    {10000,
     {104729, 224737, 350377, 479909, 611953, 746773, 882377, 1020379, 1159523, 1299709, 1441049, 1583539, 1726943,
      1870667, 2015177}},
};

} // namespace

int64_t known_prime(const SearchLimits& limits, int64_t m)
{
    for (const KnownReports& k : KNOWN)
        if (k.report_interval == limits.report_interval && m >= 1 && m <= 15)
            return k.primes[m - 1];
    return 0;
}

bool check_report(const SearchLimits& limits, int64_t m, int64_t prime, int thread)
{
    const int64_t known = known_prime(limits, m);
    if (known == 0 || prime == known)
        return true;
    ++wrong_reports;
    ++run_record.wrong;
    report_wrong_prime(thread, m, known, prime);
    return false;
}

void check_validity()
{
    if (run_record.wrong > 0)
        report_not_valid(run_record.wrong);
}
