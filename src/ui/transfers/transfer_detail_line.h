#pragma once

#include "data/models/transfer_line.h"
#include "data/models/transfer_row.h"

#include <QWidget>

// One product of a transfer's detail: what left and, once received, what
// arrived with what was missing or broken.
class TransferDetailLine : public QWidget {
    Q_OBJECT
public:
    static constexpr int kReceivedWidth = 92;

    TransferDetailLine(const TransferLine& line, const TransferRow& transfer,
                       QWidget* parent = nullptr);

    // "2.50 quebrado" and "faltó 1" under what arrived, in that order; empty
    // when nothing is missing or broken.
    static QStringList shortfallTexts(const TransferLine& line);
};
