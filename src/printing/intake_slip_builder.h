#pragma once

#include "printing/intake_slip_data.h"
#include "printing/slip_text.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

// The "COMPROBANTE DE RECEPCION" a repair shop hands over with a device:
// plain text of the printer's width and the bytes made from it.
class IntakeSlipBuilder {
public:
    IntakeSlipBuilder(IntakeSlipData data, int width);

    QString toPlainText() const;
    // Reads the accents setting; always ends with three feeds and a cut.
    QByteArray toEscPos() const;

    // An ISO date or date-time as "12/03/2025"; any other text unchanged.
    static QString dayText(const QString& text);

private:
    // A rule, the title and the wrapped text; nothing for a blank text.
    void addSection(QStringList& lines, const QString& title, const QString& text) const;

    IntakeSlipData data_;
    SlipText slip_;
};
