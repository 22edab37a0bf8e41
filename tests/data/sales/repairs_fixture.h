#pragma once

#include "data/models/repair.h"
#include "data/models/repair_part.h"
#include "quotes_layaways_fixture.h"

#include <QString>
#include <QStringList>

// The quotes and layaways company with readers of what repairs write.
class RepairsFixture : public QuotesLayawaysFixture {
public:
    // Every row, event, part, cash and stock movement, sale, stock level and
    // counter that repairs touch, as "name:value".
    QStringList repairsWritten();
    // Every "table.column" of the database whose text holds `needle`.
    QStringList columnsHolding(const QString& needle);

    // A device as the intake dialog fills it.
    static Repair device(const QString& brand, const QString& model = {}, const QString& what = {});
    static RepairPart part(const QString& code, double qty, double price, double cost = 0);
};
