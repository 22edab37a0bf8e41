#pragma once

#include "ui/shared/layout/app_responsive_widget.h"

#include <QList>

class AppScroller;

// The search control with the page's filters: one row on wide screens; on a
// phone the search on its own line and the filters in a scrolling row under it,
// which leaves no empty row while every filter is hidden.
class AppFilterBar : public AppResponsiveWidget {
    Q_OBJECT
public:
    AppFilterBar(QWidget* search, QList<QWidget*> filters = {}, QWidget* parent = nullptr);

    // Whether the filters sit in the horizontal scroller under the search.
    bool filtersScroll() const { return filtersArea_ && scroller_; }

protected:
    void phoneChanged(bool phone) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void arrange(bool phone);
    // Shows the filters' row only while one of them is meant to show.
    void showFiltersRow();

    QWidget* search_;
    QList<QWidget*> filters_;
    QWidget* filtersArea_ = nullptr;
    AppScroller* scroller_ = nullptr;
};
