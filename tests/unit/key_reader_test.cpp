// The reader that holds bytes until they make a key: the grace an Esc waits
// for, a sequence split across reads, the clock's wrap and a full buffer.

#include <cstdint>
#include <string>

#include <gtest/gtest.h>

#include "keys/key_reader.h"

namespace {

TEST(KeyReader, AnEscWaitsForItsGraceBeforeItIsAKey)
{
    KeyReader reader;
    const uint8_t esc = 0x1b;
    reader_append(reader, &esc, 1, 1000);
    // One millisecond short of the grace the Esc is still held, and settles_ms tells the caller
    // when to peek again.
    Pending p = reader_peek(reader, 1000 + ESC_GRACE_MS - 1);
    EXPECT_EQ(p.key.length, 0);
    EXPECT_TRUE(p.unfinished);
    EXPECT_EQ(p.settles_ms, 1000 + ESC_GRACE_MS);
    // At exactly the Esc's time plus the grace it settles into the key 27.
    p = reader_peek(reader, 1000 + ESC_GRACE_MS);
    ASSERT_EQ(p.key.length, 1);
    EXPECT_EQ(p.key.codes[0], 27);
}

TEST(KeyReader, ASequenceSplitAcrossReadsIsOneKey)
{
    KeyReader reader;
    const uint8_t esc = 0x1b;
    const uint8_t rest[] = {'[', 'A'};
    reader_append(reader, &esc, 1, 0);
    EXPECT_TRUE(reader_peek(reader, 10).unfinished);
    // The rest arrives at 30 and the peek at 40 reads Up, not an Esc followed by "[A".
    reader_append(reader, rest, 2, 30);
    const Pending p = reader_peek(reader, 40);
    ASSERT_EQ(p.key.length, 2);
    EXPECT_EQ(p.key.codes[0], 224);
    EXPECT_EQ(p.key.codes[1], 72);
    reader_take(reader);
    EXPECT_EQ(reader.length, 0u);
}

// The Esc arrives 16 ms before the 32-bit clock wraps, so any grace of 16 ms or more ends after
// the wrap and must still be reached.
TEST(KeyReader, AGraceAcrossTheClockWrapStillEnds)
{
    KeyReader reader;
    const uint8_t esc = 0x1b;
    reader_append(reader, &esc, 1, 0xFFFFFFF0u);
    EXPECT_TRUE(reader_peek(reader, 0xFFFFFFF0u + 10).unfinished);
    EXPECT_EQ(reader_peek(reader, 0xFFFFFFF0u + ESC_GRACE_MS).key.length, 1);
}

TEST(KeyReader, InputBeyondTheBufferWaitsForALaterRound)
{
    KeyReader reader;
    const std::string many(KEY_BUFFER_SIZE + 10, 'k');
    // Append keeps at most KEY_BUFFER_SIZE bytes; the other 10 are not kept and must be appended
    // again by the caller once room frees up.
    reader_append(reader, reinterpret_cast<const uint8_t*>(many.data()), many.size(), 0);
    EXPECT_EQ(reader.length, KEY_BUFFER_SIZE);
    EXPECT_EQ(reader_room(reader), 0u);
    // Each 'k' is one key of one byte, so taking it frees exactly one byte of room.
    ASSERT_EQ(reader_peek(reader, 0).key.length, 1);
    reader_take(reader);
    EXPECT_EQ(reader_room(reader), 1u);
}

} // namespace
