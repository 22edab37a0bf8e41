#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

// The names of the category or the brand list as an import meets them: a
// name that differs from a listed one only by accents or letter case takes
// the listed spelling, so a file's "Jardin" joins "Jardín" instead of
// standing beside it. A name the import adds counts as listed for the rows
// after it; when its transaction rolls back it no longer does.
class ImportSpellings {
public:
    explicit ImportSpellings(const QStringList& listed);

    // The spelling the list has (or this import added) for `name`, trimmed;
    // `name` trimmed when there is none.
    QString spellingOf(const QString& name) const;
    bool isListed(const QString& name) const;

    // `name` was added in the transaction now open.
    void add(const QString& name);
    void committed();
    void rolledBack();

private:
    static QString keyOf(const QString& name);

    QHash<QString, QString> listed_;  // by keyOf
    QHash<QString, QString> uncommitted_;
};
