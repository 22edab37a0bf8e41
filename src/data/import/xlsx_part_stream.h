#pragma once

#include <QIODevice>

// One part of a workbook as it inflates, failing once more than `limit`
// bytes have come out of it, whatever the zip says the part holds: a small
// file that inflates without end is refused while streaming, and never more
// than the limit is inflated.
class XlsxPartStream : public QIODevice {
public:
    XlsxPartStream(QIODevice& source, qint64 limit);

    bool isSequential() const override { return true; }
    bool exceededLimit() const { return exceededLimit_; }
    bool sourceFailed() const { return sourceFailed_; }
    // Reads what is left, so the source reaches its end and can check it.
    void drain();

protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QIODevice& source_;
    const qint64 limit_;
    qint64 inflated_ = 0;
    bool exceededLimit_ = false;
    bool sourceFailed_ = false;
};
