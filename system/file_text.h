#pragma once
// What a POSIX system states in its files (/proc, /sys) and, on macOS and
// the BSDs, through sysctl: read here and nowhere else, for the services
// that parse it (system/text.h's helpers read the text).

#include <cstdint>
#include <string>
#include <vector>

// A small file's whole text: "" where it cannot be read. Not through
// iostreams, which would bring their locale machinery into the static
// programs.
std::string file_text(const std::string& path);

// The names in a folder, sorted, "." and ".." and hidden ones left out;
// none where it cannot be read.
std::vector<std::string> names_in(const std::string& folder);

// A sysctl's value by name, as text of any length, or as a number (given
// in 4 or 8 bytes): "" and -1 where the name is not known, or the system
// has no sysctlbyname().
std::string sysctl_text(const char* name);
int64_t sysctl_number(const char* name);
