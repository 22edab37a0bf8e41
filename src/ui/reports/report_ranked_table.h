#pragma once

#include "ui/shared/theme/app_ink.h"

#include <QList>
#include <QString>

#include <functional>

class QVBoxLayout;
class QWidget;

// A ranked table of a report tab, one row per entry in the order given: the
// position, what is ranked, its share bar, a count and an amount.
class ReportRankedTable {
public:
    struct Entry {
        // The cell of what is ranked.
        QWidget* name;
        qint64 count;
        QString amount;
    };
    struct Look {
        QString nameHeading;
        int nameStretch;
        QString countHeading;
        QString amountHeading;
        AppInk shareInk;
        AppInk amountInk = AppColorRole::text;
    };

    // The heading and a row per share, at the end of a card's body; row `i`
    // holds `entryAt(i)`.
    static void addTo(QVBoxLayout* body, const Look& look, const QList<double>& shares,
                      const std::function<Entry(qsizetype)>& entryAt);
};
