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
    // from an old version).
    static QString firstDifference(const SchemaShape& file, const SchemaShape& ours);

private:
    static bool isSqliteOwn(const SchemaShape::Object& object);
    static QString objectDifference(const SchemaShape& file, const SchemaShape& ours,
                                    const SchemaShape::Object& object);
    static QString tableDifference(const SchemaShape& file, const SchemaShape& ours,
                                   const SchemaShape::Object& table);
    static QString columnDifference(const QString& table, const QList<SchemaShape::Column>& file,
                                    const QList<SchemaShape::Column>& ours);
    static QString indexDifference(const SchemaShape::Object& index,
                                   const SchemaShape::Object* ours);
    static QString missingObject(const SchemaShape& file, const SchemaShape& ours);
};
