#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

#include <optional>

class AppExec;

// Names of the category and brand lists, compared without regard to case for
// every alphabet (the database's own NOCASE only folds A to Z). `table` and
// `column` are fixed names of this program, never outside text.
class CatalogueNames {
public:
    static bool same(const QString& a, const QString& b);
    // The id of the list row with that name, other than `exceptId`.
    static std::optional<qint64> idOf(AppExec& exec, const QString& table, const QString& name,
                                      std::optional<qint64> exceptId = std::nullopt);
    // Inserts the name unless the list already has it; true when inserted.
    static bool insertIfAbsent(AppExec& exec, const QString& table, const QString& name);
    // How many products carry the name in `column`, in any letter case.
    static qint64 productCount(AppExec& exec, const QString& column, const QString& name);
    // The product count of every row of the list, by its name, from one
    // grouped read of the products.
    static QHash<QString, qint64> countsByName(AppExec& exec, const QString& table,
                                               const QString& column);
    // Writes the new name on every product that carries the old one in any letter case.
    static void renameOnProducts(AppExec& exec, const QString& column, const QString& oldName,
                                 const QString& newName);

private:
    static QStringList spellingsOnProducts(AppExec& exec, const QString& column,
                                           const QString& name);
};
