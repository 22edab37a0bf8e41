/*
 * Arranges a form and the recent documents in one scrolled column and switches them between
 * stacked and side by side as the width changes. Bars and the header go into the column in the
 * order they are added, so a page adds them before calling addColumns. Each resize runs arrange,
 * which compares the room with the threshold and uses the layout's own direction as its memory of
 * the current state.
 */
#include "ui/shared/pages/document_page.h"

#include "ui/shared/actions/guarded.h"
#include "ui/shared/actions/module_refresh.h"
#include "ui/shared/buttons/app_outlined_button.h"
#include "ui/shared/feedback/app_busy_bar.h"
#include "ui/shared/layout/app_page_header.h"
#include "ui/shared/layout/scrolling_column.h"

#include <QBoxLayout>
#include <QProgressBar>
#include <QPushButton>

namespace {

constexpr int kMargin = 24;
constexpr int kFormShare = 3;
constexpr int kRecentShare = 2;

}  // namespace

DocumentPage::DocumentPage(int gap, bool roomInsideMargins, QWidget* parent)
    : QWidget(parent), gap_(gap), roomInsideMargins_(roomInsideMargins) {
    column_ = scrollingColumn(this, kMargin, gap_);
    auto* columns = new QWidget;
    // Not yet in the scrolled column: addColumns puts it there, below what was added before.
    // Starting top to bottom agrees with twoColumns() being false.
    columns_ = new QBoxLayout(QBoxLayout::TopToBottom, columns);
    columns_->setContentsMargins(0, 0, 0, 0);
    columns_->setSpacing(gap_);
}

QProgressBar* DocumentPage::addBusyBar(const DatabaseTaskLine& line) {
    QProgressBar* bar = appBusyBar(line);
    column_->addWidget(bar, 0, Qt::AlignHCenter);
    if (!busyBar_)
        busyBar_ = bar;
    return bar;
}

// The first reload runs before this returns, so the widgets it fills must already exist.
void DocumentPage::followModule(const QString& label, const std::function<void()>& reload) {
    new ModuleRefresh(this, label, reload);
    reload();
}

QPushButton* DocumentPage::outlinedAddProducts(std::function<void()> add) {
    return appOutlinedButton(
        QStringLiteral("Agregar productos"), [this, add] { guarded(this, add); },
        QStringLiteral("add_shopping_cart"));
}

void DocumentPage::addHeader(const QString& icon, const QString& title, const QString& subtitle,
                             QPushButton* add) {
    add->setObjectName(QStringLiteral("addProducts"));
    column_->addWidget(new AppPageHeader(icon, title, subtitle, {add}));
}

void DocumentPage::addColumns(QWidget* form, QWidget* recent) {
    // The order matters: arrange gives the form's share to index 0 and the other to index 1.
    // setStretch reaches only items already present, so call this before the page is first resized
    // wide.
    columns_->addWidget(form, 0, Qt::AlignTop);
    columns_->addWidget(recent, 0, Qt::AlignTop);
    column_->addWidget(columns_->parentWidget());
    column_->addStretch();
}

bool DocumentPage::twoColumns() const {
    return columns_->direction() == QBoxLayout::LeftToRight;
}

void DocumentPage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    arrange();
}

void DocumentPage::arrange() {
    // At a width of 1080, less 48 of margins, the room is 1032 and the page stays stacked;
    // counting the full width, it goes to two columns. Exactly 1040 is still stacked.
    const int room = roomInsideMargins_ ? width() - 2 * kMargin : width();
    const bool wide = room > kTwoColumnsAbove;
    if (wide == twoColumns())
        return;
    columns_->setDirection(wide ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    // Side by side, the spare width is shared 3 to 2. Stacked, both go back to 0, as the same
    // factors would then share out height.
    columns_->setStretch(0, wide ? kFormShare : 0);
    columns_->setStretch(1, wide ? kRecentShare : 0);
}
