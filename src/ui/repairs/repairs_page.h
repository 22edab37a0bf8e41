#pragma once

#include "data/models/business.h"
#include "ui/repairs/repair_list_entry.h"
#include "ui/shared/lists/app_cell.h"
#include "ui/shared/pages/document_list_module.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QWidget>

#include <functional>

class AppDb;
class AppSearchField;
class AppSegmented;
class PageStack;

// The module "Reparaciones": every repair of the workshop, late and ready
// ones first, with four filters, a search, four figures, receiving a new
// device and each repair's sheet opened over the list.
class RepairsPage : public DocumentListModule<RepairListEntry> {
    Q_OBJECT
public:
    static inline const QString kModuleLabel = QStringLiteral("Reparaciones");
    static constexpr int kTilesInARowAbove = 1000;
    // From this many whole days in the shop the line is amber.
    static constexpr int kLongStayDays = 16;

    // What one load brings.
    struct Loaded {
        QList<RepairListEntry> entries;
        Business business;
    };

    explicit RepairsPage(QWidget* parent = nullptr);

    // Runs on a job's executor; the entries sorted against `now`.
    static Loaded read(AppDb& db, const QDateTime& now);

    // The moment the page reckons late, days and warranties by.
    void setClock(std::function<QDateTime()> clock);
    void load();
    void setFilter(const QString& filter);
    void addNew();
    void open(qint64 repairId);
    void notifyReady(const Repair& repair);
    // A row's buttons: the WhatsApp notice only when ready with a usable phone.
    QList<AppListAction> actionsFor(const RepairListEntry& entry);

    QString filter() const { return status(); }
    const QList<RepairListEntry>& entries() const { return entries_; }

    AppSegmented* filterBar() const { return documents()->chips(); }
    AppSearchField* searchField() const { return documents()->search(); }
    // The repair's sheet over the list, or null.
    QWidget* pushedPage() const;

private:
    static QList<AppColumn<RepairListEntry>> columns();
    DocumentListPage::Setup documentsSetup();
    void take(Loaded loaded);
    void showRows();
    void rebuildFigures();

    std::function<QDateTime()> clock_;
    QList<RepairListEntry> entries_;
    Business business_;
    PageStack* pages_ = nullptr;
};
