#pragma once

#include "data/models/layaway.h"
#include "ui/shared/lists/app_cell.h"
#include "ui/shared/pages/document_list_page.h"

#include <QList>
#include <QString>
#include <QWidget>

class AppCardGrid;
class AppDb;
class AppPrimaryButton;
class AppSegmented;
class DatabaseTaskLine;
class ModuleRefresh;
template <typename T>
class AppDataList;

// The module "Apartados": the layaways of one status with their figures, and
// making one, taking its payments, delivering and cancelling it.
class LayawaysPage : public QWidget {
    Q_OBJECT
public:
    static inline const QString kModuleLabel = QStringLiteral("Apartados");

    // One listed layaway with its customer's name.
    struct Row {
        Layaway layaway;
        QString customer;
    };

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

    QString status() const { return documents_->status().toString(); }
    const QList<Row>& rows() const { return rows_; }
    bool loading() const;
    // Whether no read or write is still out.
    bool settled() const;

    AppPrimaryButton* addButton() const { return addButton_; }
    AppSegmented* statusFilter() const { return documents_->chips(); }
    AppCardGrid* figures() const { return documents_->figures(); }
    AppDataList<Row>* list() const { return list_; }

private:
    DocumentListPage::Setup documentsSetup();
    void buildList();
    void take(QList<Row> rows);
    void rebuildFigures();
    // Runs a write on a worker; on success the toast and a reload.
    void write(std::function<QString(AppDb&)> work);

    QList<Row> rows_;
    DatabaseTaskLine* writes_;
    ModuleRefresh* refresh_ = nullptr;
    AppPrimaryButton* addButton_ = nullptr;
    AppDataList<Row>* list_ = nullptr;
    DocumentListPage* documents_ = nullptr;
};
