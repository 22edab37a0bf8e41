#pragma once

#include "data/models/inventory_audit.h"
#include "data/stock/audit_repository.h"
#include "ui/shared/pages/module_page.h"

#include <QHash>
#include <QList>

#include <optional>

class AppPrimaryButton;
class AuditFigureRow;
class AuditTile;
class AuditView;
class QStackedLayout;
class QVBoxLayout;

// The module "Auditoría": the stock counts with how far each got and what it
// found, starting a new count, deleting one, and the view of one count.
class AuditsPage : public ModulePage {
    Q_OBJECT
public:
    static inline const QString kModuleLabel = QStringLiteral("Auditoría");

    explicit AuditsPage(QWidget* parent = nullptr);

    // Reads the counts and their figures again, off the UI thread.
    void load() override;
    void newAudit();
    void openAudit(const InventoryAudit& audit);
    void remove(const InventoryAudit& audit);

    // Whether no read, creation or work of the count view is still out.
    bool settled() const override;
    const QList<InventoryAudit>& audits() const { return audits_; }
    // Whether the count view shows instead of the list.
    bool showsAudit() const;
    AuditView* view() const { return view_; }
    AuditFigureRow* figures() const { return figures_; }
    QList<AuditTile*> tiles() const;
    AppPrimaryButton* newButton() const { return newButton_; }
    QWidget* historyCard() const { return history_; }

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
    bool creating_ = false;

    DatabaseTaskLine* creations_;
    QStackedLayout* views_;
    AuditView* view_;
    AppPrimaryButton* newButton_ = nullptr;
    AuditFigureRow* figures_ = nullptr;
    QWidget* history_ = nullptr;
    QVBoxLayout* historyRows_ = nullptr;
    QWidget* tip_ = nullptr;
};
