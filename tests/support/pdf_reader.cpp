#include "support/pdf_reader.h"

#include "support/ui_helpers.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QString run(const QString& program, QStringList arguments, const QByteArray& pdf) {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("doc.pdf"));
    QFile out(file);
    EXPECT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(pdf);
    out.close();
    for (QString& argument : arguments)
        argument.replace(QStringLiteral("%pdf"), file);
    QProcess process;
    process.start(program, arguments);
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
    const QString list =
        run(QStringLiteral("pdfimages"), {QStringLiteral("-list"), QStringLiteral("%pdf")}, pdf);
    // Two heading lines, then one line a picture.
    return static_cast<int>(list.trimmed().split(QLatin1Char('\n')).size()) - 2;
}

QString PdfReader::info(const QByteArray& pdf) {
    return run(QStringLiteral("pdfinfo"), {QStringLiteral("%pdf")}, pdf);
}

void PdfReader::renderToGallery(const QByteArray& pdf, const QString& name) {
    const QString prefix = QDir(galleryDir()).filePath(name);
    QFile copy(prefix + QStringLiteral(".pdf"));
    EXPECT_TRUE(copy.open(QIODevice::WriteOnly));
    copy.write(pdf);
    run(QStringLiteral("pdftoppm"),
        {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("110"),
         QStringLiteral("%pdf"), prefix},
        pdf);
}
