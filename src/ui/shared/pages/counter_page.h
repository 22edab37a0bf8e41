#pragma once

#include <QString>
#include <QWidget>

class AppScroller;
class ModuleRefresh;
class QVBoxLayout;

// The frame of a module page of the counter (Mesas, Turnos) that draws itself
// again whole from what it loaded: its parts stand in a column that scrolls,
// kMargin from the sides and kGap apart. The page loads once it is on screen
// and again each time the shell shows its module.
class CounterPage : public QWidget {
    Q_OBJECT
public:
    virtual void load() = 0;

protected:
    static constexpr int kMargin = 24;
    static constexpr int kGap = 16;

    CounterPage(const QString& moduleLabel, QWidget* parent);

    // The column the page's parts are drawn into.
    QVBoxLayout* column() const { return column_; }
    // The width the parts of the column have.
    int availableWidth() const;

private:
    QVBoxLayout* column_;
    AppScroller* scroller_;
    ModuleRefresh* refresh_;
};
