#pragma once

#include "core/shop_terms.h"

#include <QList>
#include <QString>
#include <QStringList>

// One of the nine fixed kinds of business ("rubro"): the words the screens use,
// the suggested categories and the optional modules proposed for it.
struct BusinessKind {
    QString key;
    QString title;
    QString description;
    QStringList modules;
    RepairTerms repair;
    ShopTerms shop;

    static const QList<BusinessKind>& all();
    // The kind with exactly that key; "general" for anything else.
    static const BusinessKind& byKey(const QString& key);
    // The open company's kind ("general" until a company is loaded).
    static const BusinessKind& current();

    // Reads the company setting `business_kind`; database errors rise.
    static void load();
    static void save(const BusinessKind& kind);
};
