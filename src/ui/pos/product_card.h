#pragma once

#include "data/models/product.h"
#include "data/models/product_unit.h"
#include "ui/pos/pos_density.h"
#include "ui/shared/buttons/tap_surface.h"
#include "ui/shared/theme/app_theme.h"

#include <QList>

#include <functional>
#include <optional>

// The status pill over a card's picture.
struct ProductCardBadge {
    QString text;
    AppColorRole role = AppColorRole::accent;
};

// The price a card shows, and the base price struck through above it when a
// promotion applies.
struct ProductCardPrice {
    double shown = 0;
    std::optional<double> struck;
};

// One product of the selling page's catalogue: picture, status, promotion,
// name, presentation chips and price. A tap on the card adds the product; a tap
// on a chip that has an action only chooses the presentation.
class ProductCard : public TapSurface {
    Q_OBJECT
public:
    struct Data {
        // Every member has an initializer, so a designated initializer may name only some.
        Product product = {};
        int priceLevel = 1;
        // Whole servings the components allow; none without component rows.
        std::optional<qint64> servings = {};
        PosDensity density = PosDensity::byId({});
        QList<ProductUnit> units = {};
        std::optional<qint64> selectedUnitId = {};
    };
    using UnitAction = std::function<void(std::optional<qint64> unitId)>;

    ProductCard(Data data, std::function<void()> onTap, UnitAction onUnit,
                QWidget* parent = nullptr);

    // `itemWord` is the business kind's word for what it sells ("plato", ...).
    static ProductCardBadge badge(const Product& product, std::optional<qint64> servings,
                                  const QString& itemWord);
    ProductCardPrice shownPrice() const;
    const Product& product() const { return data_.product; }
    // The chosen presentation among `units`, or none.
    std::optional<ProductUnit> unidad() const;

protected:
    void tapped() override;
    void paintEvent(QPaintEvent* event) override;

private:
    QWidget* fotoConInsignias();
    QWidget* productImage();
    QWidget* textos();
    QWidget* presentationsRow();
    QWidget* pastilla(const QString& text, bool selected, std::function<void()> action);
    QWidget* priceRow();

    Data data_;
    std::function<void()> onTap_;
    UnitAction onUnit_;
};
