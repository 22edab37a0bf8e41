#pragma once

#include <QColor>
#include <QObject>

class QVariantAnimation;
class QWidget;

// How far a tab or a segment is filled with the accent: 0 when it is not the
// chosen one, 1 when it is, faded over `durationMs` while it is on screen.
// The button it belongs to is repainted at every step.
class SelectionFill : public QObject {
    Q_OBJECT
public:
    SelectionFill(QWidget* button, int durationMs);

    bool isSelected() const { return selected_; }
    // Whether this changed anything.
    bool setSelected(bool selected);
    double value() const { return value_; }
    // The colour on the way from `from` (not chosen) to `to` (chosen).
    QColor ink(const QColor& from, const QColor& to) const;

private:
    QWidget* button_;
    QVariantAnimation* animation_;
    bool selected_ = false;
    double value_ = 0;
};
