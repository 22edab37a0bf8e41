#pragma once

#include <QByteArray>
#include <QList>
#include <QRectF>
#include <QString>

// Reads PDFs back through poppler-utils, as a user's viewer would see them.
namespace PdfReader {
// `pdftotext` of the whole document; pages are separated by form feeds.
QString text(const QByteArray& pdf, bool keepLayout = true);
// How many pictures `pdfimages` finds.
int imageCount(const QByteArray& pdf);
// `pdfinfo`'s report.
QString info(const QByteArray& pdf);
// One word as `pdftotext -bbox` places it, in points from the page's top left.
struct Word {
    int page = 0;
    QRectF box;
    QString text;
};
// Every word of the document, page by page (from 1).
QList<Word> words(const QByteArray& pdf);
// Keeps the PDF as <gallery>/<name>.pdf and renders its pages (up to
// `lastPage`, 0 = all) to <gallery>/<name>-<page>.png.
void renderToGallery(const QByteArray& pdf, const QString& name, int lastPage = 0);
}  // namespace PdfReader
