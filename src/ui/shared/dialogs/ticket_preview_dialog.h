#pragma once

#include "ui/shared/dialogs/app_modal_overlay.h"

#include <functional>

class QPushButton;
class QTextEdit;
class QVBoxLayout;

// The ticket as it would print, on a white sheet, with "Imprimir" when the
// caller can print it.
class TicketPreviewDialog : public AppModalOverlay {
    Q_OBJECT
public:
    TicketPreviewDialog(QWidget* context, const QString& ticket, const QString& title,
                        const QString& subtitle, const QString& icon, bool canPrint);

    QPushButton* printButton() const { return print_; }
    QPushButton* closeButton() const { return close_; }
    QTextEdit* sheet() const { return sheet_; }

protected:
    int maxCardHeight(int areaHeight) const override;
    int naturalCardHeight(int cardWidth) const override;

private:
    QVBoxLayout* layout_;
    QTextEdit* sheet_;
    QPushButton* print_ = nullptr;
    QPushButton* close_;
};

// Shows the ticket; with onPrint, "Imprimir" closes the dialog and then runs it.
void showTicketPreview(QWidget* context, const QString& ticket,
                       const QString& title = QStringLiteral("Recibo"),
                       const QString& subtitle = QStringLiteral("Vista previa del ticket"),
                       const QString& icon = QStringLiteral("receipt_long"),
                       const std::function<void()>& onPrint = {});
