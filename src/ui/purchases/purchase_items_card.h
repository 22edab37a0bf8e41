#pragma once

#include "data/models/product_variant.h"
#include "ui/purchases/purchase_line_number_dialog.h"
#include "ui/shared/dialogs/picker_product.h"
#include "ui/shared/layout/app_responsive_widget.h"

#include <QHash>
#include <QList>
#include <QSet>

#include <functional>

class AppLabel;
class DatabaseTaskLine;
class PurchaseEntry;
class PurchaseLineView;
class PurchaseMarginPanel;
class QProgressBar;
class QVBoxLayout;

// "Productos": the goods of the purchase being entered, a table of lines on
// wide screens and cards on a phone, with the margin check at the foot. It
// edits the lines of the entry it is handed and says when they changed.
struct PickedRow;

class PurchaseItemsCard : public AppResponsiveWidget {
    Q_OBJECT
public:
    explicit PurchaseItemsCard(PurchaseEntry& entry, QWidget* parent = nullptr);

    // Reads the catalogue off the UI thread, then lets the user tick products.
    void addProducts();
    // Draws the lines of the entry again.
    void refresh();

    QProgressBar* busyBar() const { return busyBar_; }
    AppLabel* countLabel() const { return count_; }
    // The line views in list order; none without lines.
    const QList<PurchaseLineView*>& lineViews() const { return lines_; }
    // None while no line sells thin or at a loss.
    PurchaseMarginPanel* marginPanel() const { return panel_; }
    // The empty state, shown without lines.
    QWidget* emptyState() const { return empty_; }

Q_SIGNALS:
    // Lines, costs or raised prices changed.
    void changed();
    // The serial chip of a line was tapped.
    void serialsRequested(int index);

protected:
    void phoneChanged(bool phone) override;

private:
    struct Catalogue {
        QList<PickerProduct> products;
        QSet<qint64> unitProductIds;
        QSet<qint64> serialProductIds;
        QHash<qint64, QList<ProductVariant>> variantsByProduct;
    };

    QWidget* emptyStateWidget();
    void pick(const Catalogue& catalogue);
    int addPicked(const QList<PickedRow>& rows, const Catalogue& catalogue);
    void editQty(int index);
    void editCost(int index);
    // Asks for one of a line's numbers; `take` hears the text typed.
    void editNumber(const PurchaseLineNumberDialog::Texts& texts,
                    const std::function<void(const QString&)>& take);
    void pickUnit(int index);
    void raisePrices();
    // Redraws and tells the page.
    void linesChanged();

    PurchaseEntry& entry_;
    DatabaseTaskLine* catalogueLoads_;
    QProgressBar* busyBar_ = nullptr;
    AppLabel* count_ = nullptr;
    QWidget* empty_ = nullptr;
    QVBoxLayout* list_ = nullptr;
    QList<PurchaseLineView*> lines_;
    PurchaseMarginPanel* panel_ = nullptr;
};
