#pragma once

#include "sales_fixture.h"

#include "data/models/held_item.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// A company with held orders and dining tables: lines to hold, orders seated
// at tables, and their stored lines read back as short texts.
class HeldOrdersFixture : public SalesFixture {
public:
    // A plain line of the product "Producto <code>".
    static HeldItem held(const QString& code, double qty, double price);
    // "A1 2 @25", with " s:<serial>", " u:<presentation>" and " d:<discount>" when set.
    static QString describe(const HeldItem& item);
    static QStringList describeAll(const QList<HeldItem>& items);

    qint64 addTable(const QString& name);
    // A new order of the lines, seated at the table when one is given.
    qint64 hold(const QList<HeldItem>& items, const QString& name,
                std::optional<qint64> tableId = std::nullopt);
    // The order's lines, sent or not, described in id order.
    QStringList linesOf(qint64 orderId, bool sent);
    QList<qint64> lineIdsOf(qint64 orderId);
    QString printedAtOf(qint64 orderId);
};
