#pragma once

#include "data/models/pending_line.h"
#include "printing/print_result.h"

#include <QList>
#include <QString>

#include <optional>

// What one kitchen round sent and how each station answered; a station
// without lines in the round has no answer.
struct KitchenRound {
    // The table's or the order's name, as its tickets carry it.
    QString tableName;
    QList<PendingLine> lines;
    int number = 0;
    std::optional<PrintResult> kitchen;
    std::optional<PrintResult> bar;

    QList<PendingLine> kitchenLines() const;
    QList<PendingLine> barLines() const;
};
