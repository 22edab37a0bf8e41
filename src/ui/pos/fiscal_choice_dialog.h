#pragma once

#include "ui/shared/dialogs/app_dialog.h"

class AppLabel;
class AppSwitch;
class Checkout;
class QAbstractButton;
class QPushButton;
class QHBoxLayout;

// "Cómo sale esta venta": the official-invoice switch with the buyer's RTN,
// applied to the checkout as it is changed.
class FiscalChoiceDialog : public AppDialog {
    Q_OBJECT
public:
    FiscalChoiceDialog(QWidget* context, Checkout& checkout);

    AppSwitch* officialSwitch() const { return switch_; }
    QPushButton* rtnLink() const { return link_; }
    QAbstractButton* removeRtn() const { return remove_; }
    AppLabel* ticketLine() const { return ticket_; }

    // The action bar's label of the fiscal button.
    static QString buttonLabel(const Checkout& checkout);

    // The buyer link's whole text; shown with "…" when the row is too narrow.
    const QString& rtnLinkText() const { return linkText_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void redraw();
    void fitLink();

    Checkout& checkout_;
    AppSwitch* switch_;
    QPushButton* link_;
    QString linkText_;
    QHBoxLayout* linkRow_;
    QAbstractButton* remove_;
    AppLabel* ticket_;
};
