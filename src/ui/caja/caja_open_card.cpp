/*
 * Builds the form that opens the register and passes on what the user does, without storing or
 * opening anything itself. Typed texts leave through openingCashEdited and reasonEdited, and
 * openRequested carries no amount, so the receiver has to work from the texts it was sent before.
 */
#include "ui/caja/caja_open_card.h"

#include "ui/caja/caja_reason_block.h"
#include "ui/shared/buttons/app_primary_button.h"
#include "ui/shared/inputs/app_input.h"
#include "ui/shared/layout/app_card_column.h"
#include "ui/shared/layout/app_card_title.h"
#include "ui/shared/text/app_label.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

constexpr int kFloatWidth = 280;

}  // namespace

CajaOpenCard::CajaOpenCard(const QString& openingCash, const QString& reason, QWidget* parent)
    : AppBox(parent) {
    setObjectName(QStringLiteral("openCard"));
    QVBoxLayout* layout = appCardColumn(this);
    layout->addWidget(new AppCardTitle(QStringLiteral("lock_open"), QStringLiteral("Abrir caja"),
                                       AppColorRole::success));
    auto* line = wrappedLabel(
        QStringLiteral("Declará el efectivo con el que inicia la caja (fondo de cambio)."),
        {13.5, 400, AppColorRole::muted});
    layout->addWidget(line);

    // The text is set before the signal is connected, and textEdited fires for typing only, not
    // for text set by code. Restoring an earlier text is therefore not reported back as an edit.
    float_ = new QLineEdit(openingCash);
    float_->setObjectName(QStringLiteral("openingCash"));
    floatInput_ =
        appMoneyInput(float_, QStringLiteral("Efectivo inicial"), {.suffix = QStringLiteral("L")});
    floatInput_->watch(TypedRule::amount());
    floatInput_->setMaximumWidth(kFloatWidth);
    layout->addWidget(floatInput_);
    connect(float_, &QLineEdit::textEdited, this, &CajaOpenCard::openingCashEdited);

    reason_ = new CajaReasonBlock(true, reason);
    connect(reason_, &CajaReasonBlock::edited, this, &CajaOpenCard::reasonEdited);
    layout->addWidget(reason_);

    open_ = new AppPrimaryButton(
        QStringLiteral("lock_open"), QStringLiteral("Abrir caja"),
        [this] {
            // A float that cannot be read stays in the field with the reason under it.
            if (floatInput_->checkedNumber())
                Q_EMIT openRequested();
        },
        AppColorRole::success);
    auto* buttonRow = new QHBoxLayout;
    buttonRow->addWidget(open_);
    buttonRow->addStretch();
    layout->addLayout(buttonRow);
}

// An empty judgement is passed on as well, so the block also learns when there is no schedule to
// judge by.
void CajaOpenCard::refresh(const std::optional<JuicioDelHorario>& opening) {
    reason_->update(opening);
}

// Only the button is blocked; the fields stay editable while an action runs.
void CajaOpenCard::setBusy(bool busy) {
    open_->setEnabled(!busy);
}
