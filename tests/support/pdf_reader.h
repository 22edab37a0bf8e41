#pragma once

#include <QByteArray>
#include <QString>

// Reads PDFs back through poppler-utils, as a user's viewer would see them.
namespace PdfReader {
// `pdftotext` of the whole document; pages are separated by form feeds.
QString text(const QByteArray& pdf, bool keepLayout = true);
// How many pictures `pdfimages` finds.
int imageCount(const QByteArray& pdf);
// `pdfinfo`'s report.
QString info(const QByteArray& pdf);
// Keeps the PDF as <gallery>/<name>.pdf and renders every page to
// <gallery>/<name>-<page>.png.
void renderToGallery(const QByteArray& pdf, const QString& name);
}  // namespace PdfReader
