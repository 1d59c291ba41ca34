// The second phase's work, counted by the plain restatement of the loop:
// with no argument, a complete run's primes and trial divisions; with
// "table" and a checkpoint interval and a prime count, the divisions and
// candidates of each interval between checkpoints, as the program's table of
// known work holds them, and with "primes" the prime at each checkpoint, as
// its table of checkpoint primes does; with "check", whether the program's
// tables hold the loop's work and primes (status 1, naming the first
// difference, where not).

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "tests/plain_search.h"
#include "tests/shapes.h"

namespace {

// The same count from a sieve, in a second where the loop takes minutes: a
// composite candidate is divided by the table's odd primes up to its
// smallest factor, which is below its root; a prime by all those up to its
// root. The check holds it to the loop on the test builds' shapes, and the
// benchmark's table to it.
PlainCount sieved_second_phase(int64_t target, int64_t checkpoint_interval)
{
    const std::vector<uint32_t> table = sieve_primes_below(65536);
    // odd_up_to[x]: how many of the table's odd primes are x or less.
    std::vector<uint16_t> odd_up_to(65537, 0);
    for (size_t i = 1; i < table.size(); ++i)
        odd_up_to[table[i]] = 1;
    for (size_t x = 1; x < odd_up_to.size(); ++x)
        odd_up_to[x] = static_cast<uint16_t>(odd_up_to[x] + odd_up_to[x - 1]);
    PlainCount c;
    c.primes = static_cast<int64_t>(table.size());
    uint64_t candidates = 0;
    // A segment of odd candidates, each with the index of its smallest odd
    // factor in the table, 0 for none.
    constexpr int64_t SEGMENT = int64_t{1} << 20;
    std::vector<uint16_t> factor(SEGMENT);
    for (int64_t low = 65523; c.primes < target; low += 2 * SEGMENT) {
        const int64_t high = low + 2 * SEGMENT; // candidates low, low + 2, ..., below high
        std::fill(factor.begin(), factor.end(), 0);
        for (size_t i = 1; i < table.size() && int64_t{table[i]} * table[i] < high; ++i) {
            const int64_t p = table[i];
            int64_t m = std::max(p * p, (low + p - 1) / p * p);
            if (m % 2 == 0)
                m += p;
            for (; m < high; m += 2 * p)
                if (factor[(m - low) / 2] == 0)
                    factor[(m - low) / 2] = static_cast<uint16_t>(i);
        }
        for (int64_t k = 0; k < SEGMENT && c.primes < target; ++k) {
            ++candidates;
            if (factor[k] != 0) {
                c.divisions += factor[k];
                continue;
            }
            const int64_t candidate = low + 2 * k;
            c.divisions += odd_up_to[std::min<uint64_t>(nearest_root(static_cast<uint64_t>(candidate)), 65536)];
            c.count_prime(candidate, candidates, checkpoint_interval);
        }
    }
    return c;
}

bool same_work(const PlainCount& a, const PlainCount& b)
{
    if (a.divisions != b.divisions || a.primes != b.primes || a.intervals.size() != b.intervals.size())
        return false;
    for (size_t i = 0; i < a.intervals.size(); ++i)
        if (a.intervals[i].divisions != b.intervals[i].divisions ||
            a.intervals[i].candidates != b.intervals[i].candidates || a.intervals[i].prime != b.intervals[i].prime)
            return false;
    return true;
}

int print_table(int64_t interval, int64_t primes, bool of_primes)
{
    const PlainCount c = sieved_second_phase(primes, interval);
    for (size_t i = 0; i < c.intervals.size(); ++i) {
        const PlainInterval& p = c.intervals[i];
        if (of_primes)
            std::printf("%" PRId64 ",%s", p.prime, i % 8 == 7 ? "\n" : " ");
        else
            std::printf("{%" PRIu64 ", %" PRIu64 "},%s", p.divisions, p.candidates, i % 3 == 2 ? "\n" : " ");
    }
    std::printf("\n");
    return 0;
}

// Each table against the loop: the test builds' against the loop itself and
// the sieve alike, the benchmark's, a minute or two of the loop, against the
// sieve.
int check_tables()
{
    const struct {
        const Shape& shape;
        bool by_the_loop_too;
    } shapes[] = {{SHORT_SHAPE, true}, {TENTH_SHAPE, true}, {BENCHMARK_SHAPE, false}};
    for (const auto& [shape, by_the_loop_too] : shapes) {
        const SearchLimits& limits = shape.limits;
        const int64_t primes = limits.report_interval * limits.final_report;
        const PlainCount c = sieved_second_phase(primes, limits.checkpoint_interval);
        if (by_the_loop_too &&
            !same_work(c, plain_second_phase(limits.candidate_limit, primes, limits.checkpoint_interval))) {
            std::printf("a checkpoint per %" PRId64 " primes: the sieve's count is not the loop's\n",
                        limits.checkpoint_interval);
            return 1;
        }
        if (shape.intervals != static_cast<int>(c.intervals.size())) {
            std::printf("a checkpoint per %" PRId64 " primes: the table has %d intervals, the count %zu\n",
                        limits.checkpoint_interval, shape.intervals, c.intervals.size());
            return 1;
        }
        for (int i = 0; i < shape.intervals; ++i) {
            const PlainInterval& p = c.intervals[static_cast<size_t>(i)];
            if (static_cast<uint64_t>(shape.work[i].divisions) != p.divisions ||
                static_cast<uint64_t>(shape.work[i].candidates) != p.candidates ||
                shape.checkpoint_primes[i] != p.prime) {
                std::printf("a checkpoint per %" PRId64 " primes, interval %d: the table says %" PRId64
                            " divisions, %" PRId64 " candidates and the prime %" PRId64 ", the count %" PRIu64
                            ", %" PRIu64 " and %" PRId64 "\n",
                            limits.checkpoint_interval, i + 1, shape.work[i].divisions, shape.work[i].candidates,
                            shape.checkpoint_primes[i], p.divisions, p.candidates, p.prime);
                return 1;
            }
        }
        std::printf("a checkpoint per %" PRId64 " primes: the tables are the loop's, %d intervals and their"
                    " primes, %" PRIu64 " divisions%s\n",
                    limits.checkpoint_interval, shape.intervals, c.divisions,
                    by_the_loop_too ? ", counted by the loop and the sieve" : ", counted by the sieve");
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 4 && (std::strcmp(argv[1], "table") == 0 || std::strcmp(argv[1], "primes") == 0))
        return print_table(std::atoll(argv[2]), std::atoll(argv[3]), argv[1][0] == 'p');
    if (argc == 2 && std::strcmp(argv[1], "check") == 0)
        return check_tables();
    const PlainCount c = plain_second_phase(BENCHMARK_LIMITS.candidate_limit, 15000000);
    std::printf("primes: %" PRId64 "\nlast prime: %" PRId64 "\ntrial divisions: %" PRIu64 "\n", c.primes,
                c.last_prime, c.divisions);
    return 0;
}
