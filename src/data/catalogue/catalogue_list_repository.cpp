/*
 * Holds what the lists of names carried by products have in common, with the table, column and
 * wording supplied by the subclass as terms. A typed name is checked, then stored, then logged, so
 * a refused name leaves neither a row nor an activity entry. Products are linked to an entry by
 * its text alone, which is why counting goes through `CatalogueNames` and not through a join on
 * ids.
 */
#include "data/catalogue/catalogue_list_repository.h"

#include "core/quoted.h"
#include "core/typed_name.h"
#include "core/user_error.h"
#include "data/catalogue/catalogue_name_taken.h"
#include "data/catalogue/catalogue_names.h"
#include "data/company/activity_repository.h"
#include "data/models/row_fields.h"
#include "db/app_exec.h"

namespace {

// "la marca" -> "La marca".
QString capitalized(const QString& text) {
    return text.left(1).toUpper() + text.mid(1);
}

}  // namespace

CatalogueListRepository::CatalogueListRepository(AppExec* exec, std::optional<QString> userName,
                                                 CatalogueListTerms terms)
    : Repository(exec), userName_(std::move(userName)), terms_(std::move(terms)) {}

Rows CatalogueListRepository::entryRows() const {
    // Table names cannot be bound as arguments, so the name is joined into the text; it must come
    // from the fixed terms and not from input.
    return db().rawQuery(QStringLiteral("SELECT * FROM ") + terms_.table +
                         QStringLiteral(" ORDER BY name"));
}

QStringList CatalogueListRepository::names() const {
    QStringList names;
    for (const Row& row : entryRows())
        names << RowFields::requiredText(row, QStringLiteral("name"));
    return names;
}

// The caller passes its executor so that the check can run in the same transaction as the write
// that follows. The trimmed text is what gets compared and returned, so callers must store the
// result and not their own input.
QString CatalogueListRepository::checkedName(AppExec& exec, const QString& name,
                                             std::optional<qint64> exceptId) const {
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty())
        throw UserError(capitalized(terms_.theEntry) + QStringLiteral(" necesita un nombre."));
    if (const std::optional<QString> refused = TypedName::refusalOf(trimmed))
        throw UserError(*refused);
    // A rename passes its own id as `exceptId`, so an entry never collides with itself and can
    // change only its letter case; a new entry passes none and is compared with the whole list.
    if (CatalogueNames::idOf(exec, terms_.table, trimmed, exceptId))
        throw CatalogueNameTaken(QStringLiteral("Ya hay ") + terms_.anEntry +
                                 QStringLiteral(" llamada ") + quoted(trimmed) +
                                 QStringLiteral("."));
    return trimmed;
}

qint64 CatalogueListRepository::add(const QString& name, const Row& columns) const {
    const QString trimmed = checkedName(db(), name, std::nullopt);
    Row row;
    row.insert(QStringLiteral("name"), trimmed);
    for (qsizetype i = 0; i < columns.size(); ++i)
        row.insert(columns.columns().at(i), columns.values().at(i));
    const qint64 id = db().insert(terms_.table, row);
    logChange(QStringLiteral("Agregó ") + terms_.theEntry + u' ' + quoted(trimmed));
    return id;
}

void CatalogueListRepository::logRenamed(const QString& oldName, const QString& newName) const {
    logChange(QStringLiteral("Renombró ") + terms_.theEntry + u' ' + quoted(oldName) +
              QStringLiteral(" a ") + quoted(newName));
}

// Only the id picks the row; the name in `entry` serves the activity text, so it should be the one
// the user saw.
void CatalogueListRepository::remove(const NamedEntry& entry) const {
    db().remove(terms_.table, QStringLiteral("id = ?"), {RowFields::idValue(entry.id)});
    logChange(QStringLiteral("Sacó ") + terms_.theEntry + u' ' + quoted(entry.name) +
              QStringLiteral(" de la lista"));
}

// Unlike `add`, this refuses nothing and logs nothing. The result keeps the caller's spelling:
// with "Bebidas" listed, "BEBIDAS " inserts no row and returns "BEBIDAS", which still matches the
// entry when case is ignored.
QString CatalogueListRepository::ensure(const QString& name) const {
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty())
        return terms_.blankName;
    CatalogueNames::insertIfAbsent(db(), terms_.table, trimmed);
    return trimmed;
}

qint64 CatalogueListRepository::productCount(const QString& name) const {
    return CatalogueNames::productCount(db(), terms_.productColumn, name);
}

QHash<QString, qint64> CatalogueListRepository::countsByName() const {
    return CatalogueNames::countsByName(db(), terms_.table, terms_.productColumn);
}

void CatalogueListRepository::logChange(const QString& description) const {
    ActivityRepository::log(db(), description, ActivityKind::product, {},
                            ActivityRepository::userNameOr(userName_));
}
