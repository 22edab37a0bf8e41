#pragma once

#include "data/models/expense.h"
#include "data/models/expense_category_total.h"
#include "data/repository.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// The business's expenses and the names of their categories. Every call but
// `save` is one statement; the caller's executor joins them to its own
// transaction.
class ExpenseRepository : public Repository {
public:
    using Repository::Repository;

    // Both bounds inclusive; a bound left out does not limit.
    struct Period {
        std::optional<QDateTime> from;
        std::optional<QDateTime> to;
    };
    struct Filter {
        Period period;
        QString category;  // exact name; empty for all
        QString search;    // in description, payee, reference or category; blank for none
    };

    // Newest first; two on the same moment with the later one first.
    QList<Expense> list(const Filter& filter = {}) const;
    QStringList categories() const;
    // Largest total first.
    QList<ExpenseCategoryTotal> byCategory(const Period& period = {}) const;
    double totalForRange(const Period& period = {}) const;

    // An amount beyond what the books take is refused (UserError) before
    // anything is written.
    qint64 create(const Expense& expense) const;
    // Rewrites the whole row, the cash movement and user name included.
    void update(const Expense& expense) const;
    // The expense alone: a cash movement it points to stays in the register.
    void remove(qint64 id) const;
    // Registers the trimmed name and answers it; a blank name is "Otros"
    // and registers nothing.
    QString ensureCategory(const QString& name) const;

    // Registers the expense's category and stores it, new or edited, in one
    // transaction. A new expense taken `fromRegister` also leaves the register
    // open at that moment as a cash movement (by `userId`), which it keeps; with
    // no register open any more it is stored without one. Nothing stays
    // written when any step fails. Answers the expense as stored.
    Expense save(Expense expense, bool fromRegister, std::optional<qint64> userId) const;

    static inline const QString kTable = QStringLiteral("expenses");
    static inline const QString kCategoryTable = QStringLiteral("expense_categories");
};
