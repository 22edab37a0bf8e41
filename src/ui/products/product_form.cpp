/*
 * Runs the product dialog from reading its inputs to storing the result. Opening reads in a
 * database job and shows the form only when the answer arrives. The tabs are built when first
 * needed and all work on one shared state object, so a tab can be discarded and rebuilt from it.
 * Saving checks that state, copies it into a request and runs a second job, whose answer either
 * closes the form or leaves it open. While that job is out, the ways to dismiss the form are
 * blocked.
 */
#include "ui/products/product_form.h"

#include "core/signed_in_user.h"
#include "data/catalogue/product_code_taken.h"
#include "data/catalogue/product_saver.h"
#include "data/company/database_task.h"
#include "data/settings/business_kind.h"
#include "printing/print_queue.h"
#include "printing/printer_service.h"
#include "ui/products/product_form_composition_section.h"
#include "ui/products/product_form_general_tab.h"
#include "ui/products/product_form_prices_tab.h"
#include "ui/products/product_form_stock_section.h"
#include "ui/products/product_form_taxes_tab.h"
#include "ui/shared/actions/guarded.h"
#include "ui/shared/buttons/app_primary_button.h"
#include "ui/shared/dialogs/ticket_preview_dialog.h"
#include "ui/shared/feedback/app_toast.h"
#include "ui/shared/inputs/app_input.h"
#include "ui/shared/inputs/app_tab_row.h"
#include "ui/shared/layout/box_layouts.h"
#include "ui/shared/layout/screen_size_context.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int kWideWidth = 980;
constexpr int kNarrowWidth = 780;
constexpr int kPhoneInset = 12;
constexpr int kInset = 28;
const QString kOpeningLine = QStringLiteral("ProductFormOpening");

QString titleFor(const std::optional<Product>& product, const ShopTerms& terms) {
    return (product ? QStringLiteral("Editar ") : QStringLiteral("Nuevo ")) + terms.item;
}

// Phones get a margin of 12 around the card, other windows 28.
int insetFor(int windowWidth) {
    return ScreenSizeContext::isPhone(windowWidth) ? kPhoneInset : kInset;
}

}  // namespace

DatabaseTaskLine& ProductForm::openingLine(QWidget* page) {
    // Found again by object name, so repeated openings on a page share one line. Only direct
    // children are searched, which keeps a nested page's line from being picked up.
    auto* line = page->findChild<DatabaseTaskLine*>(kOpeningLine, Qt::FindDirectChildrenOnly);
    if (!line) {
        line = new DatabaseTaskLine(page);
        line->setObjectName(kOpeningLine);
    }
    return *line;
}

void ProductForm::open(QWidget* page, std::optional<Product> product, std::function<void()> saved) {
    openingLine(page).run<ProductFormInputs>(
        [product](AppDb& db, TaskProgress&) { return ProductFormInputs::read(db, product); },
        [page, product, saved](ProductFormInputs inputs) {
            guarded(page, [&] {
                // The page may be destroyed while the form runs, so it is checked again before the
                // callback and the toast use it.
                const QPointer<QWidget> stillThere(page);
                const ShopTerms terms = BusinessKind::current().shop;
                ProductForm form(page, product, inputs);
                if (!form.run() || !stillThere)
                    return;
                if (saved)
                    saved();
                AppToast::success(page, terms.itemCap() + (product ? QStringLiteral(" actualizado")
                                                                   : QStringLiteral(" creado")));
            });
        },
        [page](const QString& sentence) {
            AppToast::error(page, QStringLiteral("No se pudo cargar: ") + sentence);
        });
}

ProductForm::ProductForm(QWidget* context, std::optional<Product> product,
                         const ProductFormInputs& inputs)
    : AppDialog(context, QStringLiteral("inventory_2"),
                titleFor(product, BusinessKind::current().shop), QString(), new QWidget,
                kNarrowWidth),
      terms_(BusinessKind::current().shop),
      inputs_(inputs),
      state_(product, inputs) {
    setObjectName(QStringLiteral("ProductForm"));
    // The order must match the Tab enum, because the index reported by the row is used directly as
    // an index into built_.
    tabs_ = new AppTabRow({{QStringLiteral("info"), QStringLiteral("General")},
                           {QStringLiteral("sell"), QStringLiteral("Precios")},
                           {QStringLiteral("inventory_2"), QStringLiteral("Inventario")},
                           {QStringLiteral("percent"), QStringLiteral("Impuestos")}},
                          0, [this](int index) { selectTab(index); });
    setBodyHeader(tabs_);
    pages_ = new QVBoxLayout(body());
    pages_->setContentsMargins(0, 0, 0, 0);
    // One empty slot per tab, so that selectTab() can test any valid index before its page exists.
    for (int i = 0; i < ProductFormState::kTabCount; ++i)
        built_ << nullptr;
    setCloseLabel(QStringLiteral("Cancelar"));
    setAction(QStringLiteral("Guardar"), QStringLiteral("save"), [this] { save(); });
    // currentTab_ is still -1 here, so the first selection gets past the early return. It needs
    // the slots, the page layout and the tab row to be in place.
    selectTab(state_.selectedTab);
    fitToWindow();
}

ProductFormGeneralTab* ProductForm::generalTab() {
    if (!built_[general]) {
        built_[general] = buildTab(general);
        // Built hidden because a caller may ask for this tab while another is showing; selectTab()
        // makes it visible.
        built_[general]->hide();
        pages_->addWidget(built_[general]);
    }
    return static_cast<ProductFormGeneralTab*>(built_[general]);
}

QWidget* ProductForm::buildTab(int index) {
    if (index == prices)
        return new ProductFormPricesTab(state_, body());
    if (index == taxes)
        return new ProductFormTaxesTab(state_, body());
    if (index == stock)
        return buildStockTab();
    // Whatever is not one of the three tabs above ends here, which is what makes the cast in
    // generalTab() valid. value(0) gives a default when there are no price labels.
    auto* tab = new ProductFormGeneralTab(state_, terms_, inputs_.priceLabels.value(0), body());
    connect(tab, &ProductFormGeneralTab::labelRequested, this, [this] { printLabel(); });
    connect(tab, &ProductFormGeneralTab::typeChanged, this, [this] { dropTypedTabs(); });
    return tab;
}

QWidget* ProductForm::buildStockTab() {
    // Both sections work on the same state. The trailing stretch keeps them at the top when the
    // page is taller than they are.
    auto* tab = new QWidget(body());
    auto* column = columnLayout(tab, 18);
    column->addWidget(new ProductFormStockSection(state_, inputs_.units, tab));
    column->addWidget(new ProductFormCompositionSection(state_, terms_, tab));
    column->addStretch(1);
    return tab;
}

void ProductForm::dropTypedTabs() {
    // Starts after the general tab, whose own signal leads here, and spares the tab on screen.
    // Clearing the slot makes selectTab() build the page again, while deleteLater() leaves the old
    // widget alive until control is back in the event loop.
    for (int index = prices; index < ProductFormState::kTabCount; ++index) {
        if (built_[index] && index != currentTab_) {
            built_[index]->deleteLater();
            built_[index] = nullptr;
        }
    }
}

void ProductForm::selectTab(int index) {
    // The index test also makes selecting the current tab a no-op.
    if (index < 0 || index >= ProductFormState::kTabCount || index == currentTab_)
        return;
    // The old page is hidden before the new one is shown, since both sit in the same column
    // layout.
    if (currentTab_ >= 0 && built_[currentTab_])
        built_[currentTab_]->hide();
    if (index == general)
        generalTab();
    if (!built_[index]) {
        built_[index] = buildTab(index);
        pages_->addWidget(built_[index]);
    }
    built_[index]->show();
    currentTab_ = index;
    state_.selectedTab = index;
    // Comes after currentTab_ is updated: if the row reports the change back, selectTab() finds
    // the same index and returns.
    tabs_->setCurrent(index);
}

void ProductForm::save() {
    // A second press during a save would otherwise start another job with the same data.
    if (state_.saving)
        return;
    if (const std::optional<ProductFormState::FieldRefusal> refusal = state_.refusal())
        return showRefusal(*refusal);
    // The request is a copy taken before the job starts, so the job does not touch the form or its
    // state.
    const ProductSaveRequest request = state_.saveRequest(kSignedInUserName().value());
    setSaving(true);
    runDatabaseJob<SaveAnswer>(
        this,
        [request](AppDb& db, TaskProgress&) {
            // A taken code is turned into an ordinary answer, so its message is shown as it is.
            // Other failures arrive through the error callback and get the general prefix.
            try {
                return SaveAnswer{ProductSaver(db).save(request), {}};
            } catch (const ProductCodeTaken& refused) {
                return SaveAnswer{0, refused.message()};
            }
        },
        [this](SaveAnswer answer) { saved(answer); },
        [this](const QString& sentence) {
            failed(QStringLiteral("No se pudo guardar: ") + sentence);
        });
}

void ProductForm::showRefusal(const ProductFormState::FieldRefusal& refusal) {
    // Selecting comes first because it builds the page if needed; the field can be looked up only
    // in a page that exists.
    selectTab(refusal.tab);
    AppInput* input = AppInput::of(built_[refusal.tab]->findChild<QLineEdit*>(refusal.field));
    // If no input is found for the field, the sentence still reaches the user as a toast.
    if (!input)
        return AppToast::error(this, refusal.sentence);
    input->refuse(refusal.sentence);
}

void ProductForm::saved(const SaveAnswer& answer) {
    if (!answer.refusal.isEmpty())
        return failed(answer.refusal);
    setSaving(false);
    // Closing with the saved id is what lets run() report success to open(), which then calls the
    // callback and shows the toast.
    closeWith(answer.id);
}

void ProductForm::failed(const QString& sentence) {
    setSaving(false);
    AppToast::error(this, sentence);
}

// Disables the visible ways out and marks the action as busy. The key and mouse handlers read
// state_.saving for the rest, so the flag must be changed through here to keep them together.
void ProductForm::setSaving(bool saving) {
    state_.saving = saving;
    closeCross()->setEnabled(!saving);
    closeButton()->setEnabled(!saving);
    actionButton()->setBusy(saving);
}

void ProductForm::printLabel() {
    // A blank code has nothing to print, so the request ends without a message.
    if (state_.code.trimmed().isEmpty())
        return;
    PrintQueue::whenDone(
        PrinterService::instance().printLabel(state_.labelData()), this,
        [this](const PrintResult& result) {
            // There are three outcomes: an error is reported, a printed label is confirmed, and a
            // label that was neither is shown as a preview.
            if (result.error)
                AppToast::error(this, *result.error, QStringLiteral("Etiqueta"));
            else if (result.printed)
                AppToast::success(this, QStringLiteral("Etiqueta enviada a la impresora"));
            else
                showTicketPreview(this, result.preview.value_or(QString()),
                                  QStringLiteral("Etiqueta"),
                                  QStringLiteral("Así va a salir impresa"), QStringLiteral("sell"));
        });
}

int ProductForm::maxCardHeight(int areaHeight) const {
    // Lets the card use the full height of the area it is given.
    return areaHeight;
}

void ProductForm::fitToWindow() {
    const int window = width();
    // Prefers 980 on a wide window and 780 otherwise; dialogWidth() then settles the width from
    // that and the window.
    const int preferred = ScreenSizeContext::isWide(window) ? kWideWidth : kNarrowWidth;
    const int inset = insetFor(window);
    setCardLimits(ScreenSizeContext::dialogWidth(preferred, window), inset, inset);
}

void ProductForm::resizeEvent(QResizeEvent* event) {
    // The limits are updated before the base class handles the resize, so it works with those of
    // the new size.
    fitToWindow();
    AppDialog::resizeEvent(event);
}

void ProductForm::keyPressEvent(QKeyEvent* event) {
    // While the save is out the form cannot be dismissed: its answer decides.
    if (state_.saving && event->key() == Qt::Key_Escape)
        return event->accept();
    AppDialog::keyPressEvent(event);
}

void ProductForm::mousePressEvent(QMouseEvent* event) {
    // Stops a press on the dialog itself from reaching the base class during a save.
    if (state_.saving)
        return event->accept();
    AppDialog::mousePressEvent(event);
}
