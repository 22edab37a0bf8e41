/*
 * Hands PDF bytes to the poppler command-line tools and turns their output into text, counts and
 * word boxes. Every reader goes through run(), which writes the bytes to a temporary file and puts
 * its path where an argument says %pdf. A tool that fails marks the current test as failed, but
 * the caller still gets whatever was printed.
 */
#include "support/pdf_reader.h"

#include "support/ui_helpers.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QString run(const QString& program, QStringList arguments, const QByteArray& pdf) {
    // Removed with its contents on return, so the tool must have finished by then.
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("doc.pdf"));
    QFile out(file);
    EXPECT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(pdf);
    // Flushes the bytes to disk before the tool opens the file.
    out.close();
    for (QString& argument : arguments)
        argument.replace(QStringLiteral("%pdf"), file);
    QProcess process;
    process.start(program, arguments);
    // Waits up to a minute. EXPECT is used because ASSERT cannot return from a function that has a
    // result.
    EXPECT_TRUE(process.waitForFinished(60000)) << program.toStdString();
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

}  // namespace

QString PdfReader::text(const QByteArray& pdf, bool keepLayout) {
    QStringList arguments;
    if (keepLayout)
        arguments << QStringLiteral("-layout");
    arguments << QStringLiteral("%pdf") << QStringLiteral("-");
    return run(QStringLiteral("pdftotext"), arguments, pdf);
}

int PdfReader::imageCount(const QByteArray& pdf) {
    // Five lines of output mean 3 pictures, and the headings alone mean 0. Empty output still
    // splits into one line and gives -1.
    const QString list =
        run(QStringLiteral("pdfimages"), {QStringLiteral("-list"), QStringLiteral("%pdf")}, pdf);
    // Two heading lines, then one line a picture.
    return static_cast<int>(list.trimmed().split(QLatin1Char('\n')).size()) - 2;
}

QString PdfReader::info(const QByteArray& pdf) {
    return run(QStringLiteral("pdfinfo"), {QStringLiteral("%pdf")}, pdf);
}

QList<PdfReader::Word> PdfReader::words(const QByteArray& pdf) {
    const QString html =
        run(QStringLiteral("pdftotext"),
            {QStringLiteral("-bbox"), QStringLiteral("%pdf"), QStringLiteral("-")}, pdf);
    // Matches either the start of a page or a whole word, so one pass in document order meets each
    // page before its words. Groups 1 to 4 are the box's corners and group 5 is the text.
    static const QRegularExpression tag(
        QStringLiteral("<page |<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" "
                       "yMax=\"([0-9.]+)\">([^<]*)</word>"));
    QList<Word> found;
    int page = 0;
    for (auto match = tag.globalMatch(html); match.hasNext();) {
        const QRegularExpressionMatch m = match.next();
        if (m.captured(0) == QStringLiteral("<page ")) {
            ++page;
            continue;
        }
        QString text = m.captured(5);
        // The ampersand comes last: decoded first, it would turn the escaped text &amp;lt; into
        // &lt; and then wrongly into <.
        text.replace(QStringLiteral("&lt;"), QStringLiteral("<"))
            .replace(QStringLiteral("&gt;"), QStringLiteral(">"))
            .replace(QStringLiteral("&quot;"), QStringLiteral("\""))
            .replace(QStringLiteral("&#39;"), QStringLiteral("'"))
            .replace(QStringLiteral("&amp;"), QStringLiteral("&"));
        found.append({page,
                      QRectF(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                             QPointF(m.captured(3).toDouble(), m.captured(4).toDouble())),
                      text});
    }
    return found;
}

// The tool reads run()'s own temporary file, so the gallery copy need not be closed before it
// starts. The prefix comes last because pdftoppm adds the page number and suffix to it.
void PdfReader::renderToGallery(const QByteArray& pdf, const QString& name, int lastPage) {
    const QString prefix = QDir(galleryDir()).filePath(name);
    QFile copy(prefix + QStringLiteral(".pdf"));
    EXPECT_TRUE(copy.open(QIODevice::WriteOnly));
    copy.write(pdf);
    QStringList arguments = {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("110")};
    if (lastPage > 0)
        arguments << QStringLiteral("-l") << QString::number(lastPage);
    run(QStringLiteral("pdftoppm"), arguments << QStringLiteral("%pdf") << prefix, pdf);
}
