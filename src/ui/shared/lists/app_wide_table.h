#pragma once

#include "ui/shared/layout/app_responsive_widget.h"

class AppScroller;

// A wide table of fixed columns: on a phone it keeps the given width inside a
// horizontal scroller; elsewhere it takes the width it is given.
class AppWideTable : public AppResponsiveWidget {
    Q_OBJECT
public:
    AppWideTable(QWidget* child, int width, QWidget* parent = nullptr);

    bool scrolls() const { return scrolls_; }

protected:
    void phoneChanged(bool phone) override;
    // Keeps the scroller as tall as the table when its rows change.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fitHeight();

    QWidget* child_;
    int width_;
    // Always there, so the table is never moved to another parent while it
    // is being shown.
    AppScroller* scroller_;
    bool scrolls_ = false;
};
