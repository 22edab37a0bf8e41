/*
 * Holds a document being written, with its party, date and lines, and keeps the cards on screen in
 * step with it. Changes to the lines, the date or the saving flag end in redraw(), which shows the
 * state as a whole, while the party lives in its combo box and in partyId_. save() raises the flag
 * and hands over to write(); emptyAfterSave() or saveFailed() lowers it again. Products come in
 * through the picker, which leaves out the codes the document already holds.
 */
#include "ui/shared/pages/document_editor.h"

#include "core/cents_total.h"
#include "core/clock.h"
#include "ui/shared/actions/guarded.h"
#include "ui/shared/buttons/app_outlined_button.h"
#include "ui/shared/buttons/app_primary_button.h"
#include "ui/shared/dialogs/app_pickers.h"
#include "ui/shared/dialogs/picker_product.h"
#include "ui/shared/feedback/app_toast.h"
#include "ui/shared/inputs/app_combo_box.h"
#include "ui/shared/inputs/app_input.h"
#include "ui/shared/layout/app_box.h"
#include "ui/shared/layout/app_card_column.h"
#include "ui/shared/layout/app_card_title.h"
#include "ui/shared/layout/app_total_card.h"
#include "ui/shared/layout/box_layouts.h"
#include "ui/shared/pages/document_lines_card.h"
#include "ui/shared/pages/plain_document.h"
#include "ui/shared/text/app_label.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>

namespace {

// As many products as the picker shows for a search.
constexpr int kPickerRows = 80;

AppLabel* helper(const QString& text) {
    return wrappedLabel(text, {12.5, 400, AppColorRole::muted});
}

}  // namespace

// Both cards must be built before the closing redraw(), which writes to the date button and the
// total card. `partyAction` may be null; the party's input then takes the whole row.
DocumentEditor::DocumentEditor(const Setup& setup, DocumentLinesCard* lines, QWidget* partyAction,
                               int gap, QWidget* parent)
    : QWidget(parent), setup_(setup), jobs_(new DatabaseTaskLine(this)), linesCard_(lines) {
    auto* column = columnLayout(this, gap);
    column->addWidget(buildDataCard(partyAction));
    connect(linesCard_, &DocumentLinesCard::addRequested, this,
            [this] { guarded(this, [this] { addItems(); }); });
    connect(linesCard_, &DocumentLinesCard::removeRequested, this,
            [this](int index) { removeItem(index); });
    column->addWidget(linesCard_);
    column->addWidget(buildTotalCard());
    redraw();
}

QWidget* DocumentEditor::buildDataCard(QWidget* partyAction) {
    auto* card = new AppBox;
    card->setObjectName(setup_.data.name);
    QVBoxLayout* layout = appCardColumn(card);
    layout->addWidget(new AppCardTitle(setup_.data.icon, setup_.data.title));
    partyBox_ = new AppComboBox;
    partyBox_->setObjectName(setup_.party.name);
    // `activated` comes only from a choice by the user, not from setCurrentIndex(), so code that
    // moves the selection must set partyId_ itself. An entry without data, such as the "no party"
    // one, gives an invalid QVariant and so clears the id.
    connect(partyBox_, &QComboBox::activated, this, [this](int index) {
        const QVariant id = partyBox_->itemData(index);
        partyId_ = id.isValid() ? std::optional<qint64>(id.toLongLong()) : std::nullopt;
    });
    QWidget* partyInput = appComboInput(partyBox_, setup_.party.label);
    if (partyAction) {
        auto* partyRow = new QHBoxLayout;
        partyRow->setSpacing(8);
        partyRow->addWidget(partyInput, 1);
        partyRow->addWidget(partyAction, 0, Qt::AlignBottom);
        layout->addLayout(partyRow);
    } else {
        layout->addWidget(partyInput);
    }
    layout->addWidget(helper(setup_.party.helper));

    layout->addWidget(new AppLabel(setup_.date.label, {13, 600}));
    dateButton_ = appOutlinedButton(
        {}, [this] { guarded(this, [this] { pickDate(); }); }, QStringLiteral("event"));
    dateButton_->setObjectName(setup_.date.name);
    layout->addWidget(dateButton_, 0, Qt::AlignLeft);
    layout->addWidget(helper(setup_.date.helper));
    return card;
}

QWidget* DocumentEditor::buildTotalCard() {
    totalCard_ = new AppTotalCard(setup_.total.title, setup_.total.icon,
                                  [this] { guarded(this, [this] { save(); }); });
    totalCard_->setObjectName(setup_.total.name);
    totalLabel()->setObjectName(setup_.total.name + QStringLiteral("Figure"));
    saveButton()->setObjectName(setup_.saveName);
    return totalCard_;
}

// Keeps the chosen party if the new list still has it. Otherwise the first one is taken, or none
// when the setup words a "no party" entry: with 7 chosen and a new list of 3 and 5, the id becomes
// 3 in the first case and empty in the second.
void DocumentEditor::setParties(const QList<std::pair<QString, std::optional<qint64>>>& parties) {
    parties_ = parties;
    const bool listed = std::any_of(parties.cbegin(), parties.cend(), [this](const auto& each) {
        return partyId_ && each.second == partyId_;
    });
    if (!listed) {
        const bool firstStands = setup_.noParty.isEmpty() && !parties.isEmpty();
        partyId_ = firstStands ? parties.first().second : std::nullopt;
    }
    const QSignalBlocker quiet(partyBox_);
    partyBox_->clear();
    if (!setup_.noParty.isEmpty())
        partyBox_->addItem(setup_.noParty);
    for (const auto& [name, id] : parties)
        partyBox_->addItem(name, id ? QVariant(*id) : QVariant());
    // Looked up by id, since the "no party" entry, when there is one, shifts the parties down by
    // one row. Without an id, row 0 is selected.
    const int index = partyId_ ? partyBox_->findData(QVariant(*partyId_)) : 0;
    partyBox_->setCurrentIndex(std::max(index, 0));
}

// Empty when no party is chosen.
QString DocumentEditor::partyName() const {
    for (const auto& [name, id] : parties_)
        if (partyId_ && id == partyId_)
            return name;
    return {};
}

void DocumentEditor::forgetParty() {
    partyId_.reset();
    partyBox_->setCurrentIndex(0);
}

double DocumentEditor::total() const {
    // Each line counts as its row shows it, to the cent, as the saved document does.
    return CentsTotal::of(lines_, [](const DocumentLine& line) { return line.qty * line.unit; });
}

void DocumentEditor::redraw() {
    linesCard_->setItems(lines_);
    totalCard_->show(total(), setup_.saveCaption, lines_.isEmpty(), saving_);
    dateButton_->setText(date_ ? date_->toString(PlainDocument::kDateFormat) : setup_.noDate);
}

AppPrimaryButton* DocumentEditor::saveButton() const {
    return totalCard_->saveButton();
}

AppLabel* DocumentEditor::totalLabel() const {
    return totalCard_->totalLabel();
}

QSet<QString> DocumentEditor::codes() const {
    QSet<QString> codes;
    for (const DocumentLine& line : lines_)
        codes.insert(line.code);
    return codes;
}

void DocumentEditor::appendLines(const QList<DocumentLine>& lines) {
    if (lines.isEmpty())
        return;
    lines_.append(lines);
    redraw();
}

// Ignored while saving, so the lines on screen stay those that were sent to be stored.
void DocumentEditor::removeItem(int index) {
    if (index < 0 || index >= lines_.size() || saving_)
        return;
    lines_.removeAt(index);
    redraw();
}

void DocumentEditor::pickDate() {
    const QDate today = Clock::today();
    // The editor may be destroyed while the picker is open, so `self` is tested before any member
    // is touched.
    const QPointer<DocumentEditor> self(this);
    // The leading `::` reaches the free function, which this method's own name hides. Without a
    // date yet, the picker starts `daysAhead` from today: on 10 March with 30 days, at 9 April.
    const std::optional<QDate> picked = ::pickDate(
        this, date_.value_or(today.addDays(setup_.daysAhead)), today, setup_.latestDate(today));
    if (!self || !picked)
        return;
    date_ = *picked;
    redraw();
}

void DocumentEditor::save() {
    if (lines_.isEmpty() || saving_)
        return;
    // The flag goes up before write(), so that a write failing at once can lower it through
    // saveFailed(); raised afterwards, it would stay up and block further saves. It also makes a
    // second save() return early.
    saving_ = true;
    redraw();
    write();
}

// The chosen party stays for the next document; only the lines and the date are cleared.
void DocumentEditor::emptyAfterSave() {
    lines_.clear();
    date_.reset();
    saving_ = false;
    redraw();
}

// The lines, the date and the party are kept, so the user can save again without retyping.
void DocumentEditor::saveFailed(const QString& sentence) {
    saving_ = false;
    redraw();
    AppToast::error(this, QStringLiteral("No se pudo guardar: ") + sentence);
}

void DocumentEditor::addItems() {
    // Shared between the lookup, which notes the products it shows, and appendPicked(), which
    // needs them once the picker has closed.
    auto shown = std::make_shared<Shown>();
    QSet<QString> held = codes();
    // What the document holds is left out of each answer: ask for that many more.
    const int limit = kPickerRows + static_cast<int>(held.size());
    const QPointer<DocumentEditor> self(this);
    const std::optional<QList<PickedRow>> rows =
        MultiItemPicker::pick(this, rememberingShown(productLookupFromRepository(limit), shown),
                              std::move(held), setup_.picker, setup_.pickedFigure);
    if (self && rows)
        appendPicked(*rows, *shown);
}
