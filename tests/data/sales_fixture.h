#pragma once

#include "catalogue_fixture.h"
#include "data/models/return_item.h"
#include "data/models/sale_item.h"

#include <QString>

// A company for selling: the business's ISV rate and tips, sale lines and
// the settings and rows that the sales engine reads back.
class SalesFixture : public CatalogueFixture {
public:
    explicit SalesFixture(double taxRate = 15);

    void setBusiness(const QString& column, const QVariant& value);
    void setMeta(const QString& key, const QString& value);
    QString meta(const QString& key);
    qint64 addCustomer(const QString& name, int points = 0, bool isDefault = false);
    int pointsOf(qint64 customerId);
    // An invoice range with a CAI, valid for a year.
    void setInvoiceRange(qint64 from, qint64 to, qint64 next);
    QString lastActivity();

    static SaleItem line(const QString& code, double qty, double price, bool exempt = false);
    // A returned line named as `line` names it.
    static ReturnItem returned(const QString& code, double qty, double price);
};
