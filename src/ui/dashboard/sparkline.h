#pragma once

#include <QColor>
#include <QList>
#include <QWidget>

// The trend line behind a KPI card's text: the day totals of the chart's
// period in the card's colour, over a fill that fades to nothing. Lets taps
// through to the card.
class Sparkline : public QWidget {
    Q_OBJECT
public:
    Sparkline(QList<double> values, const QColor& color, QWidget* parent = nullptr);

    const QList<double>& values() const { return values_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QList<double> values_;
    QColor color_;
};
