#pragma once
// A small file's whole text, for the POSIX services that read the kernel's
// files (/proc, /sys): "" where it cannot be read. Not through iostreams,
// which would bring their locale machinery into the static programs. And
// a sysctl's text, where the system states things so.

#include <string>

std::string file_text(const std::string& path);

// What macOS and the BSDs state by name through sysctl, as text: "" where
// the name is not known, or the system has no sysctlbyname().
std::string sysctl_text(const char* name);
