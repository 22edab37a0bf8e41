#pragma once

#include "data/models/named_entry.h"
#include "data/repository.h"
#include "db/row.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <optional>

// How a list of names the products carry speaks of itself.
struct CatalogueListTerms {
    // The list's table and the products' column that carries its names.
    QString table;
    QString productColumn;
    // One entry with its article and without it: "la marca", "una marca".
    QString theEntry;
    QString anEntry;
    // What `ensure` gives for a blank name.
    QString blankName;
};

// A list of names the products carry as text and compare in any alphabet
// (categories, brands): its names and their product counts, the checks of a
// name typed for it, and the activity entries of its changes. `userName`
// signs them; by default the signed-in user's, read on the UI thread, so a
// job hands in the name it was started for.
class CatalogueListRepository : public Repository {
public:
    QStringList names() const;
    // Products keep the entry's name.
    void remove(const NamedEntry& entry) const;
    // The trimmed name, added to the list when new; `blankName` for a blank one.
    QString ensure(const QString& name) const;
    qint64 productCount(const QString& name) const;
    // `productCount` of every listed name at once.
    QHash<QString, qint64> countsByName() const;

protected:
    CatalogueListRepository(AppExec* exec, std::optional<QString> userName,
                            CatalogueListTerms terms);

    // Every entry's row, by name.
    Rows entryRows() const;
    // The trimmed name, refused when blank or overlong, and with
    // `CatalogueNameTaken` when an entry other than `exceptId` has it in any
    // letter case.
    QString checkedName(AppExec& exec, const QString& name, std::optional<qint64> exceptId) const;
    // Adds an entry of the checked `name` with its other `columns`.
    qint64 add(const QString& name, const Row& columns = {}) const;
    void logRenamed(const QString& oldName, const QString& newName) const;
    const CatalogueListTerms& terms() const { return terms_; }

private:
    void logChange(const QString& description) const;

    std::optional<QString> userName_;
    CatalogueListTerms terms_;
};
