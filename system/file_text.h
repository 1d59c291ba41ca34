#pragma once
// A small file's whole text, for the POSIX services that read the kernel's
// files (/proc, /sys): "" where it cannot be read. Not through iostreams,
// which would bring their locale machinery into the static programs.

#include <string>

std::string file_text(const std::string& path);
