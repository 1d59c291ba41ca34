// Prints the processor's own brand string (CPUID leaves 0x80000002 to
// 0x80000004), read here with the compiler's <cpuid.h> and none of the
// program's code, so that the name a result gives can be held to it; an
// empty line where the processor has none. Built for x86 targets only.

#include <cpuid.h>
#include <cstdio>
#include <cstring>
#include <string>

int main()
{
    unsigned registers[12] = {};
    unsigned top = 0, unused = 0;
    std::string brand;
    if (__get_cpuid(0x80000000u, &top, &unused, &unused, &unused) && top >= 0x80000004u) {
        for (unsigned i = 0; i < 3; ++i)
            __get_cpuid(0x80000002u + i, &registers[4 * i], &registers[4 * i + 1], &registers[4 * i + 2],
                        &registers[4 * i + 3]);
        char text[49] = {};
        std::memcpy(text, registers, 48);
        brand = text;
        // Padded with spaces, at the front on some processors.
        brand.erase(0, brand.find_first_not_of(' '));
        brand.erase(brand.find_last_not_of(' ') + 1);
    }
    std::printf("%s\n", brand.c_str());
    return 0;
}
