/*
 * Turns the help guides into PDF bytes in memory, then writes them to the user's folder and hands
 * the file to an opener. save() runs build(), finds or makes the folder, and writes; open() is a
 * separate step that takes the path save() returned. HelpPdfLayout decides where everything goes,
 * and build() only paints its marks page by page. The folder and launcher functions kept in the
 * shared instance replace the system's when set.
 */
#include "help/help_pdf.h"

#include "core/app_version.h"
#include "core/atomic_file.h"
#include "core/clock.h"
#include "core/user_error.h"
#include "help/help_pdf_layout.h"
#include "platform/file_manager.h"

#include <QBuffer>
#include <QDir>
#include <QLocale>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QStandardPaths>

namespace {

QString systemFolder(QStandardPaths::StandardLocation location) {
    return QStandardPaths::writableLocation(location);
}

void paint(QPainter& painter, const HelpPdfLayout::Mark& mark) {
    // Text marks leave `fill` null, so a set rectangle is what tells the two kinds apart.
    if (!mark.fill.isNull()) {
        painter.fillRect(mark.fill, mark.color);
        return;
    }
    painter.setFont(mark.font);
    painter.setPen(mark.color);
    painter.drawText(mark.at, mark.text);
}

}  // namespace

HelpPdf& HelpPdf::instance() {
    static HelpPdf pdf;
    return pdf;
}

QByteArray HelpPdf::build(const QDate& today) {
    // The quoted 'de' is literal text; unquoted, its d would be read as the day. Gives "5 de marzo
    // de 2025".
    const QString date = QLocale(QLocale::Spanish, QLocale::Honduras)
                             .toString(today, QStringLiteral("d 'de' MMMM 'de' yyyy"));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        // At 72 dots per inch one device unit is one point, so the layout's coordinates can be
        // painted unscaled. This comes before the layout, which measures its fonts on this writer;
        // the zero margins below put the origin at the paper's corner.
        writer.setResolution(72);
        writer.setPageSize(QPageSize(QSizeF(HelpPdfLayout::kPageWidth, HelpPdfLayout::kPageHeight),
                                     QPageSize::Point, QString(), QPageSize::ExactMatch));
        writer.setPageOrientation(QPageLayout::Portrait);
        writer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Point);
        writer.setTitle(QStringLiteral("Tavrin - Manual de uso"));
        writer.setCreator(QStringLiteral("Tavrin"));
        HelpPdfLayout layout(&writer);
        const QList<HelpPdfLayout::Page> pages = layout.layout(AppVersion::text(), date);
        QPainter painter;
        if (!painter.begin(&writer))
            throw UserError(QStringLiteral("No se pudo crear el PDF."));
        for (int i = 0; i < pages.size(); ++i) {
            // The writer already starts on a first page, so a new one is asked for only from the
            // second on.
            if (i > 0)
                writer.newPage();
            for (const HelpPdfLayout::Mark& mark : pages[i])
                paint(painter, mark);
            paint(painter, layout.footer(i + 1, static_cast<int>(pages.size())));
        }
        painter.end();
    }
    return bytes;
}

QString HelpPdf::save() const {
    // Built before the folder is touched: if building throws, nothing has been created or
    // overwritten on disk.
    const QByteArray pdf = build(Clock::today());
    const QString dir = folder();
    const QString path = QDir(dir).filePath(kFileName);
    QString reason;
    if (!AtomicFile::write(path, pdf, &reason))
        throw UserError(QStringLiteral("No se pudo guardar el manual en %1: %2.").arg(path, reason));
    return path;
}

bool HelpPdf::open(const QString& path) const {
    return launcher_ ? launcher_(path) : FileManager::open(path);
}

QString HelpPdf::txt(const QString& text) {
    // No replacement produces a character that another entry looks for, so the order of the pairs
    // doesn't matter. The layout calls this before splitting text into words, so a no-break space
    // becomes a place where a line may break.
    static const QList<QPair<QString, QString>> replacements = {
        {QStringLiteral("\u2022"), QStringLiteral("-")},
        {QStringLiteral("\u00B7"), QStringLiteral("-")},
        {QStringLiteral("\u2014"), QStringLiteral("-")},
        {QStringLiteral("\u2013"), QStringLiteral("-")},
        {QStringLiteral("\u2192"), QStringLiteral(">")},
        {QStringLiteral("\u2026"), QStringLiteral("...")},
        {QStringLiteral("\u201C"), QStringLiteral("\"")},
        {QStringLiteral("\u201D"), QStringLiteral("\"")},
        {QStringLiteral("\u2018"), QStringLiteral("'")},
        {QStringLiteral("\u2019"), QStringLiteral("'")},
        {QStringLiteral("\u00A0"), QStringLiteral(" ")},
    };
    QString plain = text;
    for (const auto& [from, to] : replacements)
        plain.replace(from, to);
    return plain;
}

void HelpPdf::useFolders(Folder documents, Folder applicationSupport) {
    documents_ = std::move(documents);
    applicationSupport_ = std::move(applicationSupport);
}

QString HelpPdf::folder() const {
    QString root = documents_ ? documents_() : systemFolder(QStandardPaths::DocumentsLocation);
    if (root.isEmpty())
        root = applicationSupport_ ? applicationSupport_()
                                   : systemFolder(QStandardPaths::AppDataLocation);
    const QString folder = QDir(root).filePath(QStringLiteral("Tavrin"));
    // mkpath also succeeds when the folder already exists, so saving again works.
    if (!QDir().mkpath(folder))
        throw UserError(QStringLiteral("No se pudo crear la carpeta %1.").arg(folder));
    return folder;
}
