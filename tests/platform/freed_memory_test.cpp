#include "platform/freed_memory.h"

#include <QFile>

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

namespace {

long residentMegabytes() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toLong() / 1024;
    return -1;
}

}  // namespace

#if defined(__linux__)
// A job's rows freed on a worker thread, with a few small values of its kept
// among them as a page would keep them: the memory between goes back.
TEST(FreedMemory, AJobsFreedRowsGoBackToTheSystem) {
    constexpr int kRows = 200'000;  // about 200 MB of 1 KiB rows
    std::vector<void*> kept;
    const long before = residentMegabytes();
    std::thread job([&kept] {
        std::vector<void*> rows;
        rows.reserve(kRows);
        for (int i = 0; i < kRows; ++i) {
            void* row = std::malloc(1000);
            std::memset(row, 1, 1000);
            (i % 128 == 0 ? kept : rows).push_back(row);
        }
        for (void* row : rows)
            std::free(row);
        const long held = residentMegabytes();
        FreedMemory::giveBackAfterGrowth();
        const long after = residentMegabytes();
        EXPECT_GT(held - after, 150) << "held " << held << " MB, after " << after << " MB";
    });
    job.join();
    for (void* value : kept)
        std::free(value);
    EXPECT_LT(residentMegabytes() - before, 50);
}
#endif
