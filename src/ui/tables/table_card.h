#pragma once

#include "data/models/table_state.h"

#include <QColor>
#include <QWidget>

#include <functional>

// One table on the floor: its name, whether it is free, what its order has
// run up and for how long, and the actions on that order. The accent colour
// tells the state at a glance; a tap outside the buttons opens the table.
class TableCard : public QWidget {
    Q_OBJECT
public:
    struct Actions {
        std::function<void()> abrir;
        std::function<void()> comanda;
        std::function<void()> dividir;
        std::function<void()> juntar;
        std::function<void()> liberar;
    };

    TableCard(const TableState& state, bool mergeSource, const QString& elapsedText,
              Actions actions, QWidget* parent = nullptr);

    // Amber for the merge source, rose with lines to send, teal when free, else blue.
    static QColor accentOf(const TableState& state, bool mergeSource);

    const TableState& state() const { return state_; }
    QColor accent() const { return accentOf(state_, mergeSource_); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QWidget* firstRow();
    void addFreeLines();
    void addOrderLines(const QString& elapsedText);

    TableState state_;
    bool mergeSource_;
    Actions actions_;
    bool pressed_ = false;
};
