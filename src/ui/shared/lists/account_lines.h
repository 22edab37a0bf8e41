#pragma once

#include "ui/shared/inputs/app_segmented.h"

#include <QList>
#include <QString>

#include <functional>

// What the lists of documents on credit (purchases owed, invoices to collect)
// share: the "Todas" / "Vencidas" / "Al día" filter and the figures of their
// lines. A line carries `overdue`, `matches(needle)` and a `row` with `owed()`.
enum class AccountFilter { all, overdue, current };

inline AppSegmented* accountFilterSwitch(const std::function<void(AccountFilter)>& chosen) {
    return new AppSegmented({{QStringLiteral("Todas"), static_cast<int>(AccountFilter::all)},
                             {QStringLiteral("Vencidas"), static_cast<int>(AccountFilter::overdue)},
                             {QStringLiteral("Al día"), static_cast<int>(AccountFilter::current)}},
                            static_cast<int>(AccountFilter::all), [chosen](const QVariant& value) {
                                chosen(static_cast<AccountFilter>(value.toInt()));
                            });
}

// The lines the filter and the typed search let through, in their order.
template <typename Line>
QList<Line> visibleAccountLines(const QList<Line>& lines, AccountFilter filter,
                                const QString& typed) {
    const QString needle = typed.trimmed().toLower();
    QList<Line> shown;
    for (const Line& line : lines) {
        if ((filter == AccountFilter::overdue && !line.overdue) ||
            (filter == AccountFilter::current && line.overdue) || !line.matches(needle))
            continue;
        shown.append(line);
    }
    return shown;
}

template <typename Line>
double owedOf(const QList<Line>& lines) {
    double sum = 0;
    for (const Line& line : lines)
        sum += line.row.owed();
    return sum;
}
