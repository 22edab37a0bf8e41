/*
 * Turns typed text into a list of serial numbers and words the progress from counts the caller
 * supplies. Repeated numbers are kept, so each one counts.
 */
#include "core/serial_entry.h"

#include <QRegularExpression>

QStringList SerialEntry::split(const QString& text) {
    static const QRegularExpression separators(QStringLiteral("[\\n\\r,;]+"));
    QStringList numbers;
    // Blanks inside a piece do not cut it: "A 1, B2;" gives "A 1" and "B2", and the empty tail is
    // dropped.
    for (const QString& piece : text.split(separators)) {
        const QString trimmed = piece.trimmed();
        if (!trimmed.isEmpty())
            numbers << trimmed;
    }
    return numbers;
}

QString SerialEntry::subtitle(const QString& name, int units) {
    return name + QStringLiteral(" · ") + QString::number(units) +
           (units == 1 ? QStringLiteral(" unidad") : QStringLiteral(" unidades"));
}

SerialEntry::Count SerialEntry::status(int count, int units) {
    const QString counted =
        QString::number(count) + QStringLiteral(" de ") + QString::number(units);
    if (count == units)
        return {QStringLiteral("Listo: ") + counted, true};
    // Too many numbers also land here, as in "Van 4 de 3", with `complete` left false.
    return {QStringLiteral("Van ") + counted +
            QStringLiteral(". Tiene que haber uno por cada unidad que entra.")};
}
