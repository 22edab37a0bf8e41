#pragma once

#include "data/models/inventory_audit.h"
#include "data/stock/audit_repository.h"

#include <QHash>
#include <QList>
#include <QWidget>

#include <optional>

class AppPrimaryButton;
class AuditFigureRow;
class AuditTile;
class AuditView;
class DatabaseTaskLine;
class ModuleRefresh;
class QProgressBar;
class QStackedLayout;
class QVBoxLayout;

// The module "Auditoría": the stock counts with how far each got and what it
// found, starting a new count, deleting one, and the view of one count.
class AuditsPage : public QWidget {
    Q_OBJECT
public:
    static inline const QString kModuleLabel = QStringLiteral("Auditoría");

    explicit AuditsPage(QWidget* parent = nullptr);

    // Reads the counts and their figures again, off the UI thread.
    void load();
    void newAudit();
    void openAudit(const InventoryAudit& audit);
    void remove(const InventoryAudit& audit);

    bool loading() const { return loading_; }
    // Whether no read or creation is still out.
    bool settled() const;
    const QList<InventoryAudit>& audits() const { return audits_; }
    // Whether the count view shows instead of the list.
    bool showsAudit() const;
    AuditView* view() const { return view_; }
    AuditFigureRow* figures() const { return figures_; }
    QList<AuditTile*> tiles() const;
    AppPrimaryButton* newButton() const { return newButton_; }
    QWidget* historyCard() const { return history_; }
    // The bar of the first read; none once it ended.
    QProgressBar* busyBar() const { return busyBar_; }

private:
    struct Loaded {
        QList<InventoryAudit> audits;
        QHash<qint64, AuditSummary> summaries;
    };

    QWidget* listView();
    void take(Loaded loaded);
    void showList();
    void rebuildFigures();
    void rebuildHistory();
    void create(const QStringList& categories, const QString& name);
    void created(const InventoryAudit& audit);
    void finished(int applied);

    QList<InventoryAudit> audits_;
    QHash<qint64, AuditSummary> summaries_;
    bool loading_ = true;
    bool creating_ = false;

    DatabaseTaskLine* loads_;
    DatabaseTaskLine* creations_;
    ModuleRefresh* refresh_ = nullptr;
    QStackedLayout* views_;
    AuditView* view_;
    AppPrimaryButton* newButton_ = nullptr;
    QProgressBar* busyBar_ = nullptr;
    AuditFigureRow* figures_ = nullptr;
    QWidget* history_ = nullptr;
    QVBoxLayout* historyRows_ = nullptr;
    QWidget* tip_ = nullptr;
};
