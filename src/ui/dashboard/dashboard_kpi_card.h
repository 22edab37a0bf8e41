#pragma once

#include "ui/shared/layout/app_box.h"

#include <QColor>
#include <QList>
#include <QString>

#include <functional>

class AppLabel;
class Sparkline;

// What one KPI card shows.
struct KpiCardSpec {
    QString icon;
    QColor color;
    QString title;
    QString value;
    QString caption;
    // The day totals of the chart's period; a line is drawn from two days on.
    QList<double> trend;
    // A line under the value (the change against yesterday), or none.
    QWidget* below = nullptr;
    // None leaves the card inert.
    std::function<void()> onTap;
};

// A figure of the dashboard's row: a tinted icon tile, the title, the value
// shrunk to fit, the caption, and the sales trend behind the text on a card
// of 330 px or more.
class DashboardKpiCard : public AppBox {
    Q_OBJECT
public:
    static constexpr int kTrendFrom = 330;

    explicit DashboardKpiCard(KpiCardSpec spec, QWidget* parent = nullptr);

    bool isTappable() const { return static_cast<bool>(spec_.onTap); }
    // Whether the trend line is drawn at the card's width now.
    bool showsTrend() const;
    const QString& title() const { return spec_.title; }
    const QString& value() const { return spec_.value; }
    const QString& caption() const { return spec_.caption; }
    QColor color() const { return spec_.color; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void placeTrend();

    KpiCardSpec spec_;
    QWidget* text_;
    Sparkline* trend_;
    bool pressed_ = false;
};
