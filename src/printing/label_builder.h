#pragma once

#include "printing/label_data.h"

#include <QByteArray>
#include <QString>

// A shelf label on the receipt roll: the name in bold, the price and the code
// as Code 128 that the point of sale's scanner reads back. It does not depend
// on the paper width.
class LabelBuilder {
public:
    explicit LabelBuilder(LabelData data);

    // Always cuts, never opens the drawer. Reads the accents setting.
    QByteArray toEscPos() const;
    // What the screen shows when no printer is set up; the price line is
    // always there.
    QString toPlainText() const;

private:
    QString priceText() const;

    LabelData data_;
};
