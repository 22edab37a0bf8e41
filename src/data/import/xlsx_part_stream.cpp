#include "data/import/xlsx_part_stream.h"

#include <algorithm>

namespace {

// Reads no more than this at a time, so a run inside one read stays far
// below kMaxRunBytes and only runs across reads need counting.
constexpr qint64 kMaxReadBytes = 64 * 1024;

bool isMarkup(char c) {
    return c == '<' || c == '>';
}

}  // namespace

XlsxPartStream::XlsxPartStream(QIODevice& source, qint64 limit) : source_(source), limit_(limit) {
    open(QIODevice::ReadOnly);
}

void XlsxPartStream::drain() {
    char buffer[16 * 1024];
    while (read(buffer, sizeof buffer) > 0) {
    }
}

qint64 XlsxPartStream::readData(char* data, qint64 maxSize) {
    if (exceededLimit_ || runTooLong_ || sourceFailed_)
        return -1;
    // One byte past the limit is enough to know it is passed.
    const qint64 wanted = std::min({maxSize, kMaxReadBytes, limit_ - inflated_ + 1});
    const qint64 read = source_.read(data, wanted);
    if (read < 0) {
        sourceFailed_ = true;
        return -1;
    }
    inflated_ += read;
    if (inflated_ > limit_) {
        exceededLimit_ = true;
        return -1;
    }
    follow(data, read);
    return runTooLong_ ? -1 : read;
}

void XlsxPartStream::follow(const char* data, qint64 size) {
    const char* end = data + size;
    const char* first = std::find_if(data, end, isMarkup);
    if (first == end) {
        run_ += size;
    } else {
        runTooLong_ = run_ + (first - data) > kMaxRunBytes;
        const auto last = std::find_if(std::make_reverse_iterator(end),
                                       std::make_reverse_iterator(first), isMarkup);
        run_ = end - last.base();
    }
    runTooLong_ = runTooLong_ || run_ > kMaxRunBytes;
}
