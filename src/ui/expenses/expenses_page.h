#pragma once

#include "data/models/expense.h"
#include "data/models/expense_category_total.h"
#include "ui/expenses/expense_dialog.h"
#include "ui/expenses/expense_list_row.h"
#include "ui/expenses/expense_period.h"
#include "ui/shared/pages/named_list_page.h"

#include <QList>
#include <QStringList>

#include <optional>

class AppCardGrid;
class AppLabel;
class AppSearchField;
class AppSegmented;
class CategoryChips;
class TotalBar;
template <typename T>
class AppDataList;

// The module "Gastos": the expenses of a period with a search and category
// chips, the period's figures, and recording, correcting and deleting an
// expense. A new cash expense can leave the open register too.
class ExpensesPage : public NamedListPage {
    Q_OBJECT
public:
    static inline const QString kModuleLabel = QStringLiteral("Gastos");

    // What one load reads, its rows numbered on the worker. The totals are
    // the whole period's; the category and the search narrow the rows alone.
    struct Loaded {
        QList<ExpenseListRow> rows;
        QStringList categories;
        QList<ExpenseCategoryTotal> totals;
        double total = 0;
    };
    struct Query {
        ExpenseRepository::Period period;
        QString category;
        QString search;
    };

    explicit ExpensesPage(QWidget* parent = nullptr);

    // Runs on a job's executor.
    static Loaded read(AppDb& db, const Query& query);

    // Reads the period's expenses anew off the UI thread.
    void load() override;
    void setPeriod(ExpensePeriod period);
    void setCategory(const std::optional<QString>& category);
    // Records a new expense, or corrects `expense`, through the expense dialog.
    void openForm(const std::optional<Expense>& expense);
    // Deletes the expense after asking; a cash movement written for it stays.
    void remove(const Expense& expense);

    ExpensePeriod period() const { return period_; }
    const std::optional<QString>& category() const { return category_; }
    // The expenses listed, as loaded.
    const QList<ExpenseListRow>& rows() const { return loaded_.rows; }

    AppSearchField* search() const { return search_; }
    AppSegmented* periodFilter() const { return periodFilter_; }
    AppCardGrid* figures() const { return tiles(); }
    CategoryChips* chips() const { return chips_; }
    AppDataList<ExpenseListRow>* list() const { return list_; }
    AppLabel* totalLabel() const;
    QWidget* totalBar() const;

private:
    QWidget* tableCard();
    void buildList();
    void take(Loaded loaded);
    void rebuildFigures();
    void save(const ExpenseDialog::Result& result);

    ExpensePeriod period_ = ExpensePeriod::month;
    std::optional<QString> category_;
    Loaded loaded_;

    AppSearchField* search_ = nullptr;
    AppSegmented* periodFilter_ = nullptr;
    CategoryChips* chips_ = nullptr;
    AppDataList<ExpenseListRow>* list_ = nullptr;
    TotalBar* totalBar_ = nullptr;
};
