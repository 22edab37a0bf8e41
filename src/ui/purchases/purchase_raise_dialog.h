#pragma once

#include "ui/purchases/purchase_entry.h"
#include "ui/shared/dialogs/app_dialog.h"

class AppScroller;

// "Subir precios de venta": each flagged line's cost, its price now struck
// through and the price that leaves the target margin. Answers whether the
// user took the new prices.
class PurchaseRaiseDialog : public AppDialog {
    Q_OBJECT
public:
    static constexpr int kListHeight = 340;

    PurchaseRaiseDialog(QWidget* context, const PurchaseEntry::Raise& raise);

    // Whether "Usar estos precios" was pressed.
    static bool ask(QWidget* context, const PurchaseEntry::Raise& raise);

    AppScroller* list() const { return list_; }

private:
    static QWidget* rowWidget(const PurchaseEntry::RaiseRow& row);

    AppScroller* list_;
};
