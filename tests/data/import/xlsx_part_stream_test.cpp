/*
 * Checks the stream that stands between a workbook part and its reader, over in-memory buffers.
 * Each test wraps a QBuffer, reads or drains the stream, then asks its flags why it stopped: too
 * many bytes, too long a run without markup, or a failing source. The buffer's position shows how
 * much was pulled from the source, so the tests also hold the stream to stopping early.
 */
#include "data/import/xlsx_part_stream.h"

#include <QBuffer>

#include <gtest/gtest.h>

namespace {

constexpr qint64 kLimit = 64 * 1024;

TEST(XlsxPartStream, FailsOnceMoreThanTheLimitComesOutAndInflatesNoFurther) {
    const struct {
        const char* label;
        qint64 size;
        bool exceeded;
    } cases[] = {
        {"nothing", 0, false},
        {"exactly the limit", kLimit, false},
        {"one byte past the limit", kLimit + 1, true},
        {"far past the limit", 50 * kLimit, true},
    };
    for (const auto& c : cases) {
        QByteArray bytes(c.size, 'x');
        QBuffer source(&bytes);
        source.open(QIODevice::ReadOnly);
        XlsxPartStream stream(source, kLimit);

        const QByteArray read = stream.readAll();

        EXPECT_EQ(stream.exceededLimit(), c.exceeded) << c.label;
        EXPECT_FALSE(stream.sourceFailed()) << c.label;
        EXPECT_LE(read.size(), kLimit) << c.label;
        // One byte past the limit may be pulled: that byte tells a source of exactly 65536 bytes
        // from a longer one.
        EXPECT_LE(source.pos(), kLimit + 1) << c.label;
        if (!c.exceeded) {
            EXPECT_EQ(read, bytes) << c.label;
        }
    }
}

TEST(XlsxPartStream, FailsOnARunWithoutMarkupLongerThanAnyTextOfAWorkbook) {
    constexpr qint64 kRun = XlsxPartStream::kMaxRunBytes;
    // Both '<' and '>' end a run, even a lone '>'. Inside a tag the name, attribute and quotes
    // count too: `t a="` and the closing quote make that run kRun + 6 bytes.
    const struct {
        const char* label;
        QByteArray bytes;
        bool tooLong;
    } cases[] = {
        {"the longest run, between tags", "<t>" + QByteArray(kRun, 'x') + "</t>", false},
        {"the longest run at the start", QByteArray(kRun, ' ') + "<a/>", false},
        {"the longest run at the end", "<a/>" + QByteArray(kRun, ' '), false},
        {"long runs one after another",
         "<a>" + QByteArray(kRun, 'x') + "<b>" + QByteArray(kRun, 'x') + ">" +
             QByteArray(kRun, 'x'),
         false},
        {"one byte longer, between tags", "<t>" + QByteArray(kRun + 1, 'x') + "</t>", true},
        {"one byte longer, inside a tag", "<t a=\"" + QByteArray(kRun, 'x') + "\">", true},
        {"one byte longer at the end", "<a/>" + QByteArray(kRun + 1, ' '), true},
    };
    for (const auto& c : cases) {
        // QBuffer needs an array it may write to, and the table is const.
        QByteArray bytes = c.bytes;
        QBuffer source(&bytes);
        source.open(QIODevice::ReadOnly);
        // The size limit is far above the longest input, about three runs, so that run length
        // alone decides.
        XlsxPartStream stream(source, 64 * kRun);

        const QByteArray read = stream.readAll();

        EXPECT_EQ(stream.runTooLong(), c.tooLong) << c.label;
        if (c.tooLong) {
            EXPECT_LE(source.pos(), kRun + 1 + 64 * 1024) << c.label;
        } else {
            EXPECT_EQ(read, bytes) << c.label;
        }
    }
}

TEST(XlsxPartStream, DrainingCountsTowardsTheLimitToo) {
    QByteArray bytes(3 * kLimit, 'x');
    QBuffer source(&bytes);
    source.open(QIODevice::ReadOnly);
    XlsxPartStream stream(source, kLimit);
    stream.read(10);

    stream.drain();

    EXPECT_TRUE(stream.exceededLimit());
    EXPECT_LE(source.pos(), kLimit + 1);
}

TEST(XlsxPartStream, TellsASourceThatFails) {
    // Reading a QBuffer that was not opened fails, which must not pass for an empty part.
    QBuffer unopened;
    XlsxPartStream stream(unopened, kLimit);

    EXPECT_TRUE(stream.readAll().isEmpty());

    EXPECT_TRUE(stream.sourceFailed());
    EXPECT_FALSE(stream.exceededLimit());
}

}  // namespace
