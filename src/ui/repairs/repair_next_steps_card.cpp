/*
 * Builds a card of action buttons from a repair's status and diagnosis, and hands each click to a
 * callback given by the owner. The status decides which buttons exist, through nextStatus() for
 * the advance button. The card changes nothing in the repair and does not update itself, so a
 * changed repair needs a new card.
 */
#include "ui/repairs/repair_next_steps_card.h"

#include "ui/shared/buttons/app_outlined_button.h"
#include "ui/shared/buttons/app_primary_button.h"
#include "ui/shared/buttons/app_text_button.h"
#include "ui/shared/layout/app_card_title.h"
#include "ui/shared/layout/app_divider.h"
#include "ui/shared/layout/box_layouts.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int kPadding = 18;

}  // namespace

RepairNextStepsCard::RepairNextStepsCard(const Repair& repair, bool canNotify,
                                         const Actions& actions, QWidget* parent)
    : AppBox(parent) {
    setObjectName(QStringLiteral("Qué sigue"));
    auto* column = columnLayout(this, 10, kPadding);
    column->addWidget(new AppCardTitle(QStringLiteral("bolt"), QStringLiteral("Qué sigue")));

    // The primary style marks the diagnosis as the thing to do while there is none; a diagnosis of
    // spaces counts as none. Once written, the same action steps back to an outlined button.
    if (repair.diagnosis.trimmed().isEmpty())
        diagnose_ = new AppPrimaryButton(QStringLiteral("search"),
                                         QStringLiteral("Anotar el diagnóstico"), actions.diagnose);
    else
        diagnose_ = appOutlinedButton(QStringLiteral("Cambiar el diagnóstico"), actions.diagnose,
                                      QStringLiteral("edit"));
    column->addWidget(diagnose_);

    // A "received" repair gets a button labelled with the "repairing" label, and its click passes
    // that target status, not the present one. Callback and status are captured by value because
    // `actions` and `next` are gone by the time of the click. An empty `advance` would throw when
    // clicked, so it must be set.
    if (const std::optional<QString> next = nextStatus(repair.status)) {
        advance_ = appOutlinedButton(
            QStringLiteral("Pasar a ") + Repair::label(*next).toLower(),
            [advance = actions.advance, status = *next] { advance(status); },
            QStringLiteral("arrow_forward"), AppColorRole::accent);
        column->addWidget(advance_);
    }
    if (repair.status == Repair::kReady && canNotify) {
        notify_ = appOutlinedButton(QStringLiteral("Avisarle que está listo"), actions.notify,
                                    QStringLiteral("whatsapp"), AppColorRole::success);
        column->addWidget(notify_);
    }
    reprint_ = appOutlinedButton(QStringLiteral("Reimprimir el comprobante"), actions.reprint,
                                 QStringLiteral("print"));
    column->addWidget(reprint_);
    // Offered at every status, so delivery does not wait for "ready".
    deliver_ = new AppPrimaryButton(QStringLiteral("local_shipping"),
                                    QStringLiteral("Entregar y facturar"), actions.deliver,
                                    AppColorRole::teal);
    column->addWidget(deliver_);

    column->addWidget(new AppDivider);
    auto* closing = new QHBoxLayout;
    closing->setSpacing(8);
    // Created without an action; the connections below add it, since both buttons share one
    // callback and differ only in the status they pass.
    unrepaired_ = appTextButton(QStringLiteral("Sin arreglo"), {}, AppColorRole::danger);
    unclaimed_ = appTextButton(QStringLiteral("No reclamado"), {}, AppColorRole::muted);
    // `close` is copied, as it has to outlive the constructor, and must not be empty, because the
    // click calls it unchecked.
    connect(unrepaired_, &QPushButton::clicked, this,
            [close = actions.close] { close(Repair::kUnrepaired); });
    connect(unclaimed_, &QPushButton::clicked, this,
            [close = actions.close] { close(Repair::kUnclaimed); });
    closing->addWidget(unrepaired_, 1);
    closing->addWidget(unclaimed_, 1);
    column->addLayout(closing);
}

// Two statuses lead to "repairing", so work can start without passing through "diagnosed", which
// this function never returns. "ready" has no successor here because leaving it is the job of the
// deliver and closing buttons.
std::optional<QString> RepairNextStepsCard::nextStatus(const QString& status) {
    if (status == Repair::kReceived || status == Repair::kDiagnosed)
        return Repair::kRepairing;
    if (status == Repair::kRepairing)
        return Repair::kReady;
    return std::nullopt;
}
