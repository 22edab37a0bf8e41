#pragma once

#include <QWidget>

class AppSegmented;
class CampoLista;
class ProductCodePreview;
class ProductFormState;
class ProductPictureRow;
class QLineEdit;
class QPushButton;
struct ShopTerms;

// The "General" tab of the product form: name, type, price and cost, code
// with its generator and preview, category, brand, location, quick code
// and picture. Every entry goes straight into the form's state.
class ProductFormGeneralTab : public QWidget {
    Q_OBJECT
public:
    // `priceLevelName` is the business's name of the first price level.
    ProductFormGeneralTab(ProductFormState& state, const ShopTerms& terms,
                          const QString& priceLevelName, QWidget* parent = nullptr);

    QLineEdit* nameField() const { return name_; }
    QLineEdit* priceField() const { return price_; }
    QLineEdit* costField() const { return cost_; }
    QLineEdit* codeField() const { return code_; }
    QLineEdit* locationField() const { return location_; }
    QLineEdit* quickCodeField() const { return quickCode_; }
    QPushButton* generateButton() const { return generate_; }
    AppSegmented* typeSelector() const { return type_; }
    CampoLista* categoryField() const { return category_; }
    CampoLista* brandField() const { return brand_; }
    ProductCodePreview* codePreview() const { return preview_; }
    ProductPictureRow* pictureRow() const { return picture_; }

Q_SIGNALS:
    // The item's type changed: the tabs that depend on it are built anew.
    void typeChanged();
    void labelRequested();

private:
    QWidget* buildType(const ShopTerms& terms);
    QWidget* buildPrices(const QString& priceLevelName);
    QWidget* buildCodeAndCategory();
    QWidget* buildBrandAndPlace();
    void showCode();

    ProductFormState& state_;
    QLineEdit* name_;
    AppSegmented* type_ = nullptr;
    QLineEdit* price_ = nullptr;
    QLineEdit* cost_ = nullptr;
    QLineEdit* code_ = nullptr;
    QPushButton* generate_ = nullptr;
    CampoLista* category_ = nullptr;
    ProductCodePreview* preview_;
    CampoLista* brand_ = nullptr;
    QLineEdit* location_ = nullptr;
    QLineEdit* quickCode_ = nullptr;
    ProductPictureRow* picture_;
};
