#pragma once

#include "ui/shared/app_dialog.h"

class AppLabel;
class AppSwitch;
class PosScreenState;
class QAbstractButton;
class QPushButton;

// "Cómo sale esta venta": the official-invoice switch with the buyer's RTN,
// applied to the selling screen's state as it is changed.
class FiscalChoiceDialog : public AppDialog {
    Q_OBJECT
public:
    FiscalChoiceDialog(QWidget* context, PosScreenState& state);

    AppSwitch* officialSwitch() const { return switch_; }
    QPushButton* rtnLink() const { return link_; }
    QAbstractButton* removeRtn() const { return remove_; }
    AppLabel* ticketLine() const { return ticket_; }

    // The action bar's label of the fiscal button.
    static QString buttonLabel(const PosScreenState& state);

private:
    void redraw();

    PosScreenState& state_;
    AppSwitch* switch_;
    QPushButton* link_;
    QAbstractButton* remove_;
    AppLabel* ticket_;
};
