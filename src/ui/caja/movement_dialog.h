#pragma once

#include "ui/caja/caja_page_state.h"
#include "ui/shared/dialogs/app_dialog.h"

#include <QString>
#include <QStringList>

#include <optional>

class AppLabel;
class QComboBox;
class QLineEdit;

// Money put into or taken out of the drawer without a sale: amount, category,
// method and note. It cannot confirm an amount that is not above 0.
class MovementDialog : public AppDialog {
    Q_OBJECT
public:
    static inline const QStringList kMethods = {
        QStringLiteral("Efectivo"), QStringLiteral("Tarjeta"), QStringLiteral("Transferencia"),
        QStringLiteral("Cheque")};

    MovementDialog(QWidget* context, const QString& type);

    // The movement, or none when the dialog was closed without confirming.
    static std::optional<MovementInput> ask(QWidget* context, const QString& type);
    static QStringList categories(const QString& type);

    QLineEdit* amountField() const { return amount_; }
    QComboBox* categoryBox() const { return category_; }
    QComboBox* methodBox() const { return method_; }
    QLineEdit* noteField() const { return note_; }
    AppLabel* cashOnlyLine() const { return cashOnly_; }

private:
    void refresh();
    MovementInput input() const;

    bool expense_;
    QLineEdit* amount_;
    QComboBox* category_;
    QComboBox* method_;
    AppLabel* cashOnly_;
    QLineEdit* note_;
    MovementInput result_;
};
