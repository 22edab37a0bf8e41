#include "platform/freed_memory.h"

// Under AddressSanitizer the heap is the sanitizer's, not the C library's:
// the library's arenas hold nothing to give back, and trimming them reads
// memory the sanitizer never set up.
#if defined(__linux__) && !defined(__SANITIZE_ADDRESS__)
#define TAVRIN_TRIMS_C_HEAP 1
#endif

#if defined(TAVRIN_TRIMS_C_HEAP)
#include <malloc.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#endif

#if defined(TAVRIN_TRIMS_C_HEAP)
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
#if defined(TAVRIN_TRIMS_C_HEAP)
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
