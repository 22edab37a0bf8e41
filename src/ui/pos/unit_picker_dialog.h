#pragma once

#include "selling/cart_line.h"
#include "selling/selling_prompts.h"
#include "ui/shared/dialogs/app_dialog.h"

#include <QList>

#include <optional>

class ChoiceRow;

// "En qué presentación": the base unit, then each presentation with its
// factor and price; a tap closes with it.
class UnitPickerDialog : public AppDialog {
    Q_OBJECT
public:
    UnitPickerDialog(QWidget* context, const CartLine& line, const QList<ProductUnit>& units);

    // None when closed without a choice.
    static std::optional<SellingPrompts::UnitChoice> pick(QWidget* context, const CartLine& line,
                                                          const QList<ProductUnit>& units);

    // The base unit first.
    const QList<ChoiceRow*>& rows() const { return rows_; }

private:
    void addOption(int index, const QString& title, const QString& detail, bool selected,
                   double price);

    QList<ChoiceRow*> rows_;
};
