/*
 * Holds what the designers have in common: the frame, the block list and the saving and resetting
 * around a layout that the subclass owns. A subclass builds its preview and panel, passes them to
 * `arrange` and then calls its own `refresh`. From there each control changes the layout first and
 * redraws from it afterwards, so the layout is the one source of what the page shows.
 */
#include "ui/invoice_designer/designer_page.h"

#include "ui/invoice_designer/designer_card.h"
#include "ui/invoice_designer/designer_header.h"
#include "ui/invoice_designer/designer_reset.h"
#include "ui/invoice_designer/designer_split.h"
#include "ui/shared/actions/guarded.h"
#include "ui/shared/buttons/app_primary_button.h"
#include "ui/shared/buttons/app_text_button.h"
#include "ui/shared/feedback/app_toast.h"
#include "ui/shared/inputs/app_switch_row.h"
#include "ui/shared/layout/box_layouts.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QVBoxLayout>

namespace {

const QString kSaveText = QStringLiteral("Guardar diseño");

}  // namespace

// Only keeps the callback; the subclass must call `arrange` itself. `onBack_` is called unchecked,
// so it must not be empty.
DesignerPage::DesignerPage(std::function<void()> onBack, QWidget* parent)
    : QWidget(parent), onBack_(std::move(onBack)) {}

void DesignerPage::arrange(const DesignerHeading& heading, QWidget* preview, QWidget* panel,
                           int panelWidth, int sideBySideFrom, const QList<QWidget*>& actions) {
    auto* top =
        designerHeader(heading.icon, heading.title, heading.subtitle, [this] { onBack_(); });

    auto* resetButton = appTextButton(QStringLiteral("Volver al diseño original"));
    connect(resetButton, &QPushButton::clicked, this, [this] { reset(); });
    saveButton_ = new AppPrimaryButton(QStringLiteral("save"), kSaveText, [this] { save(); });
    // The bottom row must exist before the split: DesignerSplit reports its first arrangement from
    // inside its constructor, and that callback already uses `bottom_`.
    bottom_ = new QHBoxLayout;
    bottom_->addWidget(resetButton);
    bottom_->addStretch(1);
    for (QWidget* action : actions)
        bottom_->addWidget(action);
    bottom_->addWidget(saveButton_);
    auto* split =
        new DesignerSplit(preview, panel, panelWidth, sideBySideFrom, [this](bool sideBySide) {
            bottom_->setDirection(sideBySide ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
        });

    auto* column = columnLayout(this, 12, QMargins(20, 16, 20, 16));
    column->addLayout(top);
    column->addWidget(split, 1);
    column->addLayout(bottom_);
}

QWidget* DesignerPage::previewColumn(QWidget* paper,
                                     const QList<std::pair<QWidget*, Qt::Alignment>>& below) {
    auto* preview = new QWidget;
    auto* column = columnLayout(preview, 14, QMargins(16, 16, 16, 24));
    column->addWidget(paper, 0, Qt::AlignHCenter);
    for (const auto& [widget, alignment] : below)
        column->addWidget(widget, 0, alignment);
    column->addStretch(1);
    return preview;
}

// The switch keeps a reference to `setting`, so the layout must live as long as the page and be
// replaced by assignment, as that leaves its members where they are.
AppSwitchRow* DesignerPage::settingSwitch(const QString& title, const QString& subtitle,
                                          bool& setting) {
    return new AppSwitchRow(title, subtitle, setting, [this, &setting](bool on) {
        setting = on;
        refresh();
    });
}

// A move is followed by `refresh` here, while `toggleBlock` has to refresh by itself.
QWidget* DesignerPage::panel(const QString& blocksNote, const QList<QWidget*>& cards) {
    blocks_ = new DesignerBlockList(
        [this](int from, int to) {
            moveBlock(from, to);
            refresh();
        },
        [this](int block, bool on) { toggleBlock(block, on); });
    auto* panel = new QWidget;
    auto* column = columnLayout(panel, 14);
    column->addWidget(new DesignerCard(blocks_, blocksNote, QStringLiteral("view_agenda"),
                                       QStringLiteral("Qué lleva y en qué orden")));
    for (QWidget* card : cards)
        column->addWidget(card);
    column->addStretch(1);
    return panel;
}

void DesignerPage::saveDesign(const std::function<void()>& store, const QString& savedMessage,
                              const std::function<void()>& afterwards) {
    saving_ = true;
    saveButton_->setEnabled(false);
    saveButton_->setText(QStringLiteral("Guardando..."));
    // Storing may close the page.
    QPointer<DesignerPage> alive(this);
    const bool saved = guarded(this, store, QStringLiteral("No se pudo guardar el diseño: "));
    // If storing destroyed the page, touching any member past this point would use freed memory.
    if (!alive)
        return;
    saving_ = false;
    saveButton_->setEnabled(true);
    saveButton_->setText(kSaveText);
    // Runs after a failed save too; only the toast depends on `saved`.
    if (afterwards)
        afterwards();
    if (saved)
        AppToast::success(this, savedMessage);
}

// Changes only the working layout; nothing is stored until `save`.
void DesignerPage::reset() {
    if (!confirmDesignerReset(this))
        return;
    restoreStandard();
    refresh();
}
