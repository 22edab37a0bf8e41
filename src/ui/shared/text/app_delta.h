#pragma once

#include <QWidget>

class AppLabel;
class QBoxLayout;

// A change against a previous period: arrow and whole percent in green when it
// rose (or stayed), in red when it fell, then a muted caption: beside them,
// or under them where the caption would be shortened beside them.
class AppDelta : public QWidget {
    Q_OBJECT
public:
    AppDelta(double percent, const QString& caption, QWidget* parent = nullptr);

    bool isRise() const { return percent_ >= 0; }
    QString percentText() const;
    QString arrowIcon() const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    double percent_;
    QWidget* figure_;
    AppLabel* caption_;
    QBoxLayout* column_;
};
