#pragma once

#include <QList>
#include <QString>

// The fixed catalogue of icons (Material Icons names) that categories choose from.
class CategoryIcons {
public:
    struct Entry {
        QString key;
        QString label;
        QString icon;
    };

    static const QList<Entry>& all();
    // The icon of a key; the price tag for an empty or unknown key.
    static QString of(const QString& key);
};
