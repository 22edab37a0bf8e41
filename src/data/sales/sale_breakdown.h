#pragma once

#include "data/models/sale.h"
#include "data/models/sale_item.h"

#include <QList>
#include <QString>

// A stored sale's figures as every document prints them (ticket, reprint, PDF
// invoice, sales book, ISV declaration), each to the cent and worked out once,
// so that exempt + taxed + isv + untaxedTip is the total exactly. The tax and
// total are the sale's own stored ones; only the exempt share is derived, by
// the same whole-cent rule that recorded the sale.
struct SaleBreakdown {
    double exempt = 0;      // the exempt lines' share of the discounted sale
    double taxed = 0;       // the rest without its ISV (a taxed tip's base too)
    double isv = 0;
    double discount = 0;    // the sale-level discount, already inside the figures
    double tip = 0;
    double untaxedTip = 0;  // the tip when it carries no ISV, else 0
    double total = 0;

    static SaleBreakdown of(const Sale& sale, const QList<SaleItem>& items);
    // The lines alone, as a sale of them would be recorded (a quote's page).
    static SaleBreakdown ofLines(const QList<SaleItem>& items, double taxRate);

    // The exempt lines' part of `amount` when the lines come to `gross`: the
    // discount spread over the lines in proportion, rounded half up once.
    static qint64 exemptShareCents(qint64 exemptGross, qint64 amount, qint64 gross);
    // Whether a stored sale's tip carried ISV: its subtotal then kept the tip.
    static bool tipTaxed(const Sale& sale);

    // The same figures in SQL over the row of `sales` under `alias`, in
    // lempiras: the total less an untaxed tip (exempt + taxed + isv) and the
    // exempt share. The taxed part is then the one less the other and the tax.
    static QString sqlTaxableTotal(const QString& alias);
    static QString sqlExempt(const QString& alias);
    // `tipTaxed` as an SQL condition over the row of `sales` under `alias`.
    static QString sqlTipTaxed(const QString& alias);
};
