#pragma once

#include <QList>
#include <QWidget>

class AppLabel;
class ProductFormState;
class QLineEdit;

// The "Precios" tab of the product form: the prices of levels 2 to 4, named
// as the business names them, and the quantities from which each applies by
// itself. The quantity fields show once any of those prices is typed; what
// they hold is kept and saved either way.
class ProductFormPricesTab : public QWidget {
    Q_OBJECT
public:
    explicit ProductFormPricesTab(ProductFormState& state, QWidget* parent = nullptr);

    // Levels 2, 3 and 4, in that order.
    const QList<QLineEdit*>& levelPriceFields() const { return prices_; }
    const QList<QLineEdit*>& breakFields() const { return quantities_; }
    QWidget* breakFieldsRow() const { return breaksRow_; }
    AppLabel* breakExplanation() const { return explanation_; }

private:
    QWidget* buildLevelPrices();
    QWidget* buildBreaks();
    void showBreaks();

    ProductFormState& state_;
    QList<QLineEdit*> prices_;
    QList<QLineEdit*> quantities_;
    QWidget* breaksRow_ = nullptr;
    AppLabel* explanation_ = nullptr;
};
