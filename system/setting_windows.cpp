// The setting on Windows.
//
// Facts relied on:
// - RtlGetVersion, exported by ntdll.dll, gives the system's own version
//   and build: GetVersionEx answers a program without a manifest with an
//   older one, for compatibility.
// - Wine's ntdll.dll exports wine_get_version; Windows' does not.
// - GetSystemPowerStatus: ACLineStatus 0 on battery, 1 on AC, 255 unknown.
// - PowerGetActiveScheme and PowerReadFriendlyName in powrprof.dll, looked
//   up when the program runs, so that it loads nothing more where they are
//   missing: the active power scheme's name, as UTF-16.
// - GlobalMemoryStatusEx: the physical memory.
// - The registry keeps each processor's nominal clock in MHz as the DWORD
//   ~MHz of HARDWARE\DESCRIPTION\System\CentralProcessor\N.
// - No file states SMT or a clock policy: SMT from the topology, the policy
//   unknown.

#include "system/setting.h"

#include <windows.h>

#include <cstdio>

#include "system/cpuid.h"
#include "system/machine.h"

namespace {

// A function of a system DLL, by its name; null where there is none.
template <class Function>
Function* exported(const char* library, const char* name)
{
    HMODULE module = GetModuleHandleA(library);
    if (module == nullptr)
        module = LoadLibraryA(library);
    if (module == nullptr)
        return nullptr;
    // FARPROC's type is no function's; any one converts through void (*)().
    return reinterpret_cast<Function*>(reinterpret_cast<void (*)()>(GetProcAddress(module, name)));
}

std::string utf8_of(const wchar_t* text)
{
    const int size = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    if (size <= 1)
        return "";
    std::string out(static_cast<size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, -1, out.data(), size, nullptr, nullptr);
    out.resize(static_cast<size_t>(size - 1));
    return out;
}

std::string power_scheme()
{
    using GetScheme = DWORD WINAPI(HKEY, GUID**);
    using ReadName = DWORD WINAPI(HKEY, const GUID*, const GUID*, const GUID*, UCHAR*, DWORD*);
    GetScheme* get = exported<GetScheme>("powrprof.dll", "PowerGetActiveScheme");
    ReadName* read = exported<ReadName>("powrprof.dll", "PowerReadFriendlyName");
    GUID* scheme = nullptr;
    if (get == nullptr || read == nullptr || get(nullptr, &scheme) != ERROR_SUCCESS || scheme == nullptr)
        return "";
    wchar_t name[256] = {};
    DWORD size = sizeof name - sizeof name[0];
    const bool named = read(nullptr, scheme, nullptr, nullptr, reinterpret_cast<UCHAR*>(name), &size) == ERROR_SUCCESS;
    LocalFree(scheme);
    return named ? utf8_of(name) : "";
}

} // namespace

Setting read_setting(const Machine& machine)
{
    Setting s;
    s.system = "Windows";
    using GetVersion = LONG WINAPI(OSVERSIONINFOW*);
    if (GetVersion* get = exported<GetVersion>("ntdll.dll", "RtlGetVersion")) {
        OSVERSIONINFOW v{};
        v.dwOSVersionInfoSize = sizeof v;
        if (get(&v) == 0) {
            char text[64];
            std::snprintf(text, sizeof text, "%lu.%lu", static_cast<unsigned long>(v.dwMajorVersion),
                          static_cast<unsigned long>(v.dwMinorVersion));
            s.version = text;
            std::snprintf(text, sizeof text, "%lu.%lu.%lu", static_cast<unsigned long>(v.dwMajorVersion),
                          static_cast<unsigned long>(v.dwMinorVersion), static_cast<unsigned long>(v.dwBuildNumber));
            s.kernel = text;
        }
    }
    using WineVersion = const char* CDECL();
    if (WineVersion* wine = exported<WineVersion>("ntdll.dll", "wine_get_version"))
        s.wine = wine();
    SYSTEM_POWER_STATUS power{};
    if (GetSystemPowerStatus(&power))
        s.on_battery = power.ACLineStatus == 0 ? 1 : power.ACLineStatus == 1 ? 0 : -1;
    s.power_scheme = power_scheme();
    MEMORYSTATUSEX memory{};
    memory.dwLength = sizeof memory;
    if (GlobalMemoryStatusEx(&memory))
        s.memory_bytes = static_cast<int64_t>(memory.ullTotalPhys);
    DWORD mhz = 0, size = sizeof mhz;
    if (RegGetValueA(HKEY_LOCAL_MACHINE, "HARDWARE\\DESCRIPTION\\System\\CentralProcessor\\0", "~MHz",
                     RRF_RT_REG_DWORD, nullptr, &mhz, &size) == ERROR_SUCCESS && mhz > 0)
        s.stated_mhz[-1] = mhz;
    s.smt = smt_of(machine);
    s.hypervisor_bit = cpuid_hypervisor(s.hypervisor);
    return s;
}
