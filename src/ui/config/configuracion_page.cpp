/*
 * Holds one working draft of all settings and the cards that edit it, and shows those cards by
 * section or as a general overview. An edit in one card replaces the page's draft and is passed to
 * the other cards, and save checks the draft for gaps before writing it. The cards are created
 * once and moved between a hidden shelf and a freshly built content widget whenever the section or
 * the width calls for another arrangement. If loading fails, an error panel takes the place of the
 * cards and saving stays off until a retry succeeds.
 */
#include "ui/config/configuracion_page.h"

#include "db/error_sentence.h"
#include "ui/config/acerca_card.h"
#include "ui/config/actualizaciones_card.h"
#include "ui/config/balanza_card.h"
#include "ui/config/bandeja_card.h"
#include "ui/config/copias_card.h"
#include "ui/config/datos_card.h"
#include "ui/config/documento_card.h"
#include "ui/config/fidelidad_card.h"
#include "ui/config/horario_card.h"
#include "ui/config/impresora_card.h"
#include "ui/config/lan_card.h"
#include "ui/config/lector_card.h"
#include "ui/config/modulos_card.h"
#include "ui/config/notas_card.h"
#include "ui/config/pantalla_cliente_card.h"
#include "ui/config/pos_card.h"
#include "ui/config/precios_card.h"
#include "ui/config/product_defaults_card.h"
#include "ui/config/propina_card.h"
#include "ui/config/que_se_imprime_card.h"
#include "ui/config/rubro_card.h"
#include "ui/config/sar_card.h"
#include "ui/config/sar_gaps_dialog.h"
#include "ui/config/seguridad_card.h"
#include "ui/config/settings_nav.h"
#include "ui/config/settings_store.h"
#include "ui/invoice_designer/invoice_designer_page.h"
#include "ui/invoice_designer/ticket_designer_page.h"
#include "ui/shared/actions/guarded.h"
#include "ui/shared/buttons/app_primary_button.h"
#include "ui/shared/feedback/app_toast.h"
#include "ui/shared/layout/app_divider.h"
#include "ui/shared/layout/app_page_header.h"
#include "ui/shared/layout/app_scroller.h"
#include "ui/shared/layout/box_layouts.h"
#include "ui/shared/layout/page_stack.h"
#include "ui/shared/text/app_label.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

constexpr int kContentPadding = 24;
// On a phone every pixel of width goes to the cards.
constexpr int kCompactContentPadding = 12;
constexpr int kColumnGap = 20;
constexpr int kCardGap = 16;
// These cap the width of the cards in a single section; the overview has no cap.
constexpr int kNarrowSection = 680;
constexpr int kWideSection = 1000;

// Sections whose cards may grow to 1000 pixels instead of 680; arrange uses this for single
// sections.
bool isWideSection(SettingsSection section) {
    return section == SettingsSection::sar || section == SettingsSection::facturas ||
           section == SettingsSection::dispositivos;
}

}  // namespace

ConfiguracionPage::ConfiguracionPage(CloseToTray closeToTray, QWidget* parent)
    : QWidget(parent), body_(new QStackedWidget), shelf_(new QWidget(this)) {
    // The shelf is the hidden parent of cards that are not on screen, which keeps them alive and
    // owned by the page.
    shelf_->hide();

    auto* rubro = new RubroCard(draft_);
    auto* modulos = new ModulosCard(draft_);
    auto* documento = new DocumentoCard(draft_);
    addCard(new DatosCard(draft_), SettingsSection::datos, Overview::left);
    addCard(rubro, SettingsSection::rubro);
    addCard(modulos, SettingsSection::rubro);
    addCard(new PreciosCard(draft_), SettingsSection::precios, Overview::left);
    addCard(new ProductDefaultsCard(draft_), SettingsSection::productos);
    addCard(new FidelidadCard(draft_), SettingsSection::fidelidad, Overview::left);
    addCard(new SarCard(draft_), SettingsSection::sar, Overview::right);
    addCard(documento, SettingsSection::facturas);
    addCard(new QueSeImprimeCard(draft_), SettingsSection::facturas);
    addCard(new NotasCard(draft_), SettingsSection::facturas);
    // The printer card can store the whole draft by itself. It gets false if the save was refused
    // or failed, and no success toast is shown.
    impresora_ = new ImpresoraCard(draft_, [this] { return save(false); });
    addCard(impresora_, SettingsSection::dispositivos, Overview::right);
    addCard(new BalanzaCard(draft_), SettingsSection::dispositivos, Overview::right);
    addCard(new LectorCard(draft_), SettingsSection::dispositivos);
    addCard(new PantallaClienteCard(draft_), SettingsSection::dispositivos);
    addCard(new PosCard(draft_), SettingsSection::puntoDeVenta, Overview::left);
    addCard(new HorarioCard(draft_), SettingsSection::puntoDeVenta);
    addCard(new PropinaCard(draft_), SettingsSection::puntoDeVenta);
    addCard(new BandejaCard(draft_, std::move(closeToTray)), SettingsSection::puntoDeVenta);
    addCard(new CopiasCard(draft_), SettingsSection::copias, Overview::right);
    addCard(new SeguridadCard(draft_), SettingsSection::seguridad, Overview::right);
    addCard(new LanCard(draft_), SettingsSection::cajas);
    addCard(new AcercaCard(draft_), SettingsSection::acercaDe);
    addCard(new ActualizacionesCard(draft_), SettingsSection::acercaDe);
    // Choosing a business type can change the modules, so the modules card reads its values again.
    connect(rubro, &RubroCard::modulesChanged, modulos, &SettingsCard::refresh);
    connect(documento, &DocumentoCard::designerRequested, this,
            &ConfiguracionPage::openInvoiceDesigner);
    connect(documento, &DocumentoCard::ticketDesignerRequested, this,
            &ConfiguracionPage::openTicketDesigner);

    // Built from the placed cards, so a section appears here once for each of its cards: rubro is
    // listed twice, facturas three times.
    QList<SettingsSection> shown{SettingsSection::general};
    for (const Placement& placement : cards_)
        shown.append(placement.section);
    nav_ = new SettingsNav(shown);
    connect(nav_, &SettingsNav::chosen, this, &ConfiguracionPage::showSection);
    // The empty widget is only a placeholder; the first arrange deletes it and puts the real
    // content in.
    scroller_ = new AppScroller(new QWidget, Qt::Vertical);

    auto* main = new QWidget;
    auto* row = rowLayout(main, 0);
    row->addWidget(nav_);
    auto* rule = new AppDivider;
    rule->setFrameShape(QFrame::VLine);
    rule->setFixedWidth(1);
    row->addWidget(rule);
    row->addWidget(scroller_, 1);
    // The order fixes the indexes load uses: 0 is the error panel and 1 the settings.
    body_->addWidget(buildLoadError());
    body_->addWidget(main);

    auto* settings = new QWidget;
    auto* column = columnLayout(settings, 0);
    column->addWidget(buildHeader());
    column->addWidget(new AppDivider);
    column->addWidget(body_, 1);
    pages_ = new PageStack(this, settings);

    // Runs last because load needs the save button, the error label and the body, and showSection
    // needs the navigation and the scroller. The section is arranged even after a failed load, so
    // a successful retry only has to switch the body.
    load();
    showSection(SettingsSection::general);
}

// The cast picks the QWidget overload; without it this function would call itself forever. The
// edited signal carries a whole draft, not a single field, so each card must hold the latest one,
// or its next edit would bring back old values from other cards. That is why the new draft goes to
// all of them at once.
void ConfiguracionPage::addCard(SettingsCard* card, SettingsSection section, Overview column) {
    addCard(static_cast<QWidget*>(card), section, column);
    connect(card, &SettingsCard::edited, this, [this](const SettingsDraft& draft) {
        draft_ = draft;
        for (SettingsCard* each : settingsCards()) {
            each->setDraft(draft_);
            each->draftChanged();
        }
    });
}

void ConfiguracionPage::addCard(QWidget* card, SettingsSection section, Overview column) {
    card->setParent(shelf_);
    cards_.append({card, section, column});
}

// Filters by cast because placements store plain widgets; a widget that is no SettingsCard takes
// no part in draft updates.
QList<SettingsCard*> ConfiguracionPage::settingsCards() const {
    QList<SettingsCard*> cards;
    for (const Placement& placement : cards_) {
        if (auto* card = qobject_cast<SettingsCard*>(placement.card))
            cards.append(card);
    }
    return cards;
}

QWidget* ConfiguracionPage::buildHeader() {
    // With a double click interval of 500 ms, a click 200 ms after a save ended is dropped and one
    // after 600 ms saves again. The timer is invalid until the first save attempt, which lets the
    // first click through.
    saveButton_ =
        new AppPrimaryButton(QStringLiteral("save"), QStringLiteral("Guardar cambios"), [this] {
            // The second click of a double click arrives after the first save ended.
            if (!sinceSave_.isValid() ||
                sinceSave_.elapsed() >= QApplication::doubleClickInterval())
                save();
        });
    auto* header = new AppPageHeader(QStringLiteral("settings"), QStringLiteral("Configuración"),
                                     QStringLiteral("Personaliza el funcionamiento de tu negocio"),
                                     {saveButton_});
    auto* holder = new QWidget;
    auto* line = new QVBoxLayout(holder);
    line->setContentsMargins(20, 14, 20, 14);
    line->addWidget(header);
    return holder;
}

// Its button calls load again, so a retry follows the same path as the first reading.
QWidget* ConfiguracionPage::buildLoadError() {
    auto* panel = new QWidget;
    auto* column = new QVBoxLayout(panel);
    column->setAlignment(Qt::AlignCenter);
    column->setSpacing(14);
    loadError_ = wrappedLabel({}, {14, 500});
    loadError_->setAlignment(Qt::AlignCenter);
    loadError_->setMaximumWidth(520);
    column->addWidget(loadError_, 0, Qt::AlignHCenter);
    column->addWidget(new AppPrimaryButton(QStringLiteral("refresh"), QStringLiteral("Reintentar"),
                                           [this] { load(); }),
                      0, Qt::AlignHCenter);
    return panel;
}

// Used both at construction and by the retry button. The draft is replaced only if reading
// succeeds, and loaded_ then decides whether save may run at all.
void ConfiguracionPage::load() {
    QString failure;
    try {
        draft_ = SettingsStore::load();
        loaded_ = true;
    } catch (...) {
        failure = errorSentence(std::current_exception());
        loaded_ = false;
    }
    if (!loaded_) {
        // Saving now would write defaults over what is stored.
        loadError_->setText(QStringLiteral("No pude leer la configuración: ") + failure);
        body_->setCurrentIndex(0);
        saveButton_->setEnabled(false);
        return;
    }
    // Each card gets the draft first, then refills its fields from it, then reacts to the change;
    // in another order it would show the values from before the load.
    for (SettingsCard* card : settingsCards()) {
        card->setDraft(draft_);
        card->refresh();
        card->draftChanged();
    }
    body_->setCurrentIndex(1);
    saveButton_->setEnabled(true);
}

// Returns true only when the draft was written. It refuses when nothing was loaded, when a save is
// already running or when required data is missing, and in that last case it leads the user to the
// first gap.
bool ConfiguracionPage::save(bool announce) {
    if (!loaded_ || saving_)
        return false;
    const QList<RegimenGap> gaps = SettingsStore::gapsOf(draft_);
    if (!gaps.isEmpty()) {
        showGaps(gaps);
        return false;
    }
    // The flag stops a second save from starting inside the first, also when it is called by the
    // printer card, which doesn't depend on the button.
    saving_ = true;
    saveButton_->setEnabled(false);
    const bool saved = guarded(
        this, [this] { SettingsStore::save(draft_); }, QStringLiteral("No se pudo guardar: "));
    saving_ = false;
    saveButton_->setEnabled(true);
    // Started after a failure too, so the second click of a double click doesn't repeat the failed
    // save.
    sinceSave_.start();
    if (!saved)
        return false;
    // The edited marks of both next numbers are cleared only after a successful write, so a failed
    // save keeps them for the next try. The cards get the cleared draft before saved() runs, or a
    // later edit would send the old marks back.
    draft_.invoice.nextEdited = false;
    draft_.creditNote.nextEdited = false;
    for (SettingsCard* card : settingsCards()) {
        card->setDraft(draft_);
        card->saved();
    }
    if (announce)
        AppToast::success(this, QStringLiteral("Los cambios ya están aplicados"),
                          QStringLiteral("Configuración guardada"));
    return true;
}

// Lists all the gaps in one dialog but moves only to the first, once the dialog has closed. Needs
// a non-empty list, which save ensures.
void ConfiguracionPage::showGaps(const QList<RegimenGap>& gaps) {
    QStringList phrases;
    for (const RegimenGap& gap : gaps)
        phrases << gap.text;
    SarGapsDialog dialog(this, phrases);
    dialog.run();
    goToField(gaps.first().field);
}

// Finds the card that edits the field by asking each one for its line edit. If no card has it,
// nothing moves.
void ConfiguracionPage::goToField(RegimenField field) {
    const auto value = [field](const SettingsDraft& draft) -> const QString& {
        return SettingsStore::valueOf(draft, field);
    };
    for (const Placement& placement : cards_) {
        auto* card = qobject_cast<SettingsCard*>(placement.card);
        QLineEdit* edit = card ? card->editOf(value) : nullptr;
        if (!edit)
            continue;
        // The section changes only when the card is not on screen, so a gap in a card of the
        // overview is shown there without leaving it.
        if (!visibleCards().contains(card))
            showSection(placement.section);
        // A section just arranged has no final positions yet. Activating the layout computes them
        // now, or the scroller would aim at stale coordinates.
        if (QWidget* content = scroller_->widget(); content && content->layout())
            content->layout()->activate();
        scroller_->ensureWidgetVisible(edit);
        edit->setFocus(Qt::OtherFocusReason);
        return;
    }
}

// The section must be set before arrange, which reads it to choose the cards and their width.
void ConfiguracionPage::showSection(SettingsSection section) {
    section_ = section;
    nav_->setSelected(section);
    arrange();
}

QList<QWidget*> ConfiguracionPage::cardsWhere(
    const std::function<bool(const Placement&)>& wanted) const {
    QList<QWidget*> cards;
    for (const Placement& placement : cards_) {
        if (wanted(placement))
            cards.append(placement.card);
    }
    return cards;
}

QList<QWidget*> ConfiguracionPage::cardsOf(SettingsSection section) const {
    return cardsWhere(
        [section](const Placement& placement) { return placement.section == section; });
}

QList<QWidget*> ConfiguracionPage::overviewColumn(Overview side) const {
    return cardsWhere([side](const Placement& placement) { return placement.column == side; });
}

// No card is placed in the general section itself, so its contents come from the overview sides,
// left first. This is also the order they take when they are stacked in one column.
QList<QWidget*> ConfiguracionPage::visibleCards() const {
    if (section_ != SettingsSection::general)
        return cardsOf(section_);
    return overviewColumn(Overview::left) + overviewColumn(Overview::right);
}

bool ConfiguracionPage::compactNav() const {
    return width() < kCompactNavBelow;
}

int ConfiguracionPage::contentPadding() const {
    return compactNav() ? kCompactContentPadding : kContentPadding;
}

// Computed from the page's width rather than the scroller's, so it is right before the layout has
// run. The 1 is the dividing line: besides the navigation, 49 pixels are taken with full padding
// and 25 with compact padding.
int ConfiguracionPage::contentWidth() const {
    const int nav = compactNav() ? SettingsNav::kCompactWidth : SettingsNav::kFullWidth;
    return width() - nav - 1 - 2 * contentPadding();
}

// Adding a card to the layout moves it from the shelf to the new holder. Changing the parent hides
// a widget, so each card has to be shown again. The final stretch keeps the cards at the top.
QWidget* ConfiguracionPage::column(const QList<QWidget*>& cards) {
    auto* holder = new QWidget;
    auto* list = columnLayout(holder, kCardGap);
    for (QWidget* card : cards) {
        list->addWidget(card);
        card->show();
    }
    list->addStretch(1);
    return holder;
}

// Rebuilds the content in a fixed order: cards to the shelf, new columns, old content deleted.
// Whatever is still inside the old content at the end is destroyed with it.
void ConfiguracionPage::arrange() {
    // The cards outlive every arrangement: they wait on the shelf meanwhile.
    for (const Placement& placement : cards_)
        placement.card->setParent(shelf_);
    for (SettingsCard* card : settingsCards())
        card->setNarrow(compactNav());
    // The column count and padding used here are remembered so that adaptToWidth can tell whether
    // a new width needs another arrangement.
    twoColumns_ = contentWidth() > kTwoColumnsAbove;
    auto* content = new QWidget;
    auto* row = new QHBoxLayout(content);
    const int padding = contentPadding();
    arrangedPadding_ = padding;
    row->setContentsMargins(padding, padding, padding, padding);
    row->setSpacing(kColumnGap);
    if (section_ == SettingsSection::general && twoColumns_) {
        row->addWidget(column(overviewColumn(Overview::left)), 1, Qt::AlignTop);
        row->addWidget(column(overviewColumn(Overview::right)), 1, Qt::AlignTop);
    } else {
        QWidget* cards = column(visibleCards());
        if (section_ != SettingsSection::general)
            cards->setMaximumWidth(isWideSection(section_) ? kWideSection : kNarrowSection);
        row->addWidget(cards, 1, Qt::AlignTop);
    }
    // By now the old content holds only empty holders, since its cards went to the shelf and then
    // to the new columns. Taking it out first gives this code the ownership, and so the duty to
    // delete it.
    delete scroller_->takeWidget();
    scroller_->setWidget(content);
}

void ConfiguracionPage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    adaptToWidth();
}

// Called on every resize, so it rebuilds only when the result would differ. Crossing the compact
// limit changes the padding between 24 and 12, which forces arrange and with it the cards' narrow
// state. The number of columns matters only in the overview.
void ConfiguracionPage::adaptToWidth() {
    if (compactNav() != nav_->isCompact())
        nav_->setCompact(compactNav());
    const bool columnsChanged =
        section_ == SettingsSection::general && (contentWidth() > kTwoColumnsAbove) != twoColumns_;
    if (columnsChanged || contentPadding() != arrangedPadding_)
        arrange();
}

// The designer page receives the way back as a callback, so it needs no knowledge of this page or
// its stack.
void ConfiguracionPage::openInvoiceDesigner() {
    push(new InvoiceDesignerPage([this] { pop(); }));
}

void ConfiguracionPage::openTicketDesigner() {
    push(new TicketDesignerPage([this] {
        pop();
        // The designer may have stored another paper width.
        impresora_->reloadStoredWidth();
    }));
}

QWidget* ConfiguracionPage::pushedPage() const {
    return pages_->pushed();
}

void ConfiguracionPage::push(QWidget* page) {
    pages_->push(page);
}

void ConfiguracionPage::pop() {
    pages_->pop();
}
