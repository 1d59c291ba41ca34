// The one reader of the systems' text: the numbers every parser in system/
// takes from it, and its key-and-value lines.

#include <gtest/gtest.h>

#include "system/text.h"

TEST(Text, NumbersAreTakenFromTheFrontOrAreNone)
{
    const struct {
        const char* text;
        int64_t number;
        const char* left; // of take_number()'s text
    } rows[] = {
        {"16384000 kB", 16384000, " kB"}, {"0x41\n", 0x41, "\n"}, {"0XD08", 0xd08, ""}, {"7-11", 7, "-11"},
        {"0", 0, ""},                     {"010", 10, ""},        {"0x", 0, "x"},      {"-1", -1, "-1"},
        {"max 100000", -1, "max 100000"}, {"", -1, ""},           {" 3", -1, " 3"},
        // Beyond 62 bits: no number, rather than one wrapped around.
        {"99999999999999999999", -1, "99999999999999999999"},
    };
    for (const auto& row : rows) {
        std::string_view text = row.text;
        EXPECT_EQ(take_number(text), row.number) << row.text;
        EXPECT_EQ(text, row.left) << row.text;
    }
    EXPECT_EQ(number_of("  2600000\n"), 2600000);
}

TEST(Text, KeyAndValueLinesKeepTheirOrderAndTheFirstOfAKey)
{
    const std::string cpuinfo = "processor\t: 0\nCPU part\t: 0xd08\n\nprocessor\t: 1\nno separator\n";
    const auto lines = lines_of(cpuinfo, ':');
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[1], (std::pair<std::string, std::string>{"CPU part", " 0xd08"}));
    EXPECT_EQ(field(fields_of(cpuinfo, ':'), "processor"), " 0");
    EXPECT_EQ(field(fields_of("pswpin 12\npswpout 30\n", ' '), "pswpout"), "30");
    EXPECT_EQ(field(fields_of("", '='), "NAME"), "");
}
