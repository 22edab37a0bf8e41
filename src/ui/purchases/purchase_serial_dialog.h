#pragma once

#include "data/models/purchase_item.h"
#include "ui/shared/dialogs/app_dialog.h"

#include <QStringList>

#include <optional>

class AppIconLabel;
class AppLabel;
class QPlainTextEdit;

// "Números de serie / IMEI": one number per unit of a line, read with the
// scanner one by one or pasted as a list, counted as they are typed.
class PurchaseSerialDialog : public AppDialog {
    Q_OBJECT
public:
    PurchaseSerialDialog(QWidget* context, const PurchaseItem& line);

    // The numbers typed, in order, also when they do not match the units;
    // none when the dialog was closed without saving.
    static std::optional<QStringList> ask(QWidget* context, const PurchaseItem& line);

    QPlainTextEdit* numbersField() const { return numbers_; }
    QString status() const;

private:
    void recount();

    int units_;
    QPlainTextEdit* numbers_;
    AppIconLabel* statusIcon_;
    AppLabel* status_;
};
