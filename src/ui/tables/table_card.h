#pragma once

#include "data/models/table_state.h"

#include <QColor>
#include "ui/shared/buttons/tap_surface.h"

// One table on the floor: its name, whether it is free, what its order has
// run up and for how long, and the actions on that order. The accent colour
// tells the state at a glance; a tap outside the buttons opens the table.
class TableCard : public TapSurface {
    Q_OBJECT
public:
    TableCard(const TableState& state, bool mergeSource, const QString& elapsedText,
              QWidget* parent = nullptr);

    // Amber for the merge source, rose with lines to send, teal when free, else blue.
    static QColor accentOf(const TableState& state, bool mergeSource);

    const TableState& state() const { return state_; }
    QColor accent() const { return accentOf(state_, mergeSource_); }

Q_SIGNALS:
    // A tap on the card outside its buttons.
    void openRequested();
    // "Comanda": the new lines to the kitchen and the bar.
    void kitchenTicketRequested();
    void splitRequested();
    // "Juntar": this order is to move onto another table.
    void mergeRequested();
    // "Liberar"
    void freeRequested();

protected:
    void paintEvent(QPaintEvent* event) override;
    void tapped() override;

private:
    QWidget* firstRow();
    void addFreeLines();
    void addOrderLines(const QString& elapsedText);

    TableState state_;
    bool mergeSource_;
};
