// The chain on x86, 32 and 64 bits, in GCC's and clang's inline assembly
// (MinGW and Zig's included). Registers, not an immediate: recent cores
// remove the addition of a small constant at rename, which would read as a
// clock five times too high.

#include "system/core_clock.h"

bool add_chain(uint64_t loops)
{
    unsigned long sum = 0, one = 1, n = static_cast<unsigned long>(loops);
    if (n == 0)
        return true;
    asm volatile("1:\n\t"
                 ".rept 16\n\t"
                 "add %[one], %[sum]\n\t"
                 ".endr\n\t"
                 "dec %[n]\n\t"
                 "jnz 1b"
                 : [sum] "+r"(sum), [n] "+r"(n)
                 : [one] "r"(one)
                 : "cc");
    return true;
}
