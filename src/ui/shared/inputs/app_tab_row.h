#pragma once

#include "ui/shared/layout/app_responsive_widget.h"

#include <QAbstractButton>
#include <QList>

#include <functional>

class AppScroller;
class SelectionFill;

// One tab: its icon and its label.
struct AppTab {
    QString icon;
    QString label;
};

// The tabs over a form's pages: an icon and a label each, the selected one
// filled in the accent colour. A tap calls onChanged with the tab's index;
// the caller moves the selection with `setCurrent`. Tabs share the row's
// width; on a phone each puts its icon over its label, and when they still
// do not fit the row scrolls sideways.
class AppTabRow : public AppResponsiveWidget {
    Q_OBJECT
public:
    AppTabRow(const QList<AppTab>& tabs, int current, std::function<void(int)> onChanged,
              QWidget* parent = nullptr);

    int current() const { return current_; }
    void setCurrent(int index);
    QList<QAbstractButton*> tabs() const { return tabs_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void phoneChanged(bool phone) override;

private:
    QList<QAbstractButton*> tabs_;
    AppScroller* scroller_;
    int current_ = 0;
};

// One tab of the row: its fill and colours fade in over 140 ms when selected.
class AppTabButton : public QAbstractButton {
    Q_OBJECT
public:
    static constexpr int kFadeMs = 140;

    AppTabButton(const AppTab& tab, QWidget* parent);

    void setSelected(bool selected);
    bool isSelected() const;
    // The icon over the label, smaller (on a phone).
    void setStacked(bool stacked);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QFont labelFont() const;
    int iconSize() const;

    QString icon_;
    bool stacked_ = false;
    SelectionFill* fill_;
};
