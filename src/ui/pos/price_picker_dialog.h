#pragma once

#include "selling/cart_line.h"
#include "selling/cart_pricing.h"
#include "ui/shared/dialogs/app_dialog.h"

#include <QList>

#include <optional>

class ChoiceRow;

// "Elegir precio": one row per price of the product; a tap closes with it.
class PricePickerDialog : public AppDialog {
    Q_OBJECT
public:
    PricePickerDialog(QWidget* context, const CartLine& line, const QList<PriceOption>& options);

    static std::optional<double> pick(QWidget* context, const CartLine& line,
                                      const QList<PriceOption>& options);

    const QList<ChoiceRow*>& rows() const { return rows_; }

private:
    QList<ChoiceRow*> rows_;
};
