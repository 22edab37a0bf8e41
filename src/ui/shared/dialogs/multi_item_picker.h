#pragma once

#include "ui/shared/dialogs/app_dialog.h"
#include "ui/shared/dialogs/picker_product.h"

#include <QSet>

#include <optional>

class AppSearchField;
class QVBoxLayout;

// One line of the result of `MultiItemPicker`.
struct PickedRow {
    qint64 productId = 0;
    QString code;
    QString name;
    double qty = 0;
    double price = 0;
};

// Selects many products at once, each with a quantity and a price, for a
// purchase, a purchase order or a quote.
class MultiItemPicker : public AppDialog {
    Q_OBJECT
public:
    struct Texts {
        QString title;
        QString subtitle;
        QString priceLabel;      // header of the editable price column
        QString referenceLabel;  // header of the reference price column
    };

    MultiItemPicker(QWidget* context, QList<PickerProduct> products, QSet<QString> codesAdded,
                    Texts texts, std::function<double(const PickerProduct&)> referencePrice);

    // The chosen lines (possibly none) or none when closed.
    static std::optional<QList<PickedRow>> pick(
        QWidget* context, QList<PickerProduct> products, QSet<QString> codesAdded, Texts texts,
        std::function<double(const PickerProduct&)> referencePrice);

    AppSearchField* search() const { return search_; }
    // The product rows on screen by code.
    QWidget* rowFor(const QString& code) const { return rows_.value(code); }
    QStringList shownCodes() const;
    const QList<PickedRow>& result() const { return result_; }

private:
    struct Selection {
        QString qty;
        QString value;
    };

    QList<PickerProduct> matches() const;
    void redrawRows();
    void toggle(const PickerProduct& product);
    void updateTotals();
    void confirm();
    QWidget* buildRow(const PickerProduct& product);
    double reference(const PickerProduct& product) const;

    QList<PickerProduct> products_;
    QSet<QString> codesAdded_;
    Texts texts_;
    std::function<double(const PickerProduct&)> referencePrice_;
    // The typed texts of the selected products, by code.
    QHash<QString, Selection> selection_;
    QList<PickedRow> result_;

    AppSearchField* search_;
    QVBoxLayout* rowsLayout_;
    QHash<QString, QWidget*> rows_;
};
