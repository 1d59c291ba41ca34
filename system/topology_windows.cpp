// The topology on Windows.
//
// Facts relied on:
// - GetActiveProcessorGroupCount() and GetActiveProcessorCount(group): a
//   machine of more than 64 CPUs has several processor groups.
// - GetProcessAffinityMask() gives the process's mask within its group, as
//   start /affinity sets it, and fails or gives 0 where the process spans
//   groups; GetProcessGroupAffinity() names its group.
// - GetLogicalProcessorInformationEx(RelationProcessorCore) gives a record
//   per core: its processors as a mask per group (GroupCount, GroupMask[]),
//   and its EfficiencyClass (Windows 10 on), higher for the faster cores of
//   a hybrid processor.

#include "system/topology.h"

#include <vector>

#include <windows.h>

namespace {

std::vector<int> group_sizes()
{
    std::vector<int> sizes;
    const WORD groups = GetActiveProcessorGroupCount();
    for (WORD g = 0; g < groups; ++g)
        sizes.push_back(static_cast<int>(GetActiveProcessorCount(g)));
    return sizes;
}

// Every CPU, numbered flat group by group, or those of the process's mask
// where it has one.
std::vector<int> allowed_cpus(const std::vector<int>& sizes)
{
    std::vector<int> cpus;
    DWORD_PTR process = 0, system = 0;
    USHORT group = 0, count = 1;
    int first = 0;
    if (GetProcessAffinityMask(GetCurrentProcess(), &process, &system) && process != 0 &&
        GetProcessGroupAffinity(GetCurrentProcess(), &count, &group) && count == 1 && group < sizes.size()) {
        for (USHORT g = 0; g < group; ++g)
            first += sizes[g];
        for (int bit = 0; bit < 64 && bit < sizes[group]; ++bit)
            if (static_cast<uint64_t>(process) >> bit & 1)
                cpus.push_back(first + bit);
        return cpus;
    }
    for (const int size : sizes)
        for (int i = 0; i < size; ++i)
            cpus.push_back(first++);
    return cpus;
}

std::vector<ProcessorCore> core_records()
{
    std::vector<ProcessorCore> cores;
    DWORD length = 0;
    GetLogicalProcessorInformationEx(RelationProcessorCore, nullptr, &length);
    std::vector<char> buffer(length);
    if (length == 0 || !GetLogicalProcessorInformationEx(
                           RelationProcessorCore, reinterpret_cast<SYSTEM_LOGICAL_PROCESSOR_INFORMATION_EX*>(buffer.data()),
                           &length))
        return cores;
    for (DWORD at = 0; at < length;) {
        const auto* record = reinterpret_cast<const SYSTEM_LOGICAL_PROCESSOR_INFORMATION_EX*>(buffer.data() + at);
        if (record->Size == 0)
            break;
        if (record->Relationship == RelationProcessorCore) {
            ProcessorCore core;
            // EfficiencyClass is the byte after Flags; older headers (MinGW's)
            // name it Reserved[0].
            core.efficiency_class = reinterpret_cast<const BYTE*>(&record->Processor.Flags)[1];
            for (WORD g = 0; g < record->Processor.GroupCount; ++g)
                core.group_masks.push_back({record->Processor.GroupMask[g].Group,
                                            static_cast<uint64_t>(record->Processor.GroupMask[g].Mask)});
            cores.push_back(core);
        }
        at += record->Size;
    }
    return cores;
}

} // namespace

int available_cpus()
{
    const int cpus = static_cast<int>(allowed_cpus(group_sizes()).size());
    return cpus > 0 ? cpus : 1;
}

Machine read_machine()
{
    const std::vector<int> sizes = group_sizes();
    return machine_from_windows(core_records(), sizes, allowed_cpus(sizes));
}
