#include "platform/freed_memory.h"

#if defined(__linux__)
#include <malloc.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#endif

#if defined(__linux__)
namespace {

// Resident bytes after the last trim, or the lowest seen since.
std::atomic<long> gResidentAfterTrim{0};

long residentBytes() {
    std::FILE* statm = std::fopen("/proc/self/statm", "r");
    if (!statm)
        return 0;
    long size = 0;
    long resident = 0;
    const int read = std::fscanf(statm, "%ld %ld", &size, &resident);
    std::fclose(statm);
    return read == 2 ? resident * sysconf(_SC_PAGESIZE) : 0;
}

}  // namespace
#endif

void FreedMemory::giveBackAfterGrowth() {
#if defined(__linux__)
    const long now = residentBytes();
    if (now < gResidentAfterTrim)
        gResidentAfterTrim = now;
    // A heap that is all live data gives little back: its growth is measured
    // from what stayed, so it is not trimmed again for nothing.
    if (now - gResidentAfterTrim < kGrowthBytes)
        return;
    malloc_trim(0);
    gResidentAfterTrim = residentBytes();
#endif
}
