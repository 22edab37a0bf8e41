/*
 * Lays out a centred card inside a vertical scroller and keeps its picture and margins in step
 * with the width. The constructor builds the texts and buttons first and then calls place(), which
 * needs the card's layout to exist. Later resizes call place() again when the width crosses the
 * limit, and Enter is turned into a click on the open button.
 */
#include "ui/pos/closed_register_gate.h"

#include "ui/shared/art/caja_cerrada_art.h"
#include "ui/shared/buttons/app_primary_button.h"
#include "ui/shared/buttons/app_text_button.h"
#include "ui/shared/layout/app_box.h"
#include "ui/shared/layout/app_scroller.h"
#include "ui/shared/text/app_label.h"

#include <QKeyEvent>
#include <QPushButton>
#include <QResizeEvent>
#include <QVBoxLayout>

namespace {

constexpr int kArtWide = 200;
constexpr int kArtCompact = 168;

}  // namespace

ClosedRegisterGate::ClosedRegisterGate(std::function<void()> onOpen,
                                       std::function<void()> onRecheck, QWidget* parent)
    : QWidget(parent) {
    auto* page = new QWidget;
    auto* centred = new QVBoxLayout(page);
    centred->setContentsMargins(16, 24, 16, 24);
    auto* card = new AppBox(nullptr, appCard());
    card->setMaximumWidth(440);
    card_ = new QVBoxLayout(card);
    card_->setSpacing(12);
    auto* title = new AppLabel(QStringLiteral("La caja está cerrada"), {22, 800});
    title->setAlignment(Qt::AlignCenter);
    auto* text = new AppLabel(
        QStringLiteral("Para cobrar, primero abrí la caja con el efectivo con el que arrancás el "
                       "turno."),
        {14, 400, AppColorRole::muted});
    text->setAlignment(Qt::AlignCenter);
    text->setWordWrap(true);
    open_ = new AppPrimaryButton(QStringLiteral("lock_open"), QStringLiteral("Abrir caja"),
                                 std::move(onOpen));
    open_->setDefault(true);
    recheck_ = appTextButton(QStringLiteral("Ya la abrieron en otra caja"), QStringLiteral("refresh"));
    connect(recheck_, &QPushButton::clicked, this, std::move(onRecheck));
    card_->addWidget(title);
    card_->addWidget(text);
    card_->addWidget(open_);
    card_->addWidget(recheck_, 0, Qt::AlignCenter);
    // Equal stretches above and below keep the card in the vertical middle when the page is taller
    // than it.
    centred->addStretch(1);
    centred->addWidget(card, 0, Qt::AlignHCenter);
    centred->addStretch(1);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(new AppScroller(page, Qt::Vertical));
    place(false);
}

// Qt gives a default button its Enter behaviour only inside dialogs, so the gate handles the key
// itself. While the button is disabled, Enter goes to the base class like other keys.
void ClosedRegisterGate::keyPressEvent(QKeyEvent* event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && open_->isEnabled()) {
        open_->click();
        return;
    }
    QWidget::keyPressEvent(event);
}

void ClosedRegisterGate::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // A width of 519 is compact and 520 is not. Comparing with the stored state avoids rebuilding
    // the picture on every resize step.
    const bool compact = event->size().width() < kCompactBelow;
    if (compact != compact_ || !art_)
        place(compact);
}

void ClosedRegisterGate::place(bool compact) {
    compact_ = compact;
    // Deleting the old picture also takes it out of the layout, so the new one goes in at index 0,
    // above the title. Pointers obtained earlier from art() are dangling after this.
    delete art_;
    art_ = new CajaCerradaArt(compact ? kArtCompact : kArtWide);
    card_->insertWidget(0, art_, 0, Qt::AlignHCenter);
    const int margin = compact ? 18 : 28;
    card_->setContentsMargins(margin, margin, margin, margin);
}
