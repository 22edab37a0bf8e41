/*
 * Sets the tile and titles in a row and moves the page's actions between the end of that row and a
 * wrapping area below it. A phone change and a resize both pass the answer of wantsColumn() to
 * arrange(), which rebuilds the actions' area only when the arrangement differs. The action
 * widgets outlive a rebuild; their container is what gets replaced.
 */
#include "ui/shared/layout/app_page_header.h"

#include "ui/shared/buttons/app_icon_tile.h"
#include "ui/shared/layout/box_layouts.h"
#include "ui/shared/layout/flow_layout.h"
#include "ui/shared/text/app_label.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {
AppIconTile::Look tileLook(bool compact) {
    return compact ? AppIconTile::Look{44, 23, 15, 0.12} : AppIconTile::Look{52, 27, 15, 0.12};
}
AppTextStyle titleStyle(bool compact) {
    return {compact ? 21.0 : 26.0, 800};
}
// Narrower than this beside the actions, the titles go above them.
constexpr int kTitlesRoom = 300;
constexpr int kRowSpacing = 14;
constexpr int kActionSpacing = 8;
}  // namespace

AppPageHeader::AppPageHeader(const QString& icon, const QString& title, const QString& subtitle,
                             QList<QWidget*> actions, AppInk ink, QWidget* parent)
    : AppResponsiveWidget(parent), actions_(std::move(actions)) {
    auto* column = columnLayout(this, 12);
    row_ = new QHBoxLayout;
    row_->setSpacing(kRowSpacing);
    column->addLayout(row_);

    tile_ = new AppIconTile(icon, ink, tileLook(false), this);
    title_ = new AppLabel(title, titleStyle(false), this);
    QFont spaced = title_->font();
    spaced.setLetterSpacing(QFont::AbsoluteSpacing, -0.5);
    title_->setFont(spaced);
    title_->setMaxLines(2);
    auto* titles = new QVBoxLayout;
    titles->setSpacing(2);
    titles->addWidget(title_);
    if (!subtitle.isEmpty()) {
        subtitle_ = everyLineLabel(subtitle, {13.5, 400, AppColorRole::muted}, this);
        titles->addWidget(subtitle_);
    }
    row_->addWidget(tile_, 0, Qt::AlignVCenter);
    row_->addLayout(titles, 1);
    // Starts in the wide arrangement, before the real width is known; later resizes correct it.
    arrange(false);
}

// The argument alone does not decide: a window wider than a phone still needs the column when the
// actions are long.
void AppPageHeader::phoneChanged(bool) {
    arrange(wantsColumn());
}

void AppPageHeader::resizeEvent(QResizeEvent* event) {
    // Goes first because it refreshes isPhone(), which wantsColumn() reads.
    AppResponsiveWidget::resizeEvent(event);
    arrange(wantsColumn());
}

bool AppPageHeader::wantsColumn() const {
    if (actions_.isEmpty())
        return false;
    if (isPhone())
        return true;
    // Each counted action adds its hint and one spacing, so two of 100 px make 216. Qt also
    // reports a widget not yet shown as hidden, so only those hidden by an explicit call are left
    // out.
    int actions = 0;
    for (const QWidget* action : actions_)
        if (!(action->isHidden() && action->testAttribute(Qt::WA_WState_ExplicitShowHide)))
            actions += action->sizeHint().width() + kActionSpacing;
    // The actions' own widths, the same in either arrangement, keep the choice steady.
    return width() < tileLook(false).tile + kRowSpacing + kTitlesRoom + kRowSpacing + actions;
}

void AppPageHeader::arrange(bool compact) {
    // Called on every resize: only a change of arrangement does any work.
    if (arranged_ && compact == compact_)
        return;
    // Lets the constructor's call through, when compact_ already equals the requested value.
    arranged_ = true;
    compact_ = compact;
    tile_->setLook(tileLook(compact));
    title_->setTextStyle(titleStyle(compact));
    // Must come before the delete: the area would otherwise destroy the actions as its children.
    for (QWidget* action : std::as_const(actions_))
        action->setParent(this);  // out of the area that goes
    delete actionsArea_;
    actionsArea_ = nullptr;
    if (actions_.isEmpty())
        return;
    actionsArea_ = new QWidget(this);
    QLayout* layout = compact ? static_cast<QLayout*>(new FlowLayout(actionsArea_))
                              : new QHBoxLayout(actionsArea_);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(kActionSpacing);
    for (QWidget* action : std::as_const(actions_))
        layout->addWidget(action);
    if (compact)
        static_cast<QBoxLayout*>(this->layout())->addWidget(actionsArea_);
    else
        row_->addWidget(actionsArea_, 0, Qt::AlignVCenter);
    // A child created while its parent is already visible starts hidden.
    actionsArea_->show();
}
