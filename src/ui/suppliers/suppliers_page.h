#pragma once

#include "data/models/supplier.h"
#include "data/models/supplier_stats.h"
#include "ui/shared/lists/app_cell.h"
#include "ui/suppliers/supplier_list_row.h"

#include <QList>
#include <QMap>
#include <QWidget>

#include <optional>

class AppCardGrid;
class AppDb;
class AppLabel;
class AppPrimaryButton;
class AppSearchField;
class DatabaseTaskLine;
class FirstLoadSwitch;
class ModuleRefresh;
template <typename T>
class AppDataList;

// The module "Proveedores": whom the business buys from, each one's purchases
// and what is still owed to them, and adding, correcting and deleting them.
class SuppliersPage : public QWidget {
    Q_OBJECT
public:
    static inline const QString kModuleLabel = QStringLiteral("Proveedores");

    // What one load reads. The figures cover every supplier with purchases,
    // whatever the search; the rows only those it finds.
    struct Loaded {
        QList<SupplierListRow> rows;
        QMap<qint64, SupplierStats> stats;
    };

    explicit SuppliersPage(QWidget* parent = nullptr);

    // Runs on a job's executor.
    static Loaded read(AppDb& db, const QString& search);

    void load();
    // Adds a supplier (none) or corrects `supplier` through the form.
    void openForm(const std::optional<Supplier>& supplier);
    // Deletes the supplier after asking, unless purchases carry it.
    void remove(const Supplier& supplier);

    // "Editar", and "Eliminar" for an administrator.
    QList<AppListAction> actionsFor(const Supplier& supplier);

    const QList<SupplierListRow>& rows() const { return loaded_.rows; }
    SupplierStats statsOf(const Supplier& supplier) const;
    bool loading() const;
    // Whether no read is still out.
    bool settled() const;

    AppPrimaryButton* addButton() const { return addButton_; }
    AppSearchField* search() const { return search_; }
    AppCardGrid* figures() const { return figures_; }
    AppDataList<SupplierListRow>* list() const { return list_; }
    AppLabel* countLabel() const { return count_; }

private:
    QWidget* buildContent();
    QWidget* listCard();
    void buildList();
    void take(Loaded loaded);
    void rebuildFigures();
    void save(const Supplier& supplier);

    Loaded loaded_;

    DatabaseTaskLine* loads_;
    ModuleRefresh* refresh_ = nullptr;
    FirstLoadSwitch* firstLoad_ = nullptr;
    AppPrimaryButton* addButton_ = nullptr;
    AppSearchField* search_ = nullptr;
    AppCardGrid* figures_ = nullptr;
    AppDataList<SupplierListRow>* list_ = nullptr;
    AppLabel* count_ = nullptr;
};
