#pragma once
// The text the systems state (the kernel's files, sysctl's values, the
// registry's strings), as every parser in system/ reads it: pure functions,
// one of each.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// Without the blanks and line ends around it.
std::string_view trimmed(std::string_view text);

// The first word of a one-line file, "" where there is none.
std::string first_word(std::string_view text);

// The whole number at the front of `text`, in decimal or, after "0x", in
// hexadecimal (as /proc/cpuinfo gives ARM's parts), taken off it; -1 where
// it starts with none, or one too large for 62 bits.
int64_t take_number(std::string_view& text);

// The whole number a text starts with, blanks before it allowed ("16384 kB"
// is 16384); -1 where there is none.
int64_t number_of(std::string_view text);

// Each "KEY=VALUE", "key: value" or "key value" line, in order, split at
// the first separator, its key trimmed; lines without one are left out.
std::vector<std::pair<std::string, std::string>> lines_of(std::string_view text, char separator);

// The same by key, the first line of each.
std::map<std::string, std::string> fields_of(std::string_view text, char separator);

// A key's value, "" where there is none.
std::string field(const std::map<std::string, std::string>& fields, const std::string& key);
