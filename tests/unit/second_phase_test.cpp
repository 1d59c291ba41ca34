// The second phase's output byte for byte against a sieve, its keyboard
// polls with scripted keys, the prompt's wait and the time it reports.

#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "console/report.h"
#include "engine/primes.h"
#include "engine/search.h"
#include "tests/unit/expected_output.h"
#include "tests/unit/scripted_console.h"

namespace {

class SecondPhase : public SecondPhaseTest {};

// The tests below expect this run to stop on its candidate limit with no poll and no output at
// all.
constexpr SearchLimits SILENT_LIMIT{100000, 1000000, 15, 1000001};
constexpr SearchLimits SMALL_LIMIT{1000, 10000, 15, 300001};
constexpr SearchLimits FORMAT_SWITCH{1000, 1000, 11, 4293001441};
constexpr SearchLimits FIRST_MILLION{100000, 1000000, 1, 4293001441};
constexpr SearchLimits FOUR_CHECKPOINTS{1000, 10000, 1, 4293001441};

template <SearchLimits L>
void expect_output_of_undisturbed_run(bool ends_with_prompt)
{
    SCOPED_TRACE(testing::Message() << "checkpoint " << L.checkpoint_interval << ", limit "
                                    << L.candidate_limit);
    const long checkpoints = checkpoints_of(L);
    // The only key is not readable until poll checkpoints + 50, so no checkpoint sees it and only
    // the prompt's wait can read it.
    scripted::reset({{checkpoints + 50, 'k'}});
    quit_flag = false;
    search_to_the_prompt<L>();
    EXPECT_EQ(scripted::output(), expected_output(L));
    EXPECT_EQ(quit_flag, ends_with_prompt);
    // After the prompt the wait polls until the key comes, then reads it.
    EXPECT_EQ(scripted::polls(), ends_with_prompt ? checkpoints + 50 : checkpoints);
    // A run that ends on its candidate limit never reaches the prompt, so the key stays in the
    // queue.
    EXPECT_EQ(scripted::keys_left(), ends_with_prompt ? 0u : 1u);
}

TEST_F(SecondPhase, OutputMatchesASieve)
{
    expect_output_of_undisturbed_run<SILENT_LIMIT>(false);
    expect_output_of_undisturbed_run<SMALL_LIMIT>(false);
    expect_output_of_undisturbed_run<FORMAT_SWITCH>(true);
    expect_output_of_undisturbed_run<FIRST_MILLION>(true);
    // This pins the expected text itself: ten dots, the millionth prime, a zero time, then the
    // prompt. A fault in expected_output therefore cannot match the run's own output unnoticed.
    EXPECT_EQ(expected_output(FIRST_MILLION),
              "..........\n 1,000,000th Prime: 15485863\n"
              "\nTime taken: 0 Minutes, 0 Seconds, 0 Milliseconds\nAny key exits...");
}

TEST_F(SecondPhase, CandidateLimitEndsSilentlyWithoutPolling)
{
    scripted::reset();
    // Zero polls shows that the candidate limit ends this run before any checkpoint reads the
    // keyboard.
    EXPECT_EQ(single_run<SILENT_LIMIT>().end, RunResult::CANDIDATE_LIMIT);
    EXPECT_FALSE(quit_flag);
    EXPECT_EQ(scripted::polls(), 0);
    EXPECT_EQ(scripted::output(), "");
}

TEST_F(SecondPhase, KeysAtCheckpoints)
{
    const struct {
        const char* name;
        std::vector<scripted::Key> keys;
        // This is the poll on which the Esc is read; each checkpoint reads at most one code. For
        // example, with {2,'q'},{2,ESC}, the 'q' is read and dropped at poll 2, and the Esc is
        // read at poll 3.
        long quit_at_poll;
    } cases[] = {
        {"Esc at the first checkpoint", {{1, ESC}}, 1},
        {"Esc at the third checkpoint", {{3, ESC}}, 3},
        {"a letter is consumed, the Esc behind it ends one checkpoint later", {{2, 'q'}, {2, ESC}}, 3},
        {"a two-code key uses two checkpoints", {{1, 0}, {0, 59}, {1, ESC}}, 3},
        {"a held second code of 27 ends the run", {{2, 0}, {0, ESC}}, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        scripted::reset(c.keys);
        quit_flag = false;
        EXPECT_EQ(single_run<BENCHMARK_LIMITS>().end, RunResult::ESC);
        EXPECT_TRUE(quit_flag);
        EXPECT_EQ(scripted::polls(), c.quit_at_poll);
        // No dot for the checkpoint that read the Esc.
        EXPECT_EQ(scripted::output(), std::string(static_cast<size_t>(c.quit_at_poll - 1), '.'));
        EXPECT_EQ(scripted::keys_left(), 0u);
    }
}

TEST_F(SecondPhase, WaitAfterThePromptTakesAKeyAlreadyWaiting)
{
    // FOUR_CHECKPOINTS reaches its only report at the fourth checkpoint.
    const struct {
        const char* name;
        std::vector<scripted::Key> keys;
    } cases[] = {
        {"second of two keys pressed before the last checkpoint", {{4, 'x'}, {4, 'y'}}},
        {"held second code of a key read at the last checkpoint", {{4, 0}, {0, 59}}},
        {"Esc ends the wait like any key", {{4, 'x'}, {4, ESC}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        scripted::reset(c.keys);
        quit_flag = false;
        search_to_the_prompt<FOUR_CHECKPOINTS>();
        EXPECT_TRUE(quit_flag);
        // There are four checkpoint polls, then one poll by the wait, which finds the second key
        // already in the queue and reads it.
        EXPECT_EQ(scripted::polls(), 5);
        EXPECT_EQ(scripted::keys_left(), 0u);
        EXPECT_EQ(scripted::output(), expected_output(FOUR_CHECKPOINTS));
    }
}

TEST_F(SecondPhase, WaitEndsWhenThereIsNoConsole)
{
    // With no console, key_available finds nothing and wait_for_key leaves after its one poll. The
    // prompt still ends with quit_flag set.
    scripted::reset({}, false);
    search_to_the_prompt<FOUR_CHECKPOINTS>();
    EXPECT_TRUE(quit_flag);
    EXPECT_EQ(scripted::polls(), 5);
    EXPECT_EQ(scripted::output(), expected_output(FOUR_CHECKPOINTS));
}

TEST_F(SecondPhase, ReportsTheTimeSinceTheStart)
{
    scripted::reset({{5, 'k'}});
    // The start is just below the wrap, so start_ms + 83456 wraps in uint32_t. The report must
    // still give 83456 ms as 1 minute, 23 seconds and 456 ms.
    start_ms = 0xFFFFFF00u;
    scripted::set_timer(start_ms + 83456);
    search_to_the_prompt<FOUR_CHECKPOINTS>();
    EXPECT_NE(scripted::output().find("\nTime taken: 1 Minutes, 23 Seconds, 456 Milliseconds\nAny key exits..."),
              std::string::npos)
        << scripted::output();
}

} // namespace
