#pragma once

#include "printing/intake_slip_data.h"

#include <QByteArray>
#include <QDateTime>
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

    // "05/03/2025 14:07", local time.
    static QString _fecha(const QDateTime& moment);
    // An ISO date or date-time as "12/03/2025"; any other text unchanged.
    static QString _soloDia(const QString& text);

private:
    QString _center(const QString& text) const;
    QString _lr(const QString& left, const QString& right) const;
    QString _money(double amount) const;
    QStringList _wrap(const QString& text) const;
    QString regla() const;
    // A rule, the title and the wrapped text; nothing for a blank text.
    void bloque(QStringList& lines, const QString& title, const QString& text) const;

    IntakeSlipData data_;
    int width_;
};
