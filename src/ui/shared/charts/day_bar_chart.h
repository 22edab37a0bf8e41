#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

// A chart of one bar per day, painted: the axis on the left in compact
// numbers, the bars with rounded tops (the highest in the full accent, the
// rest pale), each value above its bar unless the days are packed, and the
// day labels along the bottom.
class DayBarChart : public QWidget {
    Q_OBJECT
public:
    explicit DayBarChart(QWidget* parent = nullptr);

    // One label per value, in the same order.
    void setDays(QList<double> values, QStringList labels);
    const QList<double>& values() const { return values_; }
    const QStringList& labels() const { return labels_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QList<double> values_;
    QStringList labels_;
};
