#pragma once

#include "core/shop_terms.h"
#include "ui/shared/layout/app_responsive_widget.h"

#include <QWidget>

#include <optional>

class AppLabel;
class AppPill;
class ProductFormState;
class QBoxLayout;
class QPushButton;
class QVBoxLayout;

// The "Inventario" tab's box of what an item is made of: for a product its
// variants (size, colour, flavour), for a combo its components with what a
// serving costs and how many the stock allows. Both lists change only in
// the form's state; the form's save stores them.
class ProductFormCompositionSection : public AppResponsiveWidget {
    Q_OBJECT
public:
    ProductFormCompositionSection(ProductFormState& state, const ShopTerms& terms,
                                  QWidget* parent = nullptr);

    QPushButton* generateButton() const { return generate_; }
    QPushButton* addButton() const { return add_; }
    // One per variant or component, in list order.
    const QList<QWidget*>& rows() const { return rows_; }
    // None while the combo has no price above 0.
    AppPill* marginPill() const { return pill_; }
    // None while no component has a quantity.
    AppLabel* servingsLabel() const { return servings_; }
    AppLabel* recipeCostLabel() const { return recipeCost_; }

    // "Agregar" or the pencil of row `at`: the variant dialog, its result kept.
    void editVariant(std::optional<qsizetype> at);
    void generateVariants();
    void addComponent();

protected:
    // The General tab may have changed the price the combo's figures use.
    void showEvent(QShowEvent* event) override;
    // On a phone the buttons go under the title, which keeps the width.
    void phoneChanged(bool phone) override;

private:
    QWidget* header(const QString& icon, const QString& title, const QList<QWidget*>& buttons);
    QWidget* buildVariants();
    QWidget* buildCombo();
    void redraw();
    void addToList(QWidget* widget);
    void drawVariants();
    void drawCombo();
    QWidget* variantRow(qsizetype at);
    QWidget* componentRow(qsizetype at);
    QWidget* costLine();
    QWidget* servingsLine();

    ProductFormState& state_;
    ShopTerms terms_;
    QBoxLayout* header_ = nullptr;
    QVBoxLayout* list_ = nullptr;
    QList<QWidget*> rows_;
    QPushButton* generate_ = nullptr;
    QPushButton* add_ = nullptr;
    AppPill* pill_ = nullptr;
    AppLabel* servings_ = nullptr;
    AppLabel* recipeCost_ = nullptr;
};
