#pragma once

#include "data/models/supplier.h"
#include "data/models/supplier_stats.h"
#include "data/people/supplier_repository.h"
#include "ui/shared/pages/party_page.h"
#include "ui/suppliers/supplier_list_row.h"

#include <QList>
#include <QMap>

#include <optional>

class AppDb;

// The module "Proveedores": whom the business buys from, each one's purchases
// and what is still owed to them, and adding, correcting and deleting them.
class SuppliersPage : public PartyPage<Supplier, SupplierRepository, SupplierListRow> {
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

    void load() override;

    const QList<SupplierListRow>& rows() const { return loaded_.rows; }
    SupplierStats statsOf(const Supplier& supplier) const;

private:
    QList<AppColumn<SupplierListRow>> columns();
    void searchEdited() override;
    std::optional<Supplier> ask(const std::optional<Supplier>& supplier) override;
    // A supplier that purchases carry is kept.
    std::optional<Refusal> removalRefusal(const Supplier& supplier) const override;
    void removeConfirmed(const Supplier& supplier) override;
    void take(Loaded loaded);
    void rebuildFigures();

    Loaded loaded_;
};
