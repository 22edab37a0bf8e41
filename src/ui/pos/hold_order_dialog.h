#pragma once

#include "selling/selling_prompts.h"
#include "ui/shared/dialogs/app_dialog.h"

#include <optional>

class AppBox;
class AppIconLabel;
class AppTappable;
class QLineEdit;

// Parks the cart as an open order: its name, a note and whether the kitchen
// and bar tickets go out. Only "Guardar pedido" and Enter in the name confirm.
class HoldOrderDialog : public AppDialog {
    Q_OBJECT
public:
    HoldOrderDialog(QWidget* context, const SellingPrompts::HoldForm& start, bool updating);

    // The form as confirmed, or none when the dialog was closed otherwise.
    static std::optional<SellingPrompts::HoldForm> ask(QWidget* context,
                                                       const SellingPrompts::HoldForm& start,
                                                       bool updating);

    QLineEdit* nameField() const { return name_; }
    QLineEdit* noteField() const { return note_; }
    AppTappable* ticketTile() const { return tile_; }
    bool sendTicket() const { return sendTicket_; }

private:
    QWidget* ticketBox();
    void showTicketChoice();
    void confirm();

    QLineEdit* name_;
    QLineEdit* note_;
    AppTappable* tile_ = nullptr;
    AppBox* tileBox_ = nullptr;
    AppIconLabel* mark_ = nullptr;
    bool sendTicket_;
    SellingPrompts::HoldForm answer_;
};
