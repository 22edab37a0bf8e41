#pragma once

#include <QIODevice>

// One part of a workbook as it inflates, failing once more than `limit`
// bytes have come out of it, whatever the zip says the part holds: a small
// file that inflates without end is refused while streaming, and never more
// than the limit is inflated.
//
// It also fails on a run of more than kMaxRunBytes without a "<" or ">":
// the XML reader holds a whole text or tag in memory, and no text or tag of
// a workbook comes near that (a cell holds at most 32,767 characters).
class XlsxPartStream : public QIODevice {
public:
    static constexpr qint64 kMaxRunBytes = 4LL * 1024 * 1024;

    XlsxPartStream(QIODevice& source, qint64 limit);

    bool isSequential() const override { return true; }
    bool exceededLimit() const { return exceededLimit_; }
    bool runTooLong() const { return runTooLong_; }
    bool sourceFailed() const { return sourceFailed_; }
    // Reads what is left, so the source reaches its end and can check it.
    void drain();

protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    // Follows the run since the last markup character through `size` bytes.
    void follow(const char* data, qint64 size);

    QIODevice& source_;
    const qint64 limit_;
    qint64 inflated_ = 0;
    qint64 run_ = 0;
    bool exceededLimit_ = false;
    bool runTooLong_ = false;
    bool sourceFailed_ = false;
};
