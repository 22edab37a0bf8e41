#pragma once

#include "db/schema_shape.h"

#include <QString>

// Compares the schema of a file about to become the company's database with
// the one our own creation code makes, and names the first thing that differs
// in a Spanish phrase ("trae el disparador «x», que Tavrin no crea"); empty
// when they agree. Only texts and pragmas are compared: nothing of the file
// runs.
class SchemaComparison {
public:
    // Triggers and views: only ours, by name, table and text. Checked before
    // the file is opened as a company, since an upgrade writes to its tables.
    static QString foreignCode(const SchemaShape& file, const SchemaShape& ours);

    // Everything: every table, column and index of ours is there and nothing
    // else is, except columns our inserts can leave out (kept by an upgrade
    // from an old version). A file of a newer version may also hold tables
    // and plain indexes of its own, which this version never reads or writes,
    // but no code: a trigger or view it cannot vouch for is refused.
    static QString firstDifference(const SchemaShape& file, const SchemaShape& ours, bool newer);

private:
    static bool isSqliteOwn(const SchemaShape::Object& object);
    static QString objectDifference(const SchemaShape& file, const SchemaShape& ours,
                                    const SchemaShape::Object& object, bool newer);
    static QString tableDifference(const SchemaShape& file, const SchemaShape& ours,
                                   const SchemaShape::Object& table, bool newer);
    static QString columnDifference(const QString& table, const QList<SchemaShape::Column>& file,
                                    const QList<SchemaShape::Column>& ours);
    static bool indexesFit(const QStringList& file, const QStringList& ours, bool newer);
    static QString indexDifference(const SchemaShape::Object& index,
                                   const SchemaShape::Object* ours, bool newer);
    static QString missingObject(const SchemaShape& file, const SchemaShape& ours);
};
