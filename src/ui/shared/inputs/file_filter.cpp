/*
 * Turns a list of file endings into the named filters of a file dialog. namedFor asks kindOf for
 * each ending's kind, groups the endings that share one and writes each group through filterOf as
 * a name with its patterns in brackets. Endings belong together when their names in kinds() are
 * the same text, so a changed name there also changes the grouping.
 */
#include "ui/shared/inputs/file_filter.h"

#include <QHash>

namespace {

// The keys are in lower case, because kindOf lowers the ending before it looks here.
const QHash<QString, QString>& kinds() {
    static const QHash<QString, QString> byExtension = {
        {QStringLiteral("pdf"), QStringLiteral("Archivos PDF")},
        {QStringLiteral("csv"), QStringLiteral("Hojas de cálculo")},
        {QStringLiteral("xlsx"), QStringLiteral("Hojas de cálculo")},
        {QStringLiteral("xls"), QStringLiteral("Hojas de cálculo")},
        {QStringLiteral("txt"), QStringLiteral("Archivos de texto")},
        {QStringLiteral("png"), QStringLiteral("Imágenes")},
        {QStringLiteral("jpg"), QStringLiteral("Imágenes")},
        {QStringLiteral("jpeg"), QStringLiteral("Imágenes")},
        {QStringLiteral("webp"), QStringLiteral("Imágenes")},
        {QStringLiteral("bmp"), QStringLiteral("Imágenes")},
        {QStringLiteral("gif"), QStringLiteral("Imágenes")},
        {QStringLiteral("db"), QStringLiteral("Respaldos")},
        {QStringLiteral("tavrin"), QStringLiteral("Paquetes de mudanza")},
        {QStringLiteral("zip"), QStringLiteral("Archivos ZIP")},
        {QStringLiteral("tavrinenvio"), QStringLiteral("Envíos de traslado")},
        {QStringLiteral("tavrinacuse"), QStringLiteral("Acuses de traslado")},
        {QStringLiteral("json"), QStringLiteral("Archivos JSON")},
    };
    return byExtension;
}

// "csv" and "xlsx" give "*.csv *.xlsx". Endings come without their dot, and the space is what Qt
// expects between patterns.
QString patternsOf(const QStringList& extensions) {
    QStringList patterns;
    for (const QString& extension : extensions)
        patterns << QStringLiteral("*.") + extension;
    return patterns.join(u' ');
}

QString filterOf(const QString& name, const QStringList& extensions) {
    return name + QStringLiteral(" (") + patternsOf(extensions) + u')';
}

}  // namespace

// "PDF" is found as "pdf", while an ending not in the table, such as "doc", is named "Archivos
// DOC".
QString FileFilter::kindOf(const QString& extension) {
    const QString lower = extension.toLower();
    return kinds().value(lower, QStringLiteral("Archivos ") + lower.toUpper());
}

QStringList FileFilter::namedFor(const QStringList& extensions) {
    // A QHash has no fixed order, so this list remembers which kind came first.
    QStringList kindNames;
    QHash<QString, QStringList> extensionsOfKind;
    for (const QString& extension : extensions) {
        const QString kind = kindOf(extension);
        if (!kindNames.contains(kind))
            kindNames << kind;
        extensionsOfKind[kind] << extension;
    }
    QStringList filters;
    // With csv, png and xlsx, the joint filter "(*.csv *.png *.xlsx)" comes first, then the
    // spreadsheets with csv and xlsx, then the images with png. With a single kind it would only
    // repeat that kind's filter.
    if (kindNames.size() > 1)
        filters << filterOf(QStringLiteral("Archivos admitidos"), extensions);
    for (const QString& kind : kindNames)
        filters << filterOf(kind, extensionsOfKind.value(kind));
    return filters;
}
