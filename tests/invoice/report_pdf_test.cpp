/*
 * Builds a cash-cut report PDF through InvoiceService::buildReport() and checks its paper, its
 * text and where labels and values stand. The report() helper fixes the business, time and title,
 * so a test varies only the rows and the optional texts. The PDF is read back with PdfReader, as
 * running text for content and with its layout kept for positions.
 */
#include "invoice/invoice_service.h"
#include "support/pdf_reader.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

// A fixed time makes the printed date predictable: day first, 09/03/2026 17:05.
const QDateTime kWhen(QDate(2026, 3, 9), QTime(17, 5));

// The optional texts are empty by default. Their order here differs from buildReport(), which
// takes the note before the rows.
QByteArray report(const QList<ReportRow>& rows, const QString& rtn = {},
                  const QString& subtitle = {}, const QString& note = {}) {
    return InvoiceService::instance().buildReport(QStringLiteral("Pulpería La Esquina"), kWhen,
                                                  note, rows, rtn, subtitle,
                                                  QStringLiteral("CORTE DE CAJA (X)"));
}

// Holds the awkward rows too: two dividers in a row and a label without a value, none of which may
// upset the page.
const QList<ReportRow> kRows = {
    {QStringLiteral("Cajero"), false, QStringLiteral("Ana López")},
    ReportRow::divider(),
    ReportRow::divider(),
    {QStringLiteral("Solo etiqueta"), false, {}},
    {QStringLiteral("EFECTIVO ESPERADO"), true, QStringLiteral("L 1,650.50")}};

}  // namespace

TEST(ReportPdf, OneHalfLetterPageLyingDownWithTheHeaderRowsAndMark) {
    const QByteArray pdf =
        report(kRows, QStringLiteral("08011999123456"), QStringLiteral("Abierta 09/03/2026 08:00"),
               QStringLiteral("Corte parcial — la caja sigue abierta."));
    const QString info = PdfReader::info(pdf);
    // The line feed in the pattern keeps "1" from matching 10 or more pages.
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n"))))
        << info.toStdString();
    EXPECT_TRUE(info.contains(QStringLiteral("612 x 396 pts"))) << info.toStdString();
    EXPECT_TRUE(info.contains(QStringLiteral("CORTE DE CAJA (X)"))) << "the document's title";

    const QString text = PdfReader::text(pdf, false);
    QStringList expected = {QStringLiteral("Pulpería La Esquina"),
                            QStringLiteral("RTN: 08011999123456"),
                            QStringLiteral("CORTE DE CAJA (X)"),
                            QStringLiteral("09/03/2026 17:05"),
                            QStringLiteral("Abierta 09/03/2026 08:00"),
                            QStringLiteral("Cajero"),
                            QStringLiteral("Ana López"),
                            QStringLiteral("Solo etiqueta"),
                            QStringLiteral("EFECTIVO ESPERADO"),
                            QStringLiteral("L 1,650.50"),
                            QStringLiteral("Corte parcial — la caja sigue abierta."),
                            QStringLiteral("Generado con Tavrin, de Olvantec")};
    // Checks presence, not order. simplified() folds line breaks into blanks, so a piece that
    // wraps is still found.
    for (const QString& piece : expected)
        EXPECT_TRUE(text.simplified().contains(piece)) << piece.toStdString() << "\n"
                                                       << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("---"))) << "dividers are drawn, not written";
    PdfReader::renderToGallery(pdf, QStringLiteral("report-x-cut"));
}

// An empty text must take its label with it: no "RTN" may stand there without a number.
TEST(ReportPdf, WithoutRtnSubtitleOrNoteOnlyTheMarkClosesIt) {
    const QString text = PdfReader::text(report(kRows), false);
    EXPECT_FALSE(text.contains(QStringLiteral("RTN")));
    EXPECT_FALSE(text.contains(QStringLiteral("Abierta")));
    EXPECT_FALSE(text.contains(QStringLiteral("Corte parcial")));
    EXPECT_TRUE(text.contains(QStringLiteral("Generado con Tavrin, de Olvantec")));
}

TEST(ReportPdf, ValuesStandAtTheRightEdgeLabelsAtTheLeft) {
    // Kept with its layout, the text shows horizontal distance as blanks, which the position check
    // below relies on.
    const QString layout = PdfReader::text(report(kRows), true);
    const QStringList lines = layout.split(u'\n');
    // Gives the first line holding the needle, or an empty string, which the assertion below
    // catches before any position is compared.
    const auto lineWith = [&](const QString& needle) {
        for (const QString& line : lines)
            if (line.contains(needle))
                return line;
        return QString();
    };
    const QString row = lineWith(QStringLiteral("EFECTIVO ESPERADO"));
    ASSERT_FALSE(row.isEmpty()) << layout.toStdString();
    EXPECT_TRUE(row.trimmed().startsWith(QStringLiteral("EFECTIVO ESPERADO")));
    EXPECT_TRUE(row.trimmed().endsWith(QStringLiteral("L 1,650.50")));
    // Measured from start to start: the label has 17 characters, so more than 40 leaves at least
    // 24 between label and value.
    EXPECT_GT(row.indexOf(QStringLiteral("L 1,650.50")) -
                  row.indexOf(QStringLiteral("EFECTIVO ESPERADO")),
              40)
        << "label and value are far apart: " << row.toStdString();
}
