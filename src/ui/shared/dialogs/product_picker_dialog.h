/*
 * Declares the two-step product picker and its result. Callers normally go through the static
 * `pick`, which runs the dialog and returns the chosen item or none; the accessors expose the
 * widgets and the current step of a dialog constructed directly.
 */
#pragma once

#include "ui/shared/dialogs/app_dialog.h"
#include "ui/shared/dialogs/picker_product.h"
#include "ui/shared/lists/match_rows.h"

#include <optional>

class AppInput;
class AppLabel;
class AppSearchField;
class QLineEdit;

// The result of `ProductPickerDialog`.
struct PickedItem {
    PickerProduct product;
    double qty = 0;
    double price = 0;
};

// Picks one product, then its quantity and, when asked for, its unit price.
class ProductPickerDialog : public AppDialog {
    Q_OBJECT
public:
    // An empty `price` means the product's sale price. `showPrice` decides whether the user can
    // edit that figure or it is taken as it is.
    ProductPickerDialog(QWidget* context, ProductLookup lookup, const QString& priceLabel,
                        std::function<double(const PickerProduct&)> price, bool showPrice);

    static std::optional<PickedItem> pick(QWidget* context, ProductLookup lookup,
                                          const QString& priceLabel,
                                          std::function<double(const PickerProduct&)> price,
                                          bool showPrice);

    AppSearchField* search() const { return search_; }
    QLineEdit* quantity() const { return quantity_; }
    QLineEdit* unitPrice() const { return unitPrice_; }
    // The product rows of the search step, in order.
    QList<QWidget*> matchRows() const;
    const std::optional<PickedItem>& picked() const { return picked_; }
    bool inQuantityStep() const { return chosen_.has_value(); }
    QWidget* chooseAnother() const { return chooseAnother_; }

private:
    void buildSearchStep();
    void fill(MatchRows::Row& row, const PickerProduct& product);
    void buildQuantityStep();
    void redrawMatches();
    void select(const PickerProduct& product);
    void backToSearch();
    void confirm();
    void showStep();

    ProductLookup lookup_;
    QString priceLabel_;
    std::function<double(const PickerProduct&)> price_;
    bool showPrice_;
    // Set exactly while the quantity step is showing; going back to the search clears it.
    std::optional<PickerProduct> chosen_;
    // Stays empty until `confirm` accepts the figures, so closing the dialog any other way leaves
    // no result.
    std::optional<PickedItem> picked_;

    QWidget* searchStep_;
    AppSearchField* search_;
    MatchRows* matches_;
    QWidget* quantityStep_;
    AppLabel* chosenName_;
    AppLabel* chosenLine_;
    QWidget* chooseAnother_;
    QLineEdit* quantity_;
    AppInput* quantityField_;
    QLineEdit* unitPrice_;
    AppInput* unitPriceField_;
    // The quantity field's own label, rewritten with the unit of each chosen product.
    AppLabel* quantityLabel_;
};
