#pragma once

#include "data/models/inventory_audit.h"
#include "data/stock/audit_repository.h"
#include "ui/shared/layout/app_responsive_widget.h"
#include "ui/shared/theme/app_theme.h"

#include <functional>
#include <optional>

class AppLabel;
class QBoxLayout;
class QProgressBar;
class QVBoxLayout;

// One count in the history of counts: its status, reference, name, date and
// categories, how far the counting got and what it found. A tap opens it; its
// row action deletes it. On a phone the progress and the findings stand under
// the title.
class AuditTile : public AppResponsiveWidget {
    Q_OBJECT
public:
    AuditTile(const InventoryAudit& audit, const std::optional<AuditSummary>& summary,
              std::function<void()> onOpen, std::function<void()> onDelete,
              QWidget* parent = nullptr);

    // "3 de 12 contados"; empty without a summary.
    QString progressText() const;
    // The findings, one text per line.
    QStringList balanceLines() const;
    QProgressBar* progressBar() const { return bar_; }
    QWidget* deleteAction() const { return delete_; }

protected:
    void phoneChanged(bool phone) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QWidget* statusMark() const;
    QWidget* titleBlock() const;
    QWidget* progressBlock();
    QWidget* balanceBlock();
    void addBalanceLine(const QString& text, AppColorRole role);

    InventoryAudit audit_;
    std::optional<AuditSummary> summary_;
    std::function<void()> onOpen_;
    QWidget* mark_;
    QWidget* title_;
    QWidget* progress_ = nullptr;
    QWidget* balance_ = nullptr;
    QWidget* delete_;
    AppLabel* progressLabel_ = nullptr;
    QProgressBar* bar_ = nullptr;
    QList<AppLabel*> balanceLabels_;
    QVBoxLayout* balanceColumn_ = nullptr;
    QBoxLayout* layout_ = nullptr;
};
