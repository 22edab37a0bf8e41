/*
 * Builds the parts around a party list and tells how its saves and deletions went. The constructor
 * makes the header, search and count and follows the module, but starts no read; arrange then
 * places those parts with the figures and the list. After a save or a deletion the page reads
 * again through load, so the rows come from storage and not from the edited value.
 */
#include "ui/shared/pages/party_page_frame.h"

#include "ui/shared/buttons/app_primary_button.h"
#include "ui/shared/dialogs/confirm_dialogs.h"
#include "ui/shared/feedback/app_toast.h"
#include "ui/shared/inputs/app_filter_bar.h"
#include "ui/shared/inputs/app_search_field.h"
#include "ui/shared/layout/app_box.h"
#include "ui/shared/layout/app_card_title.h"
#include "ui/shared/layout/app_page_header.h"
#include "ui/shared/layout/box_layouts.h"
#include "ui/shared/layout/scrolling_column.h"
#include "ui/shared/text/app_label.h"

#include <QPointer>
#include <QVBoxLayout>

namespace {

constexpr int kMargin = 24;
constexpr int kGap = 16;

}  // namespace

// The base is built before texts_, so moduleLabel is read before texts is moved from; the body has
// to use texts_.
PartyPageFrame::PartyPageFrame(Texts texts, QWidget* parent)
    : ModulePage(texts.moduleLabel, parent), texts_(std::move(texts)) {
    column_ = scrollingColumn(this, kMargin, kGap);

    addButton_ = new AppPrimaryButton(texts_.addIcon, texts_.addLabel,
                                      [this] { guarded(this, [this] { addNew(); }); });
    column_->addWidget(
        new AppPageHeader(texts_.icon, texts_.moduleLabel, texts_.subtitle, {addButton_}));
    search_ = new AppSearchField(texts_.searchHint, [this](const QString&) { searchEdited(); });
    count_ = new AppLabel(QString(), {13, 400, AppColorRole::muted});
    followModule({search_});
}

// Without a list title the search goes straight into the column, so it shows during the first
// read; with one it sits in the list's card and waits behind the busy bar with the rest. The
// search is added first because the column keeps the order of the calls.
void PartyPageFrame::arrange(const Arrangement& arrangement, QWidget* list) {
    if (arrangement.listTitle.isEmpty())
        column_->addWidget(search_);
    auto* content = new QWidget;
    auto* layout = columnLayout(content, kGap);
    figures_ = new AppCardGrid(arrangement.figuresPerRow);
    layout->addWidget(figures_);
    layout->addWidget(listCard(arrangement, list));
    column_->addWidget(behindFirstRead(content));
    column_->addStretch();
}

QWidget* PartyPageFrame::listCard(const Arrangement& arrangement, QWidget* list) {
    auto* card = new AppBox;
    auto* layout = columnLayout(card, 12, QMargins(20, 18, 20, 18));
    if (arrangement.listTitle.isEmpty()) {
        layout->addWidget(list);
        layout->addWidget(count_);
        return card;
    }
    layout->addWidget(new AppCardTitle(arrangement.listIcon, arrangement.listTitle,
                                       AppColorRole::accent, {count_}));
    layout->addWidget(new AppFilterBar(search_, arrangement.filters));
    layout->addWidget(list);
    return card;
}

// The content has to show here as well, since take does not run on a failure and the page would
// stay behind its busy bar.
void PartyPageFrame::readFailed(const QString& sentence) {
    showContent();
    toastReadFailed(sentence);
}

// The page may go away while the dialog is open. The answer is then false, which keeps
// PartyPage::remove from calling removeConfirmed on a deleted page.
bool PartyPageFrame::confirmRemoval(const QString& name) {
    const QPointer<PartyPageFrame> alive(this);
    const std::optional<bool> sure =
        confirmDialog(this, QStringLiteral("¿Eliminar a \"") + name + QStringLiteral("\"?"));
    return alive && sure.value_or(false);
}

void PartyPageFrame::saved(const QString& name, bool adding) {
    // Both texts open with a space because they are joined straight to the noun; only a new party
    // is named.
    const QString said = adding ? QStringLiteral(" \"") + name + QStringLiteral("\" creado")
                                : QStringLiteral(" actualizado");
    AppToast::success(this, texts_.noun + said);
    load();
}

void PartyPageFrame::removed() {
    AppToast::success(this, texts_.noun + QStringLiteral(" eliminado"));
    load();
}
