/*
 * Builds one row of the block list in a single pass, and its look stays as built. A flipped switch
 * only calls `onToggled`; the owner changes its layout and hands DesignerBlockList new blocks, and
 * the list then makes fresh rows, dimmed or not. The list takes the widget returned by `handle()`
 * as the part to drag by.
 */
#include "ui/invoice_designer/designer_block_row.h"

#include "ui/shared/inputs/app_switch_row.h"
#include "ui/shared/text/app_label.h"
#include "ui/shared/text/app_pill.h"
#include "ui/shared/theme/app_icon.h"
#include "ui/shared/theme/app_theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

AppBoxDecoration rowLook(bool shown) {
    return shown
               ? appCard()
               : AppBoxDecoration{AppColorRole::surface, AppInk(AppColorRole::line), 12, 0.4, 0.6};
}

}  // namespace

DesignerBlockRow::DesignerBlockRow(const QString& titleText, const QString& description,
                                   const QString& lockedPill, bool shown,
                                   std::function<void(bool)> onToggled, QWidget* parent)
    : AppBox(parent, rowLook(shown)) {
    setObjectName(titleText);
    auto* handle = new QLabel;
    handle->setPixmap(
        AppIcon::pixmap(QStringLiteral("drag_indicator"), AppTheme::colors().muted, 20));
    handle->setToolTip(QStringLiteral("Arrastrar"));
    handle->setCursor(Qt::OpenHandCursor);
    // `handle_` has no initializer in the class, so it must be set here before the list asks for
    // `handle()`.
    handle_ = handle;
    const AppInk textInk = shown ? AppInk(AppColorRole::text) : AppInk(AppColorRole::muted);
    auto* title = new AppLabel(titleText, {14, 700, textInk});
    title->setMaxLines(1);
    auto* titleRow = new QHBoxLayout;
    titleRow->setSpacing(6);
    titleRow->addWidget(title, 1);
    // The pill text alone decides the lock: a text such as "Obligatorio" gives a pill and a
    // padlock, an empty one gives a switch.
    const bool locked = !lockedPill.isEmpty();
    if (locked)
        titleRow->addWidget(new AppPill(lockedPill, AppColorRole::accent));
    auto* about = wrappedLabel(description, {12, 400, AppColorRole::muted});
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addLayout(titleRow);
    texts->addWidget(about);
    auto* line = new QHBoxLayout(this);
    line->setContentsMargins(10, 8, 12, 8);
    line->addWidget(handle, 0, Qt::AlignVCenter);
    line->addLayout(texts, 1);
    if (locked) {
        auto* lock = new QLabel;
        lock->setPixmap(AppIcon::pixmap(QStringLiteral("lock"), AppTheme::colors().muted, 18));
        line->addWidget(lock, 0, Qt::AlignVCenter);
        // A locked row ends here, so `toggle_` stays null and `onToggled` is dropped unused.
        return;
    }
    toggle_ = new AppSwitch;
    // Set before the connection is made; otherwise building a row could report a toggle the user
    // did not make.
    toggle_->setChecked(shown);
    connect(toggle_, &QAbstractButton::toggled, this,
            [onToggled = std::move(onToggled)](bool on) { onToggled(on); });
    line->addWidget(toggle_, 0, Qt::AlignVCenter);
}
