#pragma once

#include "db/app_exec.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

// What a database's schema is made of, read from sqlite_master and the table
// and index pragmas: enough to tell whether two files were built alike.
// Reading it never runs a trigger or a view; it only reads their text.
class SchemaShape {
public:
    struct Object {
        QString type;
        QString name;
        QString table;
        QString sql;
    };
    struct Column {
        QString name;
        bool notNull = false;
        // The default's text as written, empty when it has none.
        QString defaultText;
        int primaryKey = 0;
        // 0 plain, 1 hidden in a virtual table, 2 or 3 generated.
        int hidden = 0;
    };

    static SchemaShape of(AppExec& exec);

    const QList<Object>& objects() const { return objects_; }
    const Object* find(const QString& type, const QString& name) const;
    bool isVirtualTable(const Object& table) const;
    // Only for the tables that are not virtual.
    QList<Column> columns(const QString& table) const { return columns_.value(table); }
    // The table's indexes, each as "unique|partial|first column,second column"
    // (an expression as "?"), sorted: those SQLite makes for UNIQUE and
    // PRIMARY KEY constraints included.
    QStringList indexKeys(const QString& table) const { return indexKeys_.value(table); }
    // The CHECK and COLLATE clauses in the table's text ("CHECK (id = 1)",
    // "COLLATE NOCASE"), spaces simplified; the pragmas do not show them.
    QStringList constraints(const QString& table) const { return constraints_.value(table); }

private:
    void readTable(AppExec& exec, const Object& table);
    static QStringList constraintsIn(const QString& sql);
    // Where the quoted text or identifier starting at `at` ends.
    static qsizetype afterQuoted(const QString& sql, qsizetype at);
    // Where the parenthesis opened at `at` closes, past it.
    static qsizetype afterParentheses(const QString& sql, qsizetype at);

    QList<Object> objects_;
    QHash<QString, QList<Column>> columns_;
    QHash<QString, QStringList> indexKeys_;
    QHash<QString, QStringList> constraints_;
};
