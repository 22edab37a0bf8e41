#pragma once

// Memory this process freed but still holds. The C library keeps what a
// worker thread freed in that thread's own heap for its next allocations, so
// a job that read many rows would leave the program that much larger until
// the same thread needs as much again.
class FreedMemory {
public:
    // Resident growth, since the last time memory went back, that is worth
    // asking about.
    static constexpr long kGrowthBytes = 32L * 1024 * 1024;

    // Hands freed memory back to the system once the program has grown by
    // `kGrowthBytes` since it last did (Linux; elsewhere the system heap does
    // it by itself). Trimming takes milliseconds: call it on a worker thread,
    // after its work.
    static void giveBackAfterGrowth();
};
