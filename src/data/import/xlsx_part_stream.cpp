#include "data/import/xlsx_part_stream.h"

#include <algorithm>

XlsxPartStream::XlsxPartStream(QIODevice& source, qint64 limit) : source_(source), limit_(limit) {
    open(QIODevice::ReadOnly);
}

void XlsxPartStream::drain() {
    char buffer[16 * 1024];
    while (read(buffer, sizeof buffer) > 0) {
    }
}

qint64 XlsxPartStream::readData(char* data, qint64 maxSize) {
    if (exceededLimit_ || sourceFailed_)
        return -1;
    // One byte past the limit is enough to know it is passed.
    const qint64 read = source_.read(data, std::min(maxSize, limit_ - inflated_ + 1));
    if (read < 0) {
        sourceFailed_ = true;
        return -1;
    }
    inflated_ += read;
    if (inflated_ > limit_) {
        exceededLimit_ = true;
        return -1;
    }
    return read;
}
