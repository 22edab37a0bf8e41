#pragma once

#include "data/models/product.h"
#include "ui/shared/layout/app_box.h"

#include <QList>

#include <functional>

class AppLabel;
class AppStatCard;
class QBoxLayout;
class QGridLayout;
class QPushButton;

// The chosen product at the head of its history: name, code and pills, the
// way to adjust its stock, and four figures (its stock, what came in and went
// out in the chosen period, what the stock is worth).
class StockProductCard : public AppBox {
    Q_OBJECT
public:
    // Above this width the four figures stand in one row, else two by two.
    static constexpr int kOneRowAbove = 760;
    // Narrower than this (a phone) two figures side by side would break their
    // labels mid-word: they stack one under the other.
    static constexpr int kTwoPerRowFrom = 420;

    explicit StockProductCard(std::function<void()> onAdjust, QWidget* parent = nullptr);

    void showProduct(const Product& product, double totalIn, double totalOut);

    QPushButton* adjustButton() const { return adjust_; }
    const QList<AppStatCard*>& figures() const { return figures_; }
    int figuresPerRow() const { return perRow_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* identity();
    void fillPills(const Product& product);
    void placeFigures();

    AppLabel* name_;
    AppLabel* code_;
    QWidget* pills_;
    QPushButton* adjust_;
    QBoxLayout* head_;
    QGridLayout* grid_;
    QList<AppStatCard*> figures_;
    int perRow_ = 0;
};
