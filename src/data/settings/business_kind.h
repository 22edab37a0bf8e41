#pragma once

#include "core/shop_terms.h"

#include <QList>
#include <QString>
#include <QStringList>

class AppExec;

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
    // Stores the key and, once stored, makes it the current kind.
    static void save(const BusinessKind& kind);
    // The same inside the caller's transaction: memory follows its commit.
    static void save(AppExec& exec, const BusinessKind& kind);
    // Only the stored key, on the caller's executor; the current kind stays
    // as it is until the next `load`.
    static void store(AppExec& exec, const BusinessKind& kind);
};
