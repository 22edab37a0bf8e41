#pragma once

#include "ui/dashboard/dashboard_data.h"

#include <QColor>
#include <QString>
#include <QWidget>

#include <functional>

class QVBoxLayout;

// What the dashboard's cards do when tapped.
struct DashboardActions {
    std::function<void(const QString& module)> goTo;
    std::function<void(const Sale& sale)> reprint;
    std::function<void(int period)> changePeriod;
};

// One activity line of "Actividad reciente".
struct ActivityItem {
    QString icon;
    QColor color;
    QString title;
    QString text;
    QString time;
};

// The dashboard's cards under the figures: each built from what one load read.
class DashboardCards {
public:
    // A card of the page's look with its heading; `body` takes the rest.
    static QWidget* card(const QString& icon, const QString& title, const QColor& accent,
                         QList<QWidget*> trailing, QVBoxLayout*& body);
    // The link at the right of a heading.
    static QWidget* seeAll(const std::function<void()>& onTap);

    // A card whose heading leads to the module `module` ("Ver todas"),
    // named `name` for the tests and the gallery.
    struct LinkedCard {
        QString icon;
        QString title;
        QColor accent;
        QString module;
        QString name;
    };
    static QWidget* linkedCard(const LinkedCard& look, const DashboardActions& actions,
                               QVBoxLayout*& body);
    // A linked card with `table` under its heading, or the muted `empty` when
    // there is no table.
    static QWidget* tableCard(const LinkedCard& look, const DashboardActions& actions,
                              QWidget* table, const QString& empty);

    static QWidget* salesChart(const QList<DayTotal>& series, int period,
                               const DashboardActions& actions);
    static QString chartTitle(int period);
    static QWidget* recentSales(const QList<DetailedSale>& sales, const DashboardActions& actions);
    static QWidget* topProducts(const QList<TopProduct>& products, const DashboardActions& actions);
    static QWidget* topStock(const QList<Product>& products, const DashboardActions& actions);
    static QWidget* activity(const DashboardData& data, const DashboardActions& actions);
    // The activity lines, in their fixed order; "Todo al día" when none.
    static QList<ActivityItem> activityItems(const DashboardData& data);
};
