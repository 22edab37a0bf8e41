/*
 * Fills receipt and kitchen order data with fixed values, where only the product or dish name
 * varies.
 */
#include "support/sample_tickets.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

namespace {

// A fixed moment keeps the printed text the same on every run; the receipt number carries the same
// day, 250305.
const QDateTime kPrintedAt(QDate(2025, 3, 5), QTime(14, 7));

}  // namespace

ReceiptData sampleReceipt(const QString& lineName) {
    ReceiptData data;
    data.businessName = QStringLiteral("Pulpería Doña Inés");
    data.number = QStringLiteral("V-250305-0001");
    data.date = kPrintedAt;
    ReceiptLine line;
    line.name = lineName;
    line.qty = 2;
    line.unitPrice = 85;
    data.lines = {line};
    // Set by hand as 2 × 85, so it must follow the line above.
    data.total = 170;
    data.paid = 170;
    return data;
}

KitchenOrderData sampleKitchenOrder(const QString& itemName) {
    KitchenOrderData data;
    data.name = QStringLiteral("Mesa 4");
    data.time = kPrintedAt;
    data.station = QStringLiteral("COCINA");
    data.items = {{itemName, QString(), 2}};
    return data;
}
