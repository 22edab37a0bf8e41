#pragma once

#include <QString>
#include <QStringList>

// The words a kind of business uses for what it sells and for its quotes.
struct ShopTerms {
    QString productsTitle;
    QString item;
    QString quotesTitle;
    QStringList suggestedCategories;

    QString items() const;
    QString itemCap() const;
    QString theItem() const;
    QString ofTheItem() const;
};

// The wording of repair orders for a kind of business.
struct RepairTerms {
    QString device;
    QString idLabel;
    QString idHint;
    QString extraLabel;
    QString extraHint;
    QString extraHelp;
    bool extraPrivate = false;
    QString deviceHint;
};
