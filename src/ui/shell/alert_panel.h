#pragma once

#include "alerts/app_alert.h"
#include "ui/shell/shell_overlay.h"

#include <QList>

#include <functional>

class AppPill;
class QVBoxLayout;

// "Notificaciones": the standing alerts in the order given, each leading to
// its module, or "Todo en orden" when there are none. Tapping a row closes
// the panel and goes to the alert's module. Newer figures replace the shown
// ones while it is open.
class AlertPanel : public ShellOverlay {
    Q_OBJECT
public:
    AlertPanel(QWidget* context, const QList<AppAlert>& alerts,
               std::function<void(const QString&)> goTo);

    void setAlerts(const QList<AppAlert>& alerts);

    // The red pill with the number of alerts; none when there are none.
    AppPill* countPill() const { return countPill_; }
    const QList<QWidget*>& rows() const { return rows_; }

    static QColor levelColor(AlertLevel level);

protected:
    int maxCardHeight(int areaHeight) const override;
    int naturalCardHeight(int cardWidth) const override;
    void cardPlaced() override;

private:
    QWidget* header(qsizetype count);
    static QWidget* allInOrder();
    QWidget* list(const QList<AppAlert>& alerts);
    QWidget* alertRow(const AppAlert& alert);

    std::function<void(const QString&)> goTo_;
    QVBoxLayout* layout_;
    QList<AppAlert> alerts_;
    AppPill* countPill_ = nullptr;
    QList<QWidget*> rows_;
};
