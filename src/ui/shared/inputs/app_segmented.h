#pragma once

#include "ui/shared/layout/app_responsive_widget.h"

#include <QAbstractButton>
#include <QList>
#include <QVariant>

#include <functional>

class SelectionFill;

// One option of a segmented filter: its label and the value it stands for.
struct AppSegment {
    QString label;
    QVariant value;
};

// The filter chips of list pages. A tap calls onChanged with the segment's
// value (also when it is already selected); the caller decides the current
// value with `setCurrent`, the control never changes it by itself.
class AppSegmented : public AppResponsiveWidget {
    Q_OBJECT
public:
    AppSegmented(QList<AppSegment> options, const QVariant& current,
                 std::function<void(const QVariant&)> onChanged, QWidget* parent = nullptr);

    const QVariant& current() const { return current_; }
    void setCurrent(const QVariant& current);
    // The segment buttons, in the options' order.
    QList<QAbstractButton*> segments() const { return segments_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    // On a phone the segments take less padding, so two long labels fit a dialog.
    void phoneChanged(bool phone) override;

private:
    QList<AppSegment> options_;
    QList<QAbstractButton*> segments_;
    QVariant current_;
};

// One segment: fills with the accent (animated over 150 ms) while selected.
// Short of room it gives up padding down to kTightPadding, never its label.
class AppSegmentButton : public QAbstractButton {
    Q_OBJECT
public:
    static constexpr int kTightPadding = 8;

    AppSegmentButton(const QString& label, QWidget* parent);

    void setSelected(bool selected);
    bool isSelected() const;
    // Less padding around the label (on a phone).
    void setCompact(bool compact);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QFont labelFont() const;

    bool compact_ = false;
    SelectionFill* fill_;
};
