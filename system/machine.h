#pragma once
// What the program learns of the machine it runs on, per platform.

#include <string>

// The processor's name as the system or the processor itself gives it:
// CPUID's brand string on x86, the system's own description elsewhere, the
// cores' kinds and the board on Linux on ARM. "unknown" where nothing gives
// one: never a guess.
std::string cpu_name();

// The host's name, "" where the system gives none.
std::string host_name();
