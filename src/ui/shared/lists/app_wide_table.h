#pragma once

#include "ui/shared/layout/app_responsive_widget.h"

class AppScroller;

// A wide table of fixed columns: on a phone it keeps the given width inside a
// horizontal scroller; elsewhere the child is shown as it is.
class AppWideTable : public AppResponsiveWidget {
    Q_OBJECT
public:
    AppWideTable(QWidget* child, int width, QWidget* parent = nullptr);

    bool scrolls() const { return scroller_ != nullptr; }

protected:
    void phoneChanged(bool phone) override;
    // Keeps the sideways scroller as tall as the table when its rows change.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* child_;
    int width_;
    AppScroller* scroller_ = nullptr;
};
