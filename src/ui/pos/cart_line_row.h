#pragma once

#include "selling/cart_line.h"

#include <QWidget>

#include <functional>

class AppLabel;
class AppTappable;
class QAbstractButton;
class QtyStepper;

// One cart line on the selling page: picture, name, serial, the price line
// (the price picker when the product has several prices), the presentation
// chip, the promotion it gains, the stepper, the total and "Quitar".
class CartLineRow : public QWidget {
    Q_OBJECT
public:
    struct Actions {
        std::function<void(double step)> onStep;
        std::function<void()> onEditQty;
        std::function<void()> onPickPrice;
        std::function<void()> onPickUnit;
        std::function<void()> onRemove;
    };

    // `hasUnits`: the product has presentations, so the row shows the chip.
    CartLineRow(const CartLine& line, bool hasUnits, Actions actions, QWidget* parent = nullptr);

    // A serial of more than 10 characters as "…" and its last 8.
    static QString serieCorta(const QString& serial);
    // 0.25 for a product sold by fraction, else 1.
    static double stepOf(const CartLine& line);
    // "Caja  ·  12 unidades", or the product's unit without a presentation.
    static QString chipText(const CartLine& line);

    // Null when the price cannot be picked.
    AppTappable* priceLine() const { return priceLine_; }
    AppLabel* priceText() const { return priceText_; }
    // Null without presentations.
    AppTappable* unitChip() const { return unitChip_; }
    // Null when the line gains nothing from a promotion.
    AppLabel* promoLine() const { return promoLine_; }
    QtyStepper* stepper() const { return stepper_; }
    AppLabel* total() const { return total_; }
    QAbstractButton* removeButton() const { return remove_; }

private:
    QWidget* picture(const CartLine& line);
    QWidget* details(const CartLine& line, bool hasUnits, const Actions& actions);
    QWidget* priceRow(const CartLine& line, const Actions& actions);

    AppTappable* priceLine_ = nullptr;
    AppLabel* priceText_ = nullptr;
    AppTappable* unitChip_ = nullptr;
    AppLabel* promoLine_ = nullptr;
    QtyStepper* stepper_;
    AppLabel* total_;
    QAbstractButton* remove_;
};
