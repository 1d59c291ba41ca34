// The second phase's work, counted by the plain restatement of the loop:
// with no argument, a complete run's primes and trial divisions; with
// "table" and a checkpoint interval and a prime count, the divisions and
// candidates of each interval between checkpoints, as the program's table of
// known work holds them; with "check", whether the program's tables hold
// the loop's work (status 1, naming the first difference, where not).

#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/work.h"
#include "tests/plain_search.h"

namespace {

int print_table(int64_t interval, int64_t primes)
{
    const PlainCount c = plain_second_phase(BENCHMARK_LIMITS.candidate_limit, primes, interval);
    for (size_t i = 0; i < c.intervals.size(); ++i)
        std::printf("{%" PRIu64 ", %" PRIu64 "},%s", c.intervals[i].divisions, c.intervals[i].candidates,
                    i % 3 == 2 ? "\n" : " ");
    std::printf("\n");
    return 0;
}

// Each table against the loop: the benchmark's, and the test builds'.
int check_tables()
{
    for (const SearchLimits& limits : {BENCHMARK_LIMITS, TENTH_LIMITS, SHORT_LIMITS}) {
        const KnownWork known = known_work(limits);
        const PlainCount c = plain_second_phase(limits.candidate_limit, limits.report_interval * limits.final_report,
                                                limits.checkpoint_interval);
        if (known.count != static_cast<int>(c.intervals.size())) {
            std::printf("a checkpoint per %" PRId64 " primes: the table has %d intervals, the loop %zu\n",
                        limits.checkpoint_interval, known.count, c.intervals.size());
            return 1;
        }
        for (int i = 0; i < known.count; ++i) {
            const PlainInterval& p = c.intervals[static_cast<size_t>(i)];
            if (static_cast<uint64_t>(known.intervals[i].divisions) != p.divisions ||
                static_cast<uint64_t>(known.intervals[i].candidates) != p.candidates) {
                std::printf("a checkpoint per %" PRId64 " primes, interval %d: the table says %" PRId64
                            " divisions and %" PRId64 " candidates, the loop %" PRIu64 " and %" PRIu64 "\n",
                            limits.checkpoint_interval, i + 1, known.intervals[i].divisions,
                            known.intervals[i].candidates, p.divisions, p.candidates);
                return 1;
            }
        }
        std::printf("a checkpoint per %" PRId64 " primes: the table is the loop's, %d intervals, %" PRIu64
                    " divisions\n",
                    limits.checkpoint_interval, known.count, c.divisions);
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 4 && std::strcmp(argv[1], "table") == 0)
        return print_table(std::atoll(argv[2]), std::atoll(argv[3]));
    if (argc == 2 && std::strcmp(argv[1], "check") == 0)
        return check_tables();
    const PlainCount c = plain_second_phase(BENCHMARK_LIMITS.candidate_limit, 15000000);
    std::printf("primes: %" PRId64 "\nlast prime: %" PRId64 "\ntrial divisions: %" PRIu64 "\n", c.primes,
                c.last_prime, c.divisions);
    return 0;
}
