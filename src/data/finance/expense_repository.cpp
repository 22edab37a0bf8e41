/*
 * Stores and reads expenses and the names of their categories. The listing and both totals build
 * their WHERE from the same period conditions, so they agree on which expenses a period holds; the
 * listing adds its category and search on top. Saving ties the category, the optional cash
 * movement and the expense into one transaction, while the other calls run their statement on the
 * executor they were given.
 */
#include "data/finance/expense_repository.h"

#include "core/date_time_text.h"
#include "core/typed_number.h"
#include "data/cash/register_repository.h"
#include "data/like_pattern.h"
#include "data/models/row_fields.h"
#include "data/transaction_scope.h"
#include "db/app_exec.h"

namespace {

// Clauses and values grow in step: the values bind by position, so each ? added to a clause needs
// its value appended in the same order.
struct Conditions {
    QStringList clauses;
    QVariantList args;

    // Starts with its own space and is empty without clauses, so it can be appended to a statement
    // as it stands. Two clauses a and b give " WHERE a AND b".
    QString where() const {
        return clauses.isEmpty()
                   ? QString()
                   : QStringLiteral(" WHERE ") + clauses.join(QStringLiteral(" AND "));
    }
};

// Dates are compared as texts, so the bounds must be written in the same format as the stored
// dates. A missing bound adds neither clause nor value.
Conditions periodConditions(const ExpenseRepository::Period& period) {
    Conditions c;
    if (period.from) {
        c.clauses << QStringLiteral("date >= ?");
        c.args << DateTimeText::isoLocal(*period.from);
    }
    if (period.to) {
        c.clauses << QStringLiteral("date <= ?");
        c.args << DateTimeText::isoLocal(*period.to);
    }
    return c;
}

}  // namespace

QList<Expense> ExpenseRepository::list(const Filter& filter) const {
    Conditions c = periodConditions(filter.period);
    if (!filter.category.isEmpty()) {
        c.clauses << QStringLiteral("category = ?");
        c.args << filter.category;
    }
    const QString search = filter.search.trimmed();
    if (!search.isEmpty()) {
        QStringList likes;
        for (const char* column : {"description", "supplier_name", "reference", "category"}) {
            likes << QString::fromLatin1(column) + QStringLiteral(" LIKE ?") + LikePattern::kEscape;
            // Bound once per column, since each of the four LIKEs has its own ?.
            c.args << LikePattern::contains(search);
        }
        // AND binds tighter than OR in SQL. Without the parentheses, a row matching on one column
        // alone would pass whatever its period or category.
        c.clauses << u'(' + likes.join(QStringLiteral(" OR ")) + u')';
    }
    return RowFields::mapAll<Expense>(
        db().rawQuery(QStringLiteral("SELECT * FROM expenses") + c.where() +
                          QStringLiteral(" ORDER BY date DESC, id DESC"),
                      c.args));
}

QStringList ExpenseRepository::categories() const {
    QStringList names;
    for (const Row& row :
         db().rawQuery(QStringLiteral("SELECT name FROM expense_categories ORDER BY name")))
        names << row.toText(QStringLiteral("name"));
    return names;
}

QList<ExpenseCategoryTotal> ExpenseRepository::byCategory(const Period& period) const {
    const Conditions c = periodConditions(period);
    QList<ExpenseCategoryTotal> totals;
    for (const Row& row : db().rawQuery(
             QStringLiteral("SELECT category, SUM(amount) AS t, COUNT(*) AS c FROM expenses") +
                 c.where() + QStringLiteral(" GROUP BY category ORDER BY t DESC"),
             c.args))
        totals << ExpenseCategoryTotal{row.toText(QStringLiteral("category")),
                                       row.toInt(QStringLiteral("c")),
                                       row.toDouble(QStringLiteral("t"))};
    return totals;
}

// SUM over no rows is NULL, which COALESCE turns into 0 for a period without expenses.
double ExpenseRepository::totalForRange(const Period& period) const {
    const Conditions c = periodConditions(period);
    return RowFields::firstNumber(db().rawQuery(
        QStringLiteral("SELECT COALESCE(SUM(amount),0) AS t FROM expenses") + c.where(), c.args));
}

qint64 ExpenseRepository::create(const Expense& expense) const {
    requireAmountFits(expense.amount);
    return db().insert(kTable, expense.toMap());
}

void ExpenseRepository::update(const Expense& expense) const {
    if (!expense.id)
        return;
    requireAmountFits(expense.amount);
    db().update(kTable, expense.toMap(), QStringLiteral("id = ?"), {*expense.id});
}

void ExpenseRepository::remove(qint64 id) const {
    db().remove(kTable, QStringLiteral("id = ?"), {id});
}

QString ExpenseRepository::ensureCategory(const QString& name) const {
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty())
        return Expense::kDefaultCategory;
    // The ignore rule lets a name that conflicts with a stored one pass without an error, so
    // callers need not check first.
    db().insert(kCategoryTable, {{QStringLiteral("name"), trimmed}}, {}, ConflictRule::ignore);
    return trimmed;
}

Expense ExpenseRepository::save(Expense expense, bool fromRegister,
                                std::optional<qint64> userId) const {
    // The repositories used inside are built on the transaction's executor, so their writes stand
    // or fall together.
    return inTransaction(db(), [&](AppExec& exec) {
        const ExpenseRepository expenses(&exec);
        expenses.ensureCategory(expense.category);
        // An edited expense returns here, before the register is looked at: `fromRegister` counts
        // for a new one alone, and editing adds no second cash movement.
        if (expense.id) {
            expenses.update(expense);
            return expense;
        }
        const RegisterRepository registers(&exec);
        // The movement comes before the expense because its id is stored in the expense's row.
        if (fromRegister)
            if (const std::optional<CashRegister> open = registers.currentOpen())
                expense.cashMovementId =
                    registers
                        .addMovement(open->id, CashMovement::kExpense, expense.category,
                                     Expense::kCash, expense.description, expense.amount, userId)
                        .id;
        expense.id = expenses.create(expense);
        return expense;
    });
}
