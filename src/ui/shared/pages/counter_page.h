#pragma once

#include "ui/shared/pages/module_page.h"

#include <QString>

class AppScroller;
class QVBoxLayout;

// The frame of a module page of the counter (Mesas, Turnos) that draws itself
// again whole from what it loaded: its parts stand in a column that scrolls,
// kMargin from the sides and kGap apart. The page loads once it is on screen
// and again each time the shell shows its module.
class CounterPage : public ModulePage {
    Q_OBJECT
protected:
    static constexpr int kMargin = 24;
    static constexpr int kGap = 16;

    CounterPage(const QString& moduleLabel, QWidget* parent);

    // The column the page's parts are drawn into.
    QVBoxLayout* column() const { return column_; }
    // The width the parts of the column have.
    int availableWidth() const;
    // Empties the column and puts `header` at its top. While the page is
    // loading a busy bar follows it and the drawing ends there: false.
    bool drawHeader(QWidget* header);

private:
    QVBoxLayout* column_;
    AppScroller* scroller_;
};
