#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

// One line of a page-sized document's items table.
struct InvoiceLine {
    QString description;
    double qty = 0;
    double unitPrice = 0;
    bool exempt = false;
    QString code;
    // The line's discount amount.
    double discount = 0;

    // Quantity × unit price less the discount.
    double amount() const { return qty * unitPrice - discount; }
};

struct InvoicePayment {
    double amount = 0;
    QString method;
};

// What a page-sized document (invoice, receipt, quote, purchase order) prints.
struct InvoiceData {
    QString businessName;
    QString businessRtn;
    QString businessAddress;
    QString businessPhone;
    QString currencySymbol = QStringLiteral("L");
    bool isFiscal = false;
    // None: "FACTURA" when fiscal, else "RECIBO".
    std::optional<QString> title;
    QString subtitle;
    QString partyLabel = QStringLiteral("Cliente");
    QString number;
    QString cai;
    qint64 rangeFrom = 0;
    qint64 rangeTo = 0;
    QString limitDate;
    QString sarLegend;
    QDateTime date;
    QString partyName;
    QString partyRtn;
    QString cashier;
    QList<InvoiceLine> lines;
    // exempt + taxable + tax, and a tip that carries no ISV, make the total.
    double taxable = 0;
    double exempt = 0;
    double tax = 0;
    // Percent.
    double taxRate = 0;
    double discount = 0;
    // The service charge, inside the total.
    double tip = 0;
    double total = 0;
    double balance = 0;
    QList<InvoicePayment> payments;
    QString note;

    QString titleText() const {
        return title.value_or(isFiscal ? QStringLiteral("FACTURA") : QStringLiteral("RECIBO"));
    }
    // The file's own title, as a viewer lists it: "Cotización COT-00012".
    QString documentTitle() const {
        const QString word = titleText().toLower();
        return word.left(1).toUpper() + word.mid(1) + u' ' + number;
    }
};
