#pragma once

#include <QWidget>

// A change against a previous period: arrow and whole percent in green when it
// rose (or stayed), in red when it fell, then a muted caption.
class AppDelta : public QWidget {
    Q_OBJECT
public:
    AppDelta(double percent, const QString& caption, QWidget* parent = nullptr);

    bool isRise() const { return percent_ >= 0; }
    QString percentText() const;
    QString arrowIcon() const;

private:
    double percent_;
};
