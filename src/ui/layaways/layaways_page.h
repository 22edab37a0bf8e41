#pragma once

#include "data/models/layaway.h"
#include "ui/layaways/layaway_row.h"
#include "ui/shared/lists/app_cell.h"
#include "ui/shared/pages/document_list_module.h"

#include <QList>
#include <QString>
#include <QWidget>

class AppDb;
class AppSegmented;
class DatabaseTaskLine;

// The module "Apartados": the layaways of one status with their figures, and
// making one, taking its payments, delivering and cancelling it.
class LayawaysPage : public DocumentListModule<LayawayRow> {
    Q_OBJECT
public:
    static inline const QString kModuleLabel = QStringLiteral("Apartados");

    using Row = LayawayRow;

    explicit LayawaysPage(QWidget* parent = nullptr);

    // Runs on a job's executor: ready ones first, then newest first.
    static QList<Row> read(AppDb& db, const QString& status);

    void load();
    void setStatus(const QString& status);
    void addNew();
    void pay(const Layaway& layaway);
    void deliver(const Layaway& layaway);
    void cancel(const Layaway& layaway);

    // A row's buttons: none once it left "open".
    QList<AppListAction> actionsFor(const Layaway& layaway);

    const QList<Row>& rows() const { return rows_; }

    AppSegmented* statusFilter() const { return documents()->chips(); }

private:
    static QList<AppColumn<Row>> columns();
    DocumentListPage::Setup documentsSetup();
    void take(QList<Row> rows);
    void rebuildFigures();
    // Runs a write on a worker; on success the toast and a reload.
    void write(std::function<QString(AppDb&)> work);

    QList<Row> rows_;
    DatabaseTaskLine* writes_;
};
