#pragma once

#include "ui/dashboard/dashboard_page_state.h"
#include "ui/shared/actions/shell_reloadable.h"

#include <QList>
#include <QWidget>

#include <functional>

class AppCardGrid;
class AppLabel;
class AppScroller;
class DashboardKpiCard;
class DemoBanner;
class QPushButton;
class QStackedLayout;
class QVBoxLayout;

// The module "Inicio": today's sales against yesterday, the cash desk, the
// catalogue or the waiting orders, low stock, batch expiry, the month's sales
// at an ISV rate of 0 and its alarming findings, then the day chart and the
// short lists. Each figure leads to the module where it is acted on. The
// shell reloads it each time "Inicio" is chosen; a downward drag at the top
// reloads the figures alone.
class DashboardPage : public QWidget, public ShellReloadable {
    Q_OBJECT
public:
    static constexpr int kPullDistance = 80;

    explicit DashboardPage(std::function<void(const QString&)> goTo, QWidget* parent = nullptr);

    void reload() override;

    DashboardPageState& state() { return state_; }
    bool showsSpinner() const;
    QPushButton* retryButton() const { return retry_; }
    AppLabel* errorLine() const { return error_; }
    QList<DashboardKpiCard*> kpiCards() const;
    AppCardGrid* kpiGrid() const { return kpis_; }
    DemoBanner* demoBanner() const { return demo_; }
    // Opens "Hay que reponer" (the low-stock card's tap).
    void showLowStock();

protected:
    // The first show reads the figures: a page built and never shown reads nothing.
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* buildWaiting();
    void showState();
    void showData();
    QWidget* expiryBanner() const;
    QWidget* findingsStrip() const;
    QWidget* kpiRow();
    QWidget* salesChange() const;
    void reprint(const Sale& sale);
    void goTo(const QString& module) const;

    DashboardPageState state_;
    std::function<void(const QString&)> goTo_;
    QStackedLayout* stack_ = nullptr;
    QWidget* waiting_ = nullptr;
    QWidget* spinner_ = nullptr;
    AppLabel* error_ = nullptr;
    QPushButton* retry_ = nullptr;
    AppScroller* scroller_ = nullptr;
    DemoBanner* demo_ = nullptr;
    QVBoxLayout* sections_ = nullptr;
    AppCardGrid* kpis_ = nullptr;
    int pressY_ = -1;
    bool started_ = false;
};
