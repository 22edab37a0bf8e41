/*
 * Shows either the searchable index of guides or one opened guide, in the same scrolling column.
 * `opened_` is the state that decides: openGuide() and closeGuide() set or clear it and call
 * showGuide(), which swaps the header, hides one set of cards and fills the other. The index is
 * refilled by showIndex(), both when the search text changes and when a guide closes. Saving the
 * PDF manual runs on a worker, and its outcome comes back to the page as a path or an error
 * sentence.
 */
#include "ui/help/help_page.h"

#include "core/clock.h"
#include "data/reports/isv_rate_notice.h"
#include "db/error_sentence.h"
#include "help/guide_catalogue.h"
#include "help/help_pdf.h"
#include "ui/help/help_block_view.h"
#include "ui/help/help_icon.h"
#include "ui/shared/actions/background_task.h"
#include "ui/shared/actions/guarded.h"
#include "ui/shared/actions/module_refresh.h"
#include "ui/shared/buttons/app_icon_tile.h"
#include "ui/shared/buttons/app_outlined_button.h"
#include "ui/shared/buttons/app_primary_button.h"
#include "ui/shared/buttons/app_text_button.h"
#include "ui/shared/feedback/app_toast.h"
#include "ui/shared/feedback/isv_rate_notice_box.h"
#include "ui/shared/inputs/app_option_tile.h"
#include "ui/shared/inputs/app_search_field.h"
#include "ui/shared/layout/app_box.h"
#include "ui/shared/layout/app_empty_state.h"
#include "ui/shared/layout/app_page_header.h"
#include "ui/shared/layout/box_layouts.h"
#include "ui/shared/layout/clear_layout.h"
#include "ui/shared/layout/flow_layout.h"
#include "ui/shared/layout/scrolling_column.h"
#include "ui/shared/text/app_label.h"
#include "ui/support/open_support_report.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Compared with the guide's id in showGuide(). If the two stop matching, the guide still opens,
// only without the notice.
const QString kFirstDayGuide = QStringLiteral("el-primer-dia");

constexpr int kMargin = 24;
constexpr int kGap = 16;
constexpr int kCardPadding = 18;
constexpr int kRowGap = 8;
constexpr int kBlockGap = 14;

const QString kHelpIcon = QStringLiteral("help_outline");

// Hands back two things: the box to place on the page and, through `column`, the layout the caller
// goes on filling.
AppBox* card(QVBoxLayout*& column) {
    auto* box = new AppBox;
    column = columnLayout(box, 12, kCardPadding);
    return box;
}

// A card's icon tile and title; the title wraps rather than being cut on a
// phone, where "¿No encontraste lo que buscabas?" does not fit one line.
QWidget* cardHead(const QString& icon, const QString& title) {
    auto* head = new QWidget;
    auto* row = rowLayout(head, 12);
    row->addWidget(new AppIconTile(icon, AppColorRole::accent, {36, 20, 11, 0.14}));
    row->addWidget(everyLineLabel(title, {16, 800}), 1);
    return head;
}

// A card opening with its head and a muted explanation; `column` takes the rest.
AppBox* explainedCard(QVBoxLayout*& column, const QString& icon, const QString& title,
                      const QString& text) {
    AppBox* box = card(column);
    column->addWidget(cardHead(icon, title));
    column->addWidget(everyLineLabel(text, {13.5, 400, AppColorRole::muted}));
    return box;
}

// What building and writing the manual came to, handed back from the worker.
struct Saved {
    QString path;
    QString error;
};

// Nothing thrown may leave the worker's function, so whatever save() throws becomes a sentence for
// the toast. An empty `error` is what saveManual() takes as success.
Saved saveOnWorker() {
    try {
        return {HelpPdf::instance().save(), {}};
    } catch (...) {
        return {{}, errorSentence(std::current_exception())};
    }
}

}  // namespace

// The order here matters twice: buildIndexCard() creates `search_`, which the refresh is given,
// and showGuide() touches the header and all four sections, so it comes after they are built.
// Refreshing the module closes the open guide and returns to the index.
HelpPage::HelpPage(std::function<void(const QString&)> goTo, QWidget* parent)
    : QWidget(parent), goTo_(std::move(goTo)) {
    QVBoxLayout* column = scrollingColumn(this, kMargin, kGap);

    headerHolder_ = new QVBoxLayout;
    headerHolder_->setContentsMargins(0, 0, 0, 0);
    column->addLayout(headerHolder_);
    column->addWidget(buildIndexCard());
    column->addWidget(buildManualCard());
    column->addWidget(buildReportCard());
    column->addWidget(buildGuideView());
    column->addStretch();

    refresh_ = new ModuleRefresh(this, kModuleLabel, [this] { closeGuide(); }, {search_});
    refresh_->setOnReconnected({});
    showGuide();
}

QWidget* HelpPage::buildIndexCard() {
    QVBoxLayout* column = nullptr;
    indexCard_ = card(column);
    search_ = new AppSearchField(
        QStringLiteral("Buscá con tus palabras: \"no imprime\", \"me deben\"..."),
        [this](const QString&) { guarded(this, [this] { showIndex(); }); });
    column->addWidget(search_);
    // Only showIndex() and addRow() fill this layout, and rows() reads the tiles back from it.
    results_ = new QVBoxLayout;
    results_->setContentsMargins(0, 0, 0, 0);
    results_->setSpacing(kRowGap);
    column->addLayout(results_);
    return indexCard_;
}

QWidget* HelpPage::buildManualCard() {
    QVBoxLayout* column = nullptr;
    manualCard_ = explainedCard(column, QStringLiteral("picture_as_pdf"),
                                QStringLiteral("El manual completo en PDF"),
                                QStringLiteral("Para imprimirlo y dejarlo junto a la caja. ") +
                                    QString::number(guides().size()) + QStringLiteral(" guías."));
    saveButton_ = new AppPrimaryButton(QStringLiteral("download"), QStringLiteral("Guardar"),
                                       [this] { guarded(this, [this] { saveManual(); }); });
    column->addWidget(saveButton_, 0, Qt::AlignLeft);
    return manualCard_;
}

QWidget* HelpPage::buildReportCard() {
    QVBoxLayout* column = nullptr;
    reportCard_ = explainedCard(
        column, QStringLiteral("chat"), QStringLiteral("¿No encontraste lo que buscabas?"),
        QStringLiteral("Escribinos. Los reportes llegan directo a quienes hacemos Tavrin, con la "
                       "versión y el equipo ya puestos."));
    auto* buttons = new QWidget;
    auto* flow = new FlowLayout(buttons, 10);
    // Makes one click handler per kind of report. The handler outlives this method, so it captures
    // the kind by value.
    const auto report = [this](ReportKind kind) {
        return [this, kind] {
            guarded(this, [this, kind] { openSupportReport(this, kModuleLabel, kind); });
        };
    };
    problemButton_ = appOutlinedButton(QStringLiteral("Algo no funciona"),
                                       report(ReportKind::problem), QStringLiteral("bug_report"));
    ideaButton_ = appOutlinedButton(QStringLiteral("Tengo una idea"),
                                    report(ReportKind::suggestion), QStringLiteral("lightbulb"));
    flow->addWidget(problemButton_);
    flow->addWidget(ideaButton_);
    column->addWidget(buttons);
    return reportCard_;
}

QWidget* HelpPage::buildGuideView() {
    guideView_ = new QWidget;
    auto* column = columnLayout(guideView_, kGap);
    backButton_ = appTextButton(QStringLiteral("Volver a la lista"), QStringLiteral("arrow_back"));
    connect(backButton_, &QPushButton::clicked, this,
            [this] { guarded(this, [this] { closeGuide(); }); });
    column->addWidget(backButton_, 0, Qt::AlignLeft);
    // card() sets `blocks_` through its reference parameter; only after that can the spacing be
    // widened from the card's 12 to 14.
    auto* box = card(blocks_);
    blocks_->setSpacing(kBlockGap);
    column->addWidget(box);
    return guideView_;
}

// Keeps a copy of the guide, since the header and blocks are drawn from `opened_` later. Opening
// does not rebuild the index, so the tile whose click led here is not deleted while its signal is
// still being handled.
void HelpPage::openGuide(const Guide& guide) {
    opened_ = guide;
    showGuide();
}

// The search text is left alone, so going back shows the same results the guide was opened from.
void HelpPage::closeGuide() {
    opened_.reset();
    showGuide();
}

void HelpPage::showHeader() {
    clearLayout(headerHolder_);
    if (opened_)
        headerHolder_->addWidget(
            new AppPageHeader(helpIconName(opened_->icon), opened_->title, opened_->summary));
    else
        headerHolder_->addWidget(new AppPageHeader(
            kHelpIcon, QStringLiteral("Ayuda"),
            QStringLiteral(
                "Cómo se hace cada cosa. Está acá adentro, así que funciona sin internet.")));
}

// Can be called in either state and as often as needed: header and blocks are cleared and rebuilt
// each time, so nothing of the previous guide remains.
void HelpPage::showGuide() {
    showHeader();
    const bool open = opened_.has_value();
    indexCard_->setVisible(!open);
    manualCard_->setVisible(!open);
    reportCard_->setVisible(!open);
    guideView_->setVisible(open);
    clearLayout(blocks_);
    if (open) {
        // Added before the blocks, so that the notice stands at the top of the guide.
        if (opened_->id == kFirstDayGuide)
            addFirstDayNotice();
        for (const Block& block : opened_->blocks)
            blocks_->addWidget(helpBlockView(block));
    } else {
        showIndex();
    }
}

void HelpPage::addFirstDayNotice() {
    // Stays false when the read throws, and the notice is then left out.
    bool applies = false;
    try {
        applies = IsvRateNotice::appliesToMonth(Clock::today());
    } catch (const std::exception& error) {
        // A hint on top of the guide: a failed read leaves the guide as it is.
        qWarning("Help: the ISV notice could not be read: %s", error.what());
    }
    if (applies)
        blocks_->addWidget(new IsvRateNoticeBox([this] {
            // Calling an empty std::function throws, so a page built without a way to navigate
            // ignores the click.
            if (goTo_)
                goTo_(IsvRateNotice::settingsModule());
        }));
}

void HelpPage::showIndex() {
    clearLayout(results_);
    // Both pointed at widgets that the clearing has just discarded. They are reset before any
    // return, so that each is null unless this run creates its widget.
    count_ = nullptr;
    noMatches_ = nullptr;
    const QList<Guide> found = searchGuides(search_->text());
    if (found.isEmpty()) {
        noMatches_ = new AppEmptyState(
            QStringLiteral("search_off"), QStringLiteral("Nada con esas palabras"),
            QStringLiteral("Probá con menos palabras, o escribinos por WhatsApp y lo resolvemos."));
        results_->addWidget(noMatches_);
        return;
    }
    // A search of spaces alone counts as no search: it falls through to the full index by
    // category, without a result count.
    if (!search_->text().trimmed().isEmpty()) {
        count_ = new AppLabel(QString::number(found.size()) + QStringLiteral(" resultado(s)"),
                              {12.5, 600, AppColorRole::muted});
        results_->addWidget(count_);
        for (const Guide& guide : found)
            addRow(guide);
        return;
    }
    for (const auto& [category, inCategory] : guidesByCategory()) {
        auto* heading = new AppLabel(categoryHeading(category), {14, 800, AppColorRole::accent});
        // The first heading finds an empty layout and gets no top margin. If its category has 3
        // guides, the next heading finds 4 widgets and gets 8 pixels to set it apart.
        heading->setContentsMargins(0, results_->count() > 0 ? 8 : 0, 0, 0);
        results_->addWidget(heading);
        for (const Guide& guide : inCategory)
            addRow(guide);
    }
}

void HelpPage::addRow(const Guide& guide) {
    auto* row = new AppOptionTile(helpIconName(guide.icon), guide.title, guide.summary,
                                  AppColorRole::accent);
    // The guide's id makes a tile identifiable without relying on its title.
    row->setObjectName(guide.id);
    // The guide is captured by value: `guide` refers to an entry of a list that is gone once
    // showIndex() returns, long before a click.
    connect(row, &QAbstractButton::clicked, this,
            [this, guide] { guarded(this, [this, &guide] { openGuide(guide); }); });
    results_->addWidget(row);
}

// Read from the layout, so it gives the tiles in the order shown. Headings, the count and the
// empty state fail the cast and are skipped, as is an item without a widget, for which the cast
// gets null.
QList<AppOptionTile*> HelpPage::rows() const {
    QList<AppOptionTile*> shown;
    for (int i = 0; i < results_->count(); ++i)
        if (auto* row = qobject_cast<AppOptionTile*>(results_->itemAt(i)->widget()))
            shown.append(row);
    return shown;
}

// The button is marked busy before the job starts and released first thing in the callback, so
// that it comes back after a failure as well as after a success.
void HelpPage::saveManual() {
    saveButton_->setBusy(true);
    runInBackground<Saved>(this, saveOnWorker, [this](Saved saved) {
        saveButton_->setBusy(false);
        if (!saved.error.isEmpty()) {
            AppToast::warning(this, QStringLiteral("No se pudo guardar el manual: ") + saved.error);
            return;
        }
        AppToast::success(this, QStringLiteral("Manual guardado. Abriéndolo..."));
        // Opens the path the worker returned, which is filled only when saving succeeded; the
        // failure branch has already returned.
        HelpPdf::instance().open(saved.path);
    });
}
