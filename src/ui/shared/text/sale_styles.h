#pragma once

#include "data/models/detailed_sale.h"
#include "data/models/sale.h"
#include "ui/shared/theme/app_ink.h"

#include <QString>

// How a sale's state or payment method is drawn: a text, its colour and icon.
struct SaleStyle {
    QString text;
    AppInk ink;
    QString icon;
};

// The pills of the pages that list sales, alike on every page.
class SaleStyles {
public:
    // "Anulada", "Crédito" or "Completada".
    static SaleStyle status(const Sale& sale);
    // The same, but a sale whose goods partly came back is "Con devolución"
    // and one that came back whole is "Devuelta".
    static SaleStyle status(const DetailedSale& row);
    // "− L 600.00", the money handed back, under the total of a sale with a
    // return (its pill says what it is), else empty. Short, so the history's
    // table keeps its columns at the till's width.
    static QString returnedText(const DetailedSale& row);
    // The method's text ("Efectivo" when none) with its picture.
    static SaleStyle method(const QString& method);
};
