#pragma once

#include "ui/shared/theme/app_ink.h"

#include <QList>
#include <QString>

class QVBoxLayout;
class QWidget;

// A ranked table of a report tab, one row per entry in the order given: the
// position, what is ranked, its share bar, a count and an amount.
class ReportRankedTable {
public:
    struct Entry {
        // The cell of what is ranked.
        QWidget* name;
        double share;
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

    // The heading and the rows, at the end of a card's body.
    static void addTo(QVBoxLayout* body, const Look& look, const QList<Entry>& entries);
};
