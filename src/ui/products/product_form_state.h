#pragma once

#include "core/recipe.h"
#include "core/typed_value.h"
#include "data/catalogue/product_form_inputs.h"
#include "data/catalogue/product_save_request.h"
#include "data/models/combo_component.h"
#include "data/models/product.h"
#include "data/models/product_unit.h"
#include "data/models/product_variant.h"
#include "data/models/serial.h"
#include "printing/label_data.h"
#include "ui/shared/dialogs/picker_product.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

struct ShopTerms;

// What the product form holds while it is open, without a widget: the texts
// of its fields as typed, its switches, lists and picture, and the rules
// that turn them into the product to save and the shelf label. Every tab
// edits this one state, so entries survive switching tabs.
class ProductFormState {
public:
    static constexpr int kTabCount = 4;

    // For `product`, none for a new item, with what the form read before it
    // opened. A new item takes the company's product defaults.
    ProductFormState(const std::optional<Product>& product, const ProductFormInputs& inputs);

    bool isNew() const { return !edited_; }
    // The item as the form opened it; none for a new item.
    const std::optional<Product>& edited() const { return edited_; }

    // A new internal code, whatever the automatic-barcode default says.
    void generateCode();
    // A name blank after trimming is ignored; a new one joins the list.
    void chooseCategory(const QString& chosen);
    // Possibly empty: the item goes without a brand.
    void chooseBrand(const QString& chosen);
    // Remembered only; the file is stored when the item is saved.
    void choosePicture(const QString& file);
    // Forgets the chosen file and the stored picture's name.
    void removePicture();

    // A field whose text cannot be saved: its object name, the tab that
    // holds it and the sentence said under it.
    struct FieldRefusal {
        QString field;
        int tab = 0;
        QString sentence;
        bool operator==(const FieldRefusal& other) const = default;
    };
    // The first field, in the order the form shows them, that refuses what
    // was typed; none when the item may be saved.
    std::optional<FieldRefusal> refusal() const;
    // The rule a number field of the form keeps, by its object name.
    static TypedRule ruleOf(const QString& field);
    // The product as it would be saved now.
    Product built() const;
    // Everything the saver needs, for the signed-in user `userName`.
    ProductSaveRequest saveRequest(const QString& userName) const;
    // The shelf label of what the form shows now; the item need not be saved.
    LabelData labelData() const;

    // Stock, unit, presentations and serial numbers ("Inventario").
    // The unit as the item is counted: the trimmed unit text, or "Unidad".
    QString unitWord() const;
    // A saved product's stored stock and unit, as its locked box shows them.
    QString lockedStock() const;
    // The drop-down's entries: `unitNames` in their order, then the unit
    // typed when it is not among them; "Unidad" alone when that is nothing.
    QStringList unitChoices(const QStringList& unitNames) const;
    // The entry shown chosen among `choices`.
    QString chosenUnit(const QStringList& choices) const;
    // What one pack sells for: its own price, else the factor times the
    // price field as it reads now.
    double packPrice(const ProductUnit& pack) const;
    // "3 para vender · 1 vendido", or the line for a product without numbers.
    QString serialsCountLine() const;
    // "1 aparato agregado", "3 aparatos agregados".
    static QString serialsAddedMessage(int count);
    // Prices, options, variants and the combo's composition.

    // A line of the combo box that carries a judgement, and how it is coloured.
    enum class Tone { plain, good, warning, bad };
    struct ToneLine {
        QString text;
        Tone tone = Tone::plain;
        bool operator==(const ToneLine& other) const = default;
    };

    // Writes cost × (1 + margin) to the cent into the price, unless the cost
    // or the margin is not above 0 or the price holds one the user typed
    // (anything but the last suggestion). True when it wrote.
    bool suggestPrice();
    // The quantity-break fields show once any level price is typed, 0 too.
    bool showsQuantityBreaks() const;
    // The business's name of price level `level`, 1 to 4.
    QString levelName(int level) const;

    // Appends `variant`, or puts it in place of the one at `at`.
    void putVariant(const ProductVariant& variant, std::optional<qsizetype> at = std::nullopt);
    void removeVariant(qsizetype at);
    // A new variant for each name not yet among them (exact text), with no
    // code, the price field's value and stock 0; how many were added.
    int addVariantsNamed(const QStringList& names);

    // The product named by `product` joins the combo, `qty` of it per serving.
    void addComponent(const PickerProduct& product, double qty);
    void removeComponent(qsizetype at);
    // The unit cost of the component's product as loaded or picked; 0 when gone.
    double costOf(const ComboComponent& component) const;
    QList<RecipeLine> recipeLines() const;
    // What one serving leaves at the price field's value; none when that is
    // not above 0.
    std::optional<ToneLine> comboMargin() const;
    // How many servings the stock allows and what runs out first; none while
    // no component has a quantity.
    std::optional<ToneLine> servingsLine(const ShopTerms& terms) const;

    QString code;
    QString name;
    QString unit;
    QString price;
    QString price2;
    QString price3;
    QString price4;
    QString cost;
    QString stock;
    QString minStock;
    QString location;
    QString quickCode;
    QString qty2;
    QString qty3;
    QString qty4;
    QString category;
    // Sorted without regard to case.
    QStringList categories;
    QString brand;
    QStringList brands;
    bool categoryTouched = false;
    bool brandTouched = false;
    bool exempt = false;
    bool fraction = false;
    bool skipKitchen = false;
    bool hasSerials = false;
    QString type = Product::kTypeProduct;
    int selectedTab = 0;
    QList<ComboComponent> combo;
    QList<ProductVariant> variants;
    // Stored at once by their own actions, for a saved item only.
    QList<ProductUnit> presentations;
    QList<Serial> serials;
    // A file picked to become the picture; empty for none.
    QString chosenPicture;
    // The stored picture's name.
    QString pictureFileName;
    bool saving = false;
    QString lastSuggestedPrice;

    // "Precio" and the business's names of levels 2, 3 and 4.
    QStringList priceLabels;

private:
    // Whether the form shows the number field named `field` for this item.
    bool shows(const QString& field) const;
    // The first number field of `tab` that refuses its text.
    std::optional<FieldRefusal> numberRefusal(int tab) const;
    // The product a component stands for, matched by id, else by code.
    std::optional<PickerProduct> productOf(const ComboComponent& component) const;

    std::optional<Product> edited_;
    // The components' products as the form read them, then those picked.
    QList<PickerProduct> componentProducts_;
};
