#pragma once

#include "ui/shared/dialogs/app_dialog.h"
#include "ui/shared/dialogs/picker_product.h"

#include <QSet>

#include <optional>

class AppSearchField;
class QBoxLayout;
class QHBoxLayout;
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
    // Asks `lookup` on every search instead of holding a catalogue, so it
    // opens at once on any size; the lookup's limit should leave room for
    // `codesAdded`, which are left out of what it answers.
    MultiItemPicker(QWidget* context, ProductLookup lookup, QSet<QString> codesAdded, Texts texts,
                    std::function<double(const PickerProduct&)> referencePrice);

    // The chosen lines (possibly none) or none when closed.
    static std::optional<QList<PickedRow>> pick(
        QWidget* context, QList<PickerProduct> products, QSet<QString> codesAdded, Texts texts,
        std::function<double(const PickerProduct&)> referencePrice);
    static std::optional<QList<PickedRow>> pick(
        QWidget* context, ProductLookup lookup, QSet<QString> codesAdded, Texts texts,
        std::function<double(const PickerProduct&)> referencePrice);

    AppSearchField* search() const { return search_; }
    // The product rows on screen by code.
    QWidget* rowFor(const QString& code) const { return rows_.value(code); }
    QStringList shownCodes() const;
    const QList<PickedRow>& result() const { return result_; }

private:
    // The dialog over `products` or over `lookup`, whichever is given.
    MultiItemPicker(QWidget* context, QList<PickerProduct> products, ProductLookup lookup,
                    QSet<QString> codesAdded, Texts texts,
                    std::function<double(const PickerProduct&)> referencePrice);

    // Runs the dialog: the chosen lines, or none when closed.
    std::optional<QList<PickedRow>> answer();

    struct Selection {
        QString qty;
        QString value;
    };

    // What TypedRule::quantity or the money rule refuses in a selected row.
    static std::optional<QString> refusalOf(const Selection& typed);
    QList<PickerProduct> matches() const;
    void redrawRows();
    void toggle(const PickerProduct& product);
    void updateTotals();
    void confirm();
    QHBoxLayout* tableHeader();
    QWidget* buildRow(const PickerProduct& product);
    // The figures and, when selected, the fields of a row, in the columns of
    // the table or, on a phone, on lines of their own under the name.
    void addFigures(QBoxLayout* layout, const PickerProduct& product, QWidget* row);
    void addFields(QBoxLayout* layout, const QString& code, QWidget* row, bool columns);
    double reference(const PickerProduct& product) const;
    void build();

    // Every product of the catalogue or, with a lookup, those selected so
    // far, in the order they were first selected.
    QList<PickerProduct> products_;
    ProductLookup lookup_;
    QSet<QString> codesAdded_;
    Texts texts_;
    std::function<double(const PickerProduct&)> referencePrice_;
    // The typed texts of the selected products, by code.
    QHash<QString, Selection> selection_;
    QList<PickedRow> result_;

    // A phone has no room for the table's columns.
    bool narrow_;
    AppSearchField* search_;
    QVBoxLayout* rowsLayout_;
    QHash<QString, QWidget*> rows_;
};
