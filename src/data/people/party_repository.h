#pragma once

#include "core/typed_name.h"
#include "data/repository.h"
#include "data/sales/document_rows.h"
#include "db/app_exec.h"
#include "db/row.h"

#include <QString>

#include <optional>

// One table of parties, the customers or the suppliers: a `Party` found by
// its id, created, corrected and deleted, each written whole by its `toMap`.
template <typename Party>
class PartyRepository : public Repository {
public:
    std::optional<Party> findById(qint64 id) const {
        return DocumentRows::byId<Party>(db(), table_, id);
    }
    // Both refuse with UserError, writing nothing, a name TypedName refuses.
    qint64 create(const Party& party) const {
        TypedName::require(party.name);
        return db().insert(table_, party.toMap());
    }
    void update(const Party& party) const {
        TypedName::require(party.name);
        if (party.id)
            db().update(table_, party.toMap(), QStringLiteral("id = ?"), {*party.id});
    }
    // Deletes nothing when the row does not meet the table's `removableWhen`.
    void remove(qint64 id) const { db().remove(table_, removable_, {id}); }

protected:
    // `removableWhen`, a condition on the party's row, none when any may go.
    // The names go into the statements as they stand: the program's own.
    PartyRepository(const QString& table, const QString& removableWhen, AppExec* exec)
        : Repository(exec),
          table_(table),
          removable_(removableWhen.isEmpty() ? QStringLiteral("id = ?")
                                             : QStringLiteral("id = ? AND ") + removableWhen) {}

    static std::optional<Party> firstOf(const Rows& rows) {
        return rows.isEmpty() ? std::nullopt : std::optional(Party::fromMap(rows.first()));
    }

private:
    QString table_;
    QString removable_;  // the statement's condition on the id
};
