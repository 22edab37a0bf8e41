#pragma once

#include "data/models/product.h"
#include "ui/products/products_catalogue.h"
#include "ui/shared/pages/module_page.h"

#include <QList>
#include <QTimer>

#include <optional>

class AppDataListView;
class AppEmptyState;
class AppLabel;
class CategoryChips;
class QLineEdit;
class QPushButton;
template <typename T>
class AppDataList;

// The module "Productos": the whole catalogue as one list found in a
// keystroke, narrowed by category, the way into the product form, deleting a
// product and, with serial numbers on, finding where a serial went.
class ProductsPage : public ModulePage {
    Q_OBJECT
public:
    static inline const QString kModuleLabel = QStringLiteral("Productos");
    // After this pause in typing the file's change log is asked whether any
    // product was written since the catalogue was read (another register's
    // changes); only then is the catalogue read again.
    static constexpr int kReloadPauseMs = 400;

    explicit ProductsPage(QWidget* parent = nullptr);

    // Reads the catalogue again, off the UI thread; the list stays on screen.
    void load() override;
    void openForm(const std::optional<Product>& product);
    void remove(const Product& product);
    void findSerial();
    // The bulk price change; the list is read again once one was applied.
    void changePrices();

    // Whether no reload or change check is due or still out.
    bool settled() const override;
    const ProductsCatalogue& catalogue() const { return catalogue_; }
    // The products the list shows, in order.
    QList<Product> visibleProducts() const;
    QLineEdit* searchField() const { return search_; }
    CategoryChips* chips() const { return chips_; }
    AppDataList<int>* list() const { return list_; }
    AppLabel* countLine() const { return countLine_; }
    AppEmptyState* emptyState() const { return empty_; }
    QPushButton* serialButton() const { return serialButton_; }
    QPushButton* bulkPriceButton() const { return bulkPriceButton_; }

private:
    QWidget* header();
    QWidget* listCard();
    void buildList();
    void takeCatalogue(ProductsCatalogue catalogue);
    void loadFailed(const QString& sentence);
    void chooseCategory(const std::optional<QString>& category);
    // Filters the catalogue held for the search text and the category.
    void filter();
    void showState();
    void typed();
    // The pause in typing: the catalogue read again only when the log moved.
    void reloadIfChanged();

    ProductsCatalogue catalogue_;
    // Positions in the catalogue of the products that match the search.
    QList<int> matches_;
    std::optional<QString> category_;

    // Apart from the loads: a check shows no busy bar.
    DatabaseTaskLine* changeChecks_;
    QTimer reloadTimer_;
    QLineEdit* search_;
    CategoryChips* chips_;
    QPushButton* serialButton_ = nullptr;
    QPushButton* bulkPriceButton_ = nullptr;
    AppEmptyState* empty_ = nullptr;
    AppDataList<int>* list_ = nullptr;
    AppLabel* countLine_ = nullptr;
};
