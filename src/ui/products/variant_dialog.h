#pragma once

#include "data/models/product_variant.h"
#include "data/models/variant_attribute.h"
#include "ui/shared/dialogs/app_dialog.h"

#include <QList>
#include <QMap>

#include <optional>

class AppInput;
class QComboBox;
class QLineEdit;

// Creates or edits one variant of a product: a drop-down per attribute of
// the catalogue composes its name, then its code, price and stock. It
// writes nothing: the form keeps what it returns. A stored variant's stock
// is shown locked, since only purchases and adjustments move it.
class VariantDialog : public AppDialog {
    Q_OBJECT
public:
    // `attributes` as `VariantCatalogRepository::usable` gives them.
    VariantDialog(QWidget* context, const std::optional<ProductVariant>& variant,
                  const QList<VariantAttribute>& attributes);

    // The variant as "Guardar" left it, or none when dismissed.
    static std::optional<ProductVariant> ask(QWidget* context,
                                             const std::optional<ProductVariant>& variant,
                                             const QList<VariantAttribute>& attributes);

    const QList<QComboBox*>& attributeBoxes() const { return boxes_; }
    QLineEdit* nameField() const { return name_; }
    QLineEdit* codeField() const { return code_; }
    QLineEdit* priceField() const { return price_; }
    // None for a stored variant, whose stock is locked.
    QLineEdit* stockField() const { return stock_; }
    const std::optional<ProductVariant>& result() const { return result_; }

private:
    QWidget* buildAttributes();
    QWidget* buildPriceAndStock();
    void choose(qint64 attributeId, const QString& value);
    void composeName();
    void save();

    std::optional<ProductVariant> edited_;
    QList<VariantAttribute> attributes_;
    // The value chosen per attribute id; an entry is dropped on "—".
    QMap<qint64, QString> chosen_;
    QList<QComboBox*> boxes_;
    QLineEdit* name_;
    QLineEdit* code_;
    QLineEdit* price_;
    QLineEdit* stock_ = nullptr;
    AppInput* nameInput_ = nullptr;
    AppInput* priceInput_ = nullptr;
    AppInput* stockInput_ = nullptr;
    QString stockText_;
    std::optional<ProductVariant> result_;
};
