/*
 * Ties the reports' state to what is on screen. Chips, tabs and the date picker only change the
 * state; its `changed` signal then redraws the period text, chips, tab bar and body together. The
 * body is rebuilt each time from the loaded data, with a spinner instead of a view while loading.
 * The accountant's package and the book exports run on two separate task lines, each with its own
 * busy bar, and carry the days they started with, so changing the period meanwhile does not alter
 * them.
 */
#include "ui/reports/reports_page.h"

#include "core/clock.h"
#include "data/accountant_package.h"
#include "data/company/database_task.h"
#include "data/report_export.h"
#include "data/reports/isv_rate_notice.h"
#include "data/settings/business_repository.h"
#include "ui/reports/analisis_dialog.h"
#include "ui/reports/report_book_export.h"
#include "ui/reports/report_book_view.h"
#include "ui/reports/report_catalog_view.h"
#include "ui/reports/report_expenses_view.h"
#include "ui/reports/report_ingredients_view.h"
#include "ui/reports/report_inventory_view.h"
#include "ui/reports/report_isv_view.h"
#include "ui/reports/report_items_view.h"
#include "ui/reports/report_location_view.h"
#include "ui/reports/report_package_dialog.h"
#include "ui/reports/report_profit_loss_view.h"
#include "ui/reports/report_profit_view.h"
#include "ui/reports/report_promotions_view.h"
#include "ui/reports/report_real_cost_view.h"
#include "ui/reports/report_sellers_view.h"
#include "ui/reports/report_shortages_view.h"
#include "ui/reports/report_summary_view.h"
#include "ui/reports/report_suppliers_view.h"
#include "ui/shared/actions/csv_save.h"
#include "ui/shared/actions/guarded.h"
#include "ui/shared/actions/module_refresh.h"
#include "ui/shared/buttons/app_outlined_button.h"
#include "ui/shared/dialogs/app_dialogs.h"
#include "ui/shared/dialogs/app_pickers.h"
#include "ui/shared/feedback/app_busy_bar.h"
#include "ui/shared/feedback/app_progress_ring.h"
#include "ui/shared/feedback/app_toast.h"
#include "ui/shared/inputs/app_chip.h"
#include "ui/shared/inputs/app_tab_row.h"
#include "ui/shared/inputs/file_chooser.h"
#include "ui/shared/layout/app_box.h"
#include "ui/shared/layout/app_fields_row.h"
#include "ui/shared/layout/app_page_header.h"
#include "ui/shared/layout/app_scroller.h"
#include "ui/shared/layout/box_layouts.h"
#include "ui/shared/layout/clear_layout.h"
#include "ui/shared/layout/flow_layout.h"
#include "ui/shared/text/app_icon_label.h"
#include "ui/shared/text/app_label.h"

#include <QBoxLayout>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>

#include <utility>

namespace {

constexpr int kMargin = 24;
constexpr int kGap = 16;
constexpr int kSpinnerRoom = 70;

}  // namespace

ReportsPage::ReportsPage(std::function<void(const QString&)> goTo, QWidget* parent)
    : QWidget(parent),
      goTo_(std::move(goTo)),
      packages_(new DatabaseTaskLine(this)),
      bookExports_(new DatabaseTaskLine(this)),
      bookRoutine_(&ReportBookExport::text) {
    // `verticalPage` sets this pointer to the scroller's inner column, which receives the page's
    // parts from top to bottom.
    QVBoxLayout* column = nullptr;
    auto* scroller = AppScroller::verticalPage(kMargin, kGap, column);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(scroller);
    column->addWidget(
        new AppPageHeader(QStringLiteral("insights"), QStringLiteral("Informes"),
                          QStringLiteral("Consultá el rendimiento de tu negocio en tiempo real."),
                          {headerActions()}));
    column->addWidget(appBusyBar(*packages_));
    column->addWidget(appBusyBar(*bookExports_));
    column->addWidget(rangeChips());
    tabBar_ = new QWidget;
    // The layout installs itself on `tabBar_`, and `showTabs` later reaches it through
    // `tabBar_->layout()`.
    new FlowLayout(tabBar_, 4);
    column->addWidget(tabBar_);
    scroller->keepWidthWithBar(tabBar_);

    auto* bodyHolder = new QWidget;
    body_ = new QVBoxLayout(bodyHolder);
    body_->setContentsMargins(0, 0, 0, 0);
    spinner_ = new AppProgressRing(32);
    auto* spinnerBox = new QWidget;
    auto* spinnerColumn = new QVBoxLayout(spinnerBox);
    spinnerColumn->setContentsMargins(0, kSpinnerRoom, 0, kSpinnerRoom);
    spinnerColumn->addWidget(spinner_, 0, Qt::AlignHCenter);
    body_->addWidget(spinnerBox);
    // From here on the member means the padded box, not the ring inside it. Hiding it in
    // `showBody` thus also frees the 70 pixels above and below the ring.
    spinner_ = spinnerBox;
    column->addWidget(bodyHolder);
    column->addStretch();

    connect(&state_, &ReportsPageState::changed, this,
            [this] { guarded(this, [this] { showState(); }); });
    // A change to the chart alone redraws only the chart and its switch, without rebuilding the
    // body. When another tab is open or the page is loading there is no summary, and nothing
    // happens.
    connect(&state_, &ReportsPageState::chartChanged, this, [this] {
        if (ReportSummaryView* summary = summaryView())
            summary->showChart();
    });
    connect(&state_, &ReportsPageState::failed, this,
            [this](const QString& sentence, const QString& title) {
                AppToast::error(this, sentence, title);
            });
    refresh_ = new ModuleRefresh(this, ReportsPageState::kModuleLabel,
                                 [this] { guarded(this, [this] { state_.load(); }); });
    // Comes last, since the signals are connected and the widgets that `showState` touches exist
    // by now.
    state_.applyPreset(ReportRange::mes);
}

// Creates both buttons and the period box. The busy connection needs `packages_`, which the
// constructor's initializer list has already set.
QWidget* ReportsPage::headerActions() {
    packageButton_ = appOutlinedButton(
        QStringLiteral("Todo para el contador"), [this] { sendToAccountant(); },
        QStringLiteral("archive"));
    packageButton_->setObjectName(QStringLiteral("packageButton"));
    // One flow at a time: a second press while the reports are read would
    // open a second checklist.
    connect(packages_, &DatabaseTaskLine::busyChanged, packageButton_,
            [button = packageButton_](bool busy) { button->setEnabled(!busy); });
    findingsButton_ = appOutlinedButton(
        QStringLiteral("Qué dicen mis números"), [this] { analyse(); },
        QStringLiteral("auto_awesome"));
    findingsButton_->setObjectName(QStringLiteral("findingsButton"));
    // The period over the two actions, side by side, and one under the other
    // on a phone.
    auto* actions = new QWidget;
    auto* column = columnLayout(actions, 8);
    column->addWidget(periodBox(), 0, Qt::AlignRight);
    auto* buttons = new AppFieldsRow({findingsButton_, packageButton_});
    buttons->keepNatural(findingsButton_);
    buttons->keepNatural(packageButton_);
    column->addWidget(buttons, 0, Qt::AlignRight);
    return actions;
}

QWidget* ReportsPage::periodBox() {
    AppBoxDecoration look = appCard();
    look.radius = 12;
    auto* box = new AppBox(nullptr, look);
    auto* row = rowLayout(box, 8, QMargins(12, 8, 14, 8));
    row->addWidget(new AppIconLabel(QStringLiteral("calendar_today"), AppColorRole::accent, 16));
    // Starts empty; `showState` writes the text at each change of the state.
    period_ = new AppLabel(QString(), {13, 600});
    period_->setObjectName(QStringLiteral("periodText"));
    row->addWidget(period_);
    return box;
}

// One chip for each range the state offers, kept by the range's number so that `showState` can
// mark the chosen one.
QWidget* ReportsPage::rangeChips() {
    auto* holder = new QWidget;
    auto* flow = new FlowLayout(holder, 8);
    for (const ReportRange range : ReportsPageState::ranges()) {
        auto* chip = new AppChip(ReportsPageState::rangeLabel(range), false);
        const bool custom = range == ReportRange::personalizado;
        chip->setLeadingIcon(custom ? QStringLiteral("calendar_today") : QString());
        // `range` and `custom` are captured by value, because the loop's variables are gone when a
        // click arrives.
        connect(chip, &QAbstractButton::clicked, this, [this, range, custom] {
            guarded(this, [this, range, custom] {
                if (custom)
                    pickCustom();
                else
                    state_.applyPreset(range);
            });
        });
        chips_.insert(static_cast<int>(range), chip);
        flow->addWidget(chip);
    }
    return holder;
}

// The dates open on the current period and are limited to the span from January 1 of the state's
// first year to today.
void ReportsPage::pickCustom() {
    const QDate today = Clock::today();
    // The picker runs while other events may be handled, so the page can be destroyed before it
    // returns. `alive` is tested before `state_` is touched again.
    const QPointer<ReportsPage> alive(this);
    const auto range = pickDateRange(this, state_.from(), state_.to(),
                                     QDate(ReportsPageState::kFirstYear, 1, 1), today);
    if (alive && range)
        state_.applyCustom(range->first, range->second);
}

// The one place that brings the page in line with the state. It runs on every `changed`, so each
// step must bear being repeated.
void ReportsPage::showState() {
    period_->setText(state_.periodText());
    for (auto it = chips_.cbegin(); it != chips_.cend(); ++it)
        it.value()->setIncluded(it.key() == static_cast<int>(state_.range()));
    showTabs();
    showBody();
}

// Keeps the existing buttons while the labels are the same, and then only moves the selection. A
// different number of tabs or one different label rebuilds the whole bar.
void ReportsPage::showTabs() {
    const QList<ReportTab> tabs = state_.tabs();
    const int shown = state_.shownTab();
    bool same = tabButtons_.size() == tabs.size();
    // `same` is tested before the index, so lists of different lengths are never read past their
    // end, and the loop stops at the first difference.
    for (qsizetype i = 0; same && i < tabs.size(); ++i)
        same = tabButtons_[i]->text() == tabs[i].label;
    if (!same) {
        clearLayout(tabBar_->layout());
        // The list must be emptied along with the layout, or it would keep pointers to the removed
        // buttons and the selection below would reach them.
        tabButtons_.clear();
        for (qsizetype i = 0; i < tabs.size(); ++i) {
            auto* button = new AppTabButton({tabs[i].icon, tabs[i].label}, tabBar_);
            // The button carries its position, not its key, so its place in the bar must match the
            // order of `state_.tabs()`.
            connect(button, &QAbstractButton::clicked, this, [this, i] {
                guarded(this, [this, i] { state_.setTab(static_cast<int>(i)); });
            });
            tabBar_->layout()->addWidget(button);
            tabButtons_ << button;
        }
    }
    for (qsizetype i = 0; i < tabButtons_.size(); ++i)
        tabButtons_[i]->setSelected(i == shown);
}

// Removes the old view first, then shows either the spinner or a new view, never both. While
// loading `view_` stays null, and `summaryView` relies on that.
void ReportsPage::showBody() {
    if (view_) {
        // Gone from the page at once; deleted once the event that brought
        // us here has been handled.
        view_->hide();
        body_->removeWidget(view_);
        view_->deleteLater();
        // Cleared at once, as the old view still exists until its deferred deletion but must no
        // longer be found through this pointer.
        view_ = nullptr;
    }
    spinner_->setVisible(state_.loading());
    if (state_.loading())
        return;
    view_ = viewFor(state_.shownKey());
    // At the top: a wide table would otherwise take the page's spare height
    // and centre its rows in it.
    body_->addWidget(view_, 0, Qt::AlignTop);
}

// Makes a new view for a tab's key. The keys must match those the state gives its tabs; one that
// matches no test falls through to the promotions view at the end.
QWidget* ReportsPage::viewFor(const QString& key) {
    const ReportData& data = state_.data();
    // Each view keeps its tables in a wide table of their own, so on a
    // phone only the tables scroll sideways and the cards fit the screen.
    if (key == QStringLiteral("resumen"))
        return new ReportSummaryView(state_);
    if (key == QStringLiteral("ganancias"))
        return new ReportProfitLossView(data);
    if (key == QStringLiteral("gastos"))
        return new ReportExpensesView(data);
    if (key == QStringLiteral("productos"))
        return new ReportItemsView(data.byProduct, QStringLiteral("producto"));
    if (key == QStringLiteral("categorias"))
        return new ReportItemsView(data.byCategory, QStringLiteral("categoría"));
    if (key == QStringLiteral("marcas"))
        return new ReportItemsView(data.byBrand, QStringLiteral("marca"));
    if (key == QStringLiteral("vendedores"))
        return new ReportSellersView(data.bySeller);
    if (key == QStringLiteral("isv"))
        return new ReportIsvView(
            data, [this] { exportIsv(); },
            [this] {
                // `goTo_` may be empty, as it is by default, and calling an empty `std::function`
                // throws.
                if (goTo_)
                    goTo_(IsvRateNotice::settingsModule());
            });
    if (key == QStringLiteral("utilidad"))
        return new ReportProfitView(data);
    if (key == QStringLiteral("proveedores"))
        return new ReportSuppliersView(data);
    if (key == QStringLiteral("inventario"))
        return new ReportInventoryView(data);
    if (key == QStringLiteral("ubicacion"))
        return new ReportLocationView(data);
    if (key == QStringLiteral("catalogo"))
        return new ReportCatalogView(data);
    if (key == QStringLiteral("libro_ventas"))
        return bookView(true);
    if (key == QStringLiteral("libro_compras"))
        return bookView(false);
    if (key == QStringLiteral("costo_real"))
        return new ReportRealCostView(data.realCost, data.taxRate);
    if (key == QStringLiteral("faltantes"))
        return new ReportShortagesView(data.shortages);
    if (key == QStringLiteral("insumos"))
        return new ReportIngredientsView(data.ingredients);
    return new ReportPromotionsView(data.promotions);
}

// One view serves both books; `sales` picks the totals, the rows and the book that its export
// button saves.
QWidget* ReportsPage::bookView(bool sales) {
    const ReportData& data = state_.data();
    auto* view = new ReportBookView(sales ? data.salesBookTotals : data.purchasesBookTotals,
                                    sales ? data.salesBook : data.purchasesBook, sales,
                                    [this, sales] { guarded(this, [&] { exportBook(sales); }); });
    // `busyChanged` only tells of later changes. A view opened halfway through an export needs the
    // present state set by hand, or its button would look ready.
    view->setExporting(bookExports_->busy());
    // The view is the receiver, so Qt drops the connection when the view is deleted and none pile
    // up as tabs change.
    connect(bookExports_, &DatabaseTaskLine::busyChanged, view, &ReportBookView::setExporting);
    return view;
}

// Takes the days from the state at the time of the call, which fits reports made from the data on
// screen. Work that ran in the background passes its own days to the other overload.
void ReportsPage::saveReport(const QString& text, const QString& base) {
    saveReport(text, base, state_.from(), state_.to());
}

void ReportsPage::saveReport(const QString& text, const QString& base, const QDate& first,
                             const QDate& last) {
    saveCsvFile(this,
                {QStringLiteral("Guardar para el contador"),
                 ReportExport::fileName(base, first, last), QStringLiteral("Informe guardado.")},
                text);
}

// Works from the data already loaded, so it does nothing before a load has finished. Only the
// business's name and RTN are read here.
void ReportsPage::exportIsv() {
    if (!state_.loaded())
        return;
    Business business;
    const bool read = guarded(
        this, [&business] { business = BusinessRepository().get(); },
        QStringLiteral("No se pudo guardar: "));
    // `guarded` has answered false for a failed read, so no declaration is saved with a blank name
    // and RTN.
    if (!read)
        return;
    saveReport(ReportExport::isv(state_.data().isv, state_.from(), business.name, business.rtn,
                                 state_.to()),
               QStringLiteral("declaracion_isv"));
}

// A call while a book is still being exported is ignored, whichever of the two books it is, as
// both share one task line.
void ReportsPage::exportBook(bool sales) {
    if (!state_.loaded() || bookExports_->busy())
        return;
    // Taken before the task starts. If the user moves from March to April during the export, both
    // the content and the file name still say March.
    const QDateTime from = state_.fromTs();
    const QDateTime to = state_.toTs();
    // The routine and the dates are copied into the task, which runs off the UI thread and so must
    // not read the page's members.
    bookExports_->run<QString>(
        [routine = bookRoutine_, sales, from, to](AppDb& db, TaskProgress&) {
            return routine(db, sales, from, to);
        },
        [this, sales, from, to](QString text) {
            guarded(this, [&] {
                saveReport(text, ReportBookExport::baseName(sales), from.date(), to.date());
            });
        },
        [this](const QString& error) {
            AppToast::error(this, QStringLiteral("No se pudo guardar: ") + error);
        });
}

// The dialog answers with the key of the report to open, or with nothing. As in `pickCustom`, the
// page may be gone by then, so `alive` is tested before the tab is changed.
void ReportsPage::analyse() {
    const QPointer<ReportsPage> alive(this);
    const std::optional<QString> key = AnalisisDialog::abrir(this, state_.from(), state_.to());
    if (key && alive)
        state_.selectTab(*key);
}

// First of two tasks on the same line: this one builds the files, and `offerPackage` starts the
// second, which writes them. The button is off while either runs; this test also covers direct
// calls.
void ReportsPage::sendToAccountant() {
    if (packages_->busy())
        return;
    const QDateTime from = state_.fromTs();
    const QDateTime to = state_.toTs();
    const QDate today = Clock::today();
    // Period and today's date are captured by value, so the task reads neither the state nor the
    // clock.
    packages_->run<QList<PackageFile>>(
        [from, to, today](AppDb& db, TaskProgress&) {
            return AccountantPackage(&db).build(from, to, today);
        },
        [this, from, to](QList<PackageFile> files) {
            guarded(this, [&] { offerPackage(files, from.date(), to.date()); });
        },
        [this](const QString& error) {
            infoDialog(this, error, QStringLiteral("No se pudo armar el paquete"));
        });
}

// Asks which reports go before asking where, and writes only once both are answered. Closing
// either dialog, or choosing no report, ends the flow without a file.
void ReportsPage::offerPackage(const QList<PackageFile>& files, const QDate& first,
                               const QDate& last) {
    const std::optional<QList<PackageFile>> chosen =
        ReportPackageDialog::ask(this, files, first, last);
    if (!chosen || chosen->isEmpty())
        return;
    const QString path =
        FileChooser::saveFile(this, QStringLiteral("Guardar el paquete del contador"),
                              AccountantPackage::zipName(first, last), {QStringLiteral("zip")});
    if (path.isEmpty())
        return;
    // Counted now for the closing message, as the chosen list is local and the task takes its own
    // copy.
    const qsizetype count = chosen->size();
    // The result is a `bool` only because the task has to return something; a failed write arrives
    // in the error callback, not as false.
    packages_->run<bool>(
        [files = *chosen, path](AppDb&, TaskProgress&) {
            AccountantPackage::writeZip(files, path);
            return true;
        },
        [this, path, count](bool) {
            AppToast::success(
                this, QStringLiteral("Paquete guardado: ") + QString::number(count) +
                          (count == 1 ? QStringLiteral(" informe") : QStringLiteral(" informes")));
            ReportExport::revealInExplorer(path);
        },
        [this](const QString& error) {
            infoDialog(this, error, QStringLiteral("No se pudo guardar"));
        });
}

// Null while loading or when another tab is open, as `qobject_cast` answers null both for a null
// pointer and for a different class.
ReportSummaryView* ReportsPage::summaryView() const {
    return qobject_cast<ReportSummaryView*>(view_);
}
