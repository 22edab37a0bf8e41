/*
 * Builds the frame of a page that lists named things and carries its changes through to a reload.
 * The constructor lays the header and a closing stretch, addToColumn and addContent fill the space
 * between them, and start comes last because it begins the first read. A change that went through
 * calls load again, so the page shows what is stored. The dialog helpers check that the page
 * outlived the dialog before they report an answer.
 */
#include "ui/shared/pages/named_list_page.h"

#include "ui/shared/actions/list_change.h"
#include "ui/shared/buttons/app_primary_button.h"
#include "ui/shared/dialogs/confirm_dialogs.h"
#include "ui/shared/dialogs/list_name_dialog.h"
#include "ui/shared/feedback/app_toast.h"
#include "ui/shared/layout/app_card_grid.h"
#include "ui/shared/layout/app_column.h"
#include "ui/shared/layout/app_page_header.h"
#include "ui/shared/layout/scrolling_column.h"

#include <QPointer>
#include <QVBoxLayout>

namespace {

constexpr int kMargin = 24;
constexpr int kGap = 16;
constexpr int kTilesInOneRowAbove = 820;

}  // namespace

NamedListPage::NamedListPage(const Header& header, std::function<void()> add, QWidget* parent)
    : ModulePage(header.moduleLabel, parent) {
    column_ = scrollingColumn(this, kMargin, kGap);

    addButton_ = new AppPrimaryButton(header.addIcon, header.addText,
                                      [this, add = std::move(add)] { guarded(this, add); });
    column_->addWidget(new AppPageHeader(header.icon,
                                         header.title.isEmpty() ? header.moduleLabel : header.title,
                                         header.subtitle, {addButton_}, header.ink));
    column_->addStretch();
}

// With only the header and the stretch the column counts 2, so the first widget goes in at index 1
// and the next at 2, which keeps the order of the calls.
void NamedListPage::addToColumn(QWidget* widget) {
    // Above the stretch that keeps the column at the top of the page.
    column_->insertWidget(column_->count() - 1, widget);
}

QVBoxLayout* NamedListPage::addContent(const QList<QWidget*>& widgets) {
    QWidget* content = appColumn(widgets, kGap);
    addToColumn(behindFirstRead(content));
    // appColumn lays its widgets out in a QVBoxLayout.
    return static_cast<QVBoxLayout*>(content->layout());
}

// A virtual call inside a constructor stops at the class being built, so this belongs in the
// constructor of a class that already has its load; from NamedListPage's own it would reach the
// pure one.
void NamedListPage::start(const QList<QLineEdit*>& searches) {
    followModule(searches);
    load();
}

AppCardGrid* NamedListPage::makeTiles(std::function<int(int width, int cards)> perRow) {
    tiles_ = new AppCardGrid(perRow ? std::move(perRow)
                                    : AppCardGrid::allInOneRowAbove(kTilesInOneRowAbove));
    return tiles_;
}

void NamedListPage::change(std::function<void(AppDb&)> apply, const QString& done,
                           NamedListRefusals refusals) {
    runListChange(this, {.apply = std::move(apply),
                         .onDone =
                             [this, done] {
                                 // The reload is asked for before the toast and whether or not
                                 // there is a text to show.
                                 load();
                                 if (!done.isEmpty())
                                     AppToast::success(this, done);
                             },
                         .onTaken = std::move(refusals.taken),
                         .onFailed = std::move(refusals.failed)});
}

// The handler takes a sentence only to fit both members of NamedListRefusals, and drops it.
std::function<void(const QString&)> NamedListPage::saysError(const QString& sentence) {
    return [this, sentence](const QString&) { AppToast::error(this, sentence); };
}

bool NamedListPage::confirmed(const QString& question) {
    // The page can be deleted while the dialog is open; the QPointer then turns null, and callers
    // that get false must not touch the page. A dialog closed without an answer counts as false
    // too.
    const QPointer<NamedListPage> alive(this);
    const std::optional<bool> sure = confirmDialog(this, question);
    return alive && sure.value_or(false);
}

std::optional<QString> NamedListPage::askedName(const ListNameAsk& ask) {
    const QPointer<NamedListPage> alive(this);
    std::optional<QString> name = askListName(this, ask);
    if (!alive)
        return std::nullopt;
    return name;
}
