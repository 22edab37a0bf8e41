/*
 * Decides whether a file can be restored by trying it on a private copy in a temporary folder; the
 * file itself is only read. The constructor runs the whole sequence, so an object that exists has
 * passed. It copies the file, refuses newer versions and foreign code, opens the copy as a company
 * database and compares the resulting schema with a fresh one. The order matters, because opening
 * may change the copy.
 */
#include "backup/restore_check.h"

#include "backup/schema_comparison.h"
#include "backup/stream_copy.h"
#include "core/user_error.h"
#include "db/company_db_opener.h"
#include "db/company_schema.h"
#include "db/db_error.h"
#include "db/schema_shape.h"

#include <QDir>
#include <QTemporaryDir>

namespace {

// Returns the error for the caller to throw. The reason lands mid-sentence, so it should carry no
// final full stop.
UserError refusal(const QString& reason) {
    return UserError(QStringLiteral("Ese archivo no se puede restaurar: %1. No es una base de "
                                    "Tavrin o fue alterado. No se cambió nada.")
                         .arg(reason));
}

// Today's schema, made by our own creation code in memory.
SchemaShape ourSchema() {
    // Uses the same opener as openAsCompany(), so both sides of the final comparison come from the
    // same creation code; the in-memory database leaves no file.
    const std::unique_ptr<SqliteDb> fresh =
        CompanyDbOpener::open(QStringLiteral(":memory:"), false);
    return SchemaShape::of(*fresh);
}

// Opens the file afresh on each call, so the shape reflects the copy at that moment: before the
// upgrade in one check, after it in the other.
SchemaShape shapeOf(const QString& path) {
    const std::unique_ptr<SqliteDb> db = SqliteDb::open(path);
    SchemaShape shape = SchemaShape::of(*db);
    db->close();
    return shape;
}

}  // namespace

RestoreCheck::RestoreCheck(const QString& file)
    : folder_(std::make_unique<QTemporaryDir>(
          QDir(QDir::tempPath())
              .filePath(QLatin1String(kFolderPrefix) + QStringLiteral("XXXXXX")))) {
    // When this or a later step throws, the already built folder_ member is destroyed, and the
    // temporary folder goes with it.
    if (!folder_->isValid())
        throw UserError(
            QStringLiteral("No hay dónde revisar el respaldo: la carpeta temporal no "
                           "se puede usar. No se cambió nada."));
    copy_ = folder_->filePath(QStringLiteral("revisada.db"));
    copyIn(file);
    try {
        refuseNewerVersion();
        const SchemaShape ours = ourSchema();
        refuseForeignCode(ours);
        openAsCompany();
        compareWithOurs(ours);
    } catch (const DbError&) {
        // A DbError from any step above, such as a file that is not a database at all, ends as the
        // same kind of refusal.
        throw refusal(QStringLiteral("no abre como una base de Tavrin"));
    }
}

RestoreCheck::~RestoreCheck() = default;

void RestoreCheck::copyIn(const QString& file) {
    if (!StreamCopy::copyFile(file, copy_))
        throw UserError(
            QStringLiteral("No se pudo copiar el respaldo para revisarlo. Revisá que "
                           "haya espacio en el disco. No se cambió nada."));
}

// This program would read and write such a file by a schema it does not know.
void RestoreCheck::refuseNewerVersion() const {
    const std::unique_ptr<SqliteDb> db = SqliteDb::open(copy_);
    const int version = CompanyDbOpener::schemaVersion(*db);
    db->close();
    // An equal or older version goes on; an older one is brought up to date when the copy is
    // opened as a company.
    if (version > CompanySchema::kVersion)
        throw UserError(newerVersionSentence());
}

QString RestoreCheck::newerVersionSentence() {
    return QStringLiteral(
        "Ese archivo lo hizo una versión más nueva de Tavrin. Actualizá Tavrin en esta PC y "
        "volvé a restaurarlo. No se cambió nada.");
}

// Before the upgrade writes to the copy's tables, which would fire them.
void RestoreCheck::refuseForeignCode(const SchemaShape& ours) const {
    const QString foreign = SchemaComparison::foreignCode(shapeOf(copy_), ours);
    if (!foreign.isEmpty())
        throw refusal(foreign);
}

void RestoreCheck::openAsCompany() const {
    // Only the effect on the file is wanted, so the connection closes at once. Without this step
    // an older backup would differ from today's schema and be refused.
    CompanyDbOpener::open(copy_, false)->close();
}

void RestoreCheck::compareWithOurs(const SchemaShape& ours) const {
    // The shape is read again because the upgrade may have changed it since the foreign-code
    // check.
    const QString difference = SchemaComparison::firstDifference(shapeOf(copy_), ours);
    if (!difference.isEmpty())
        throw refusal(difference);
}
