#pragma once

#include "selling/cart_line.h"

#include <QWidget>

#include <functional>
#include <optional>

class AppLabel;
class AppTappable;
class QAbstractButton;
class QtyStepper;

// One cart line on the selling page: picture, name (two lines at most),
// serial, the presentation chip, the promotion it gains, the stepper, the
// total with the price line under it (the price picker when the product has
// several prices) and "Quitar". From `kOneBandFrom` wide it is one band with
// the stepper beside the name; narrower, the stepper, price and total go on a
// band under the name, so the name keeps the width it needs.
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

    static constexpr int kOneBandFrom = 420;

    // `hasUnits`: the product has presentations, so the row shows the chip.
    CartLineRow(const CartLine& line, bool hasUnits, Actions actions, QWidget* parent = nullptr);

    // The width the total and the price line need; the list gives every row
    // the widest of its rows, so that the steppers line up in one column.
    int amountsWidth() const;
    void setAmountsWidth(int width);

    // A serial of more than 10 characters as "…" and its last 8.
    static QString serieCorta(const QString& serial);
    // 0.25 for a product sold by fraction, else 1.
    static double stepOf(const CartLine& line);
    // "Caja  ·  12 unidades", or the product's unit without a presentation.
    static QString chipText(const CartLine& line);

    // Null when the price cannot be picked.
    AppTappable* priceLine() const { return priceLine_; }
    AppLabel* priceText() const { return priceText_; }
    AppLabel* name() const { return name_; }
    // Null without presentations.
    AppTappable* unitChip() const { return unitChip_; }
    // Null when the line gains nothing from a promotion.
    AppLabel* promoLine() const { return promoLine_; }
    QtyStepper* stepper() const { return stepper_; }
    AppLabel* total() const { return total_; }
    QAbstractButton* removeButton() const { return remove_; }

Q_SIGNALS:
    // The parts went to one band or to two: the amounts width is asked again.
    void partsPlaced();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* picture(const CartLine& line);
    QWidget* details(const CartLine& line, bool hasUnits, const Actions& actions);
    QWidget* priceWidget(const CartLine& line, const Actions& actions);
    // Puts the parts in one band or in two, as the width asks.
    void placeParts(bool oneBand);

    QWidget* body_;
    QWidget* details_;
    QWidget* price_;
    std::optional<bool> oneBand_;
    AppLabel* name_;
    AppTappable* priceLine_ = nullptr;
    AppLabel* priceText_ = nullptr;
    AppTappable* unitChip_ = nullptr;
    AppLabel* promoLine_ = nullptr;
    QtyStepper* stepper_;
    AppLabel* total_;
    QAbstractButton* remove_;
};
