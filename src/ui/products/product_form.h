#pragma once

#include "core/shop_terms.h"
#include "data/catalogue/product_form_inputs.h"
#include "data/models/product.h"
#include "ui/products/product_form_state.h"
#include "ui/shared/dialogs/app_dialog.h"

#include <QList>

#include <functional>
#include <optional>

class AppTabRow;
class DatabaseTaskLine;
class ProductFormGeneralTab;
class QVBoxLayout;

// The dialog that creates or edits one catalogue item: a header with the
// item word, the tabs "General", "Precios", "Inventario" and "Impuestos",
// and "Cancelar" / "Guardar". Guardar saves as one job and the form closes
// only once that save committed; a refused or failed save keeps it open
// with everything typed.
class ProductForm : public AppDialog {
    Q_OBJECT
public:
    enum Tab { general, prices, stock, taxes };

    // Reads what the form needs as one job, then shows it over `page` for
    // `product` (none: a new item). After a save `saved` runs and the page
    // shows "Producto creado" or "Producto actualizado" in the business's
    // item word. A failed read shows "No se pudo cargar: …" on the page and
    // opens nothing. Only the newest opening asked of a page shows a form.
    static void open(QWidget* page, std::optional<Product> product, std::function<void()> saved);
    // The line of those readings on `page`, for its busy bar.
    static DatabaseTaskLine& openingLine(QWidget* page);

    ProductForm(QWidget* context, std::optional<Product> product, const ProductFormInputs& inputs);

    const ProductFormState& state() const { return state_; }
    int currentTab() const { return currentTab_; }
    void selectTab(int index);
    // "Guardar": nothing without a code and a name; a refusal in a toast;
    // else the save job.
    void save();
    // "Etiqueta": the shelf label of what the form shows.
    void printLabel();

    AppTabRow* tabRow() const { return tabs_; }
    // Built on first use.
    ProductFormGeneralTab* generalTab();

protected:
    int maxCardHeight(int areaHeight) const override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    // What the save job answers: the saved id, or why the code was refused.
    struct SaveAnswer {
        qint64 id = 0;
        QString refusal;
    };

    QWidget* buildTab(int index);
    // "Inventario": the stock section, then the composition section.
    QWidget* buildStockTab();
    // The other tabs show what the type allows: built again when next shown.
    void dropTypedTabs();
    void fitToWindow();
    void setSaving(bool saving);
    // Shows the tab of the refused field and says the sentence under it.
    void showRefusal(const ProductFormState::FieldRefusal& refusal);
    void saved(const SaveAnswer& answer);
    void failed(const QString& sentence);

    ShopTerms terms_;
    ProductFormInputs inputs_;
    ProductFormState state_;
    AppTabRow* tabs_;
    QVBoxLayout* pages_;
    QList<QWidget*> built_;
    int currentTab_ = -1;
};
