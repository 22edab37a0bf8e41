/*
 * Checks the serial numbers of a whole document before they are written and throws a UserError at
 * the first rule broken. Each line is normalised, counted against its units and compared with the
 * lines before it; after that a single lookup asks which numbers are already stored. Nothing is
 * written here, so the caller inserts the numbers afterwards through the same AppExec.
 */
#include "data/catalogue/serial_intake.h"

#include "core/user_error.h"
#include "data/catalogue/serial_repository.h"

#include <QHash>
#include <QSet>

namespace {

// Repeats are kept on purpose of the checks that follow: "a1" and "A 1" for two units pass the
// count as two numbers, and check then reports A1 as given twice.
QStringList normalised(const QStringList& raw) {
    QStringList numbers;
    for (const QString& text : raw) {
        const QString number = SerialRepository::normalizar(text);
        if (!number.isEmpty())
            numbers << number;
    }
    return numbers;
}

void requireOnePerUnit(const SerialLine& line, qsizetype count) {
    if (line.units != count)
        throw UserError(line.name +
                        QStringLiteral(": entran %1 unidad(es) y hay %2 número(s) de serie. "
                                       "Tiene que haber uno por cada una.")
                            .arg(line.units)
                            .arg(count));
}

void refuseStored(const QStringList& found, const SerialIntake::Words& words) {
    if (found.isEmpty())
        return;
    const QString sentence =
        found.size() == 1 ? QStringLiteral("Este número ya estaba cargado: %1.").arg(found.first())
                          : QStringLiteral("Estos números ya estaban cargados: %1.")
                                .arg(found.join(QStringLiteral(", ")));
    throw UserError(words.recheck.isEmpty() ? sentence : sentence + u' ' + words.recheck);
}

}  // namespace

const SerialIntake::Words SerialIntake::kPurchase{
    QStringLiteral("esta misma compra"), QStringLiteral("Revisá si la compra ya se registró.")};
const SerialIntake::Words SerialIntake::kTransfer{QStringLiteral("este mismo traslado"), {}};

void SerialIntake::check(AppExec& exec, const QList<SerialLine>& lines, const Words& words) {
    QHash<QString, QString> lineOf;
    QStringList collected;
    for (const SerialLine& line : lines) {
        const QStringList numbers = normalised(line.numbers);
        requireOnePerUnit(line, numbers.size());
        for (const QString& number : numbers) {
            // The hash remembers which line brought each number, so the sentence can name one line
            // or both.
            if (lineOf.contains(number)) {
                const QString earlier = lineOf.value(number);
                const QString where = earlier == line.name
                                          ? QStringLiteral("en %1").arg(line.name)
                                          : QStringLiteral("en %1 y en %2").arg(earlier, line.name);
                throw UserError(QStringLiteral("El número %1 está dos veces en %2 (%3).")
                                    .arg(number, words.document, where));
            }
            lineOf.insert(number, line.name);
            collected << number;
        }
    }
    if (collected.isEmpty())
        return;
    // The lookup returns an unordered set, so the refused numbers are picked again from collected
    // to list them in document order.
    const QSet<QString> stored = SerialRepository(&exec).yaExisten(collected);
    QStringList found;
    for (const QString& number : collected) {
        if (stored.contains(number))
            found << number;
    }
    refuseStored(found, words);
}
