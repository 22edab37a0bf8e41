/*
 * Asks for a late charge in a modal dialog and hands back the two texts, leaving parsing and
 * saving to the caller. The constructor fills a box with the document's figures, adds the amount
 * and reason fields, and wires the action to close with success. The static `ask` builds the
 * dialog on the stack, runs it and reads the fields before it is destroyed.
 */
#include "ui/shared/dialogs/account_charge_dialog.h"

#include "core/money.h"
#include "core/text_format.h"
#include "ui/shared/inputs/app_input.h"
#include "ui/shared/layout/app_figures_box.h"
#include "ui/shared/text/app_label.h"

#include <QLineEdit>
#include <QTimer>
#include <QVBoxLayout>

namespace {

constexpr int kWidth = 480;

// "Mora de 12 días", "Mora de 1 día"; empty when not late.
QString lateReason(qint64 daysLate) {
    // Zero or negative days give an empty text, so the reason field starts blank.
    if (daysLate < 1)
        return {};
    return QStringLiteral("Mora de ") + countOf(daysLate, QStringLiteral("día"));
}

}  // namespace

AccountChargeDialog::AccountChargeDialog(QWidget* context, const Texts& texts,
                                         const Document& document)
    : AppDialog(context, QStringLiteral("gavel"), texts.title, texts.subtitle, new QWidget,
                kWidth) {
    setAccent(AppColorRole::warning);
    setCloseLabel(QStringLiteral("Cancelar"));
    auto* layout = new QVBoxLayout(body());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(14);

    auto* figures = new AppFiguresBox;
    figures->addLine(texts.documentLabel, document.reference);
    // A long name wraps rather than widening the dialog.
    figures->addLine(texts.ownerLabel, document.owner).value->setKeepsEveryLine(true);
    figures->addLine(QStringLiteral("Saldo actual"), Money::format(document.owed));
    if (document.daysLate > 0)
        figures->addLine(QStringLiteral("Atraso"),
                         countOf(document.daysLate, QStringLiteral("día")), AppColorRole::danger);
    layout->addWidget(figures);

    amount_ = new QLineEdit;
    amount_->setObjectName(QStringLiteral("chargeAmount"));
    layout->addWidget(appMoneyInput(amount_, QStringLiteral("Monto del recargo *"),
                                    {.prefix = QStringLiteral("L ")}));
    reason_ = new QLineEdit(lateReason(document.daysLate));
    layout->addWidget(appInput(reason_, QStringLiteral("Motivo"), {.hint = texts.reasonHint}));

    setAction(texts.action, QStringLiteral("add"), [this] { closeWith(true); });
    // Focus waits for the event loop, since the dialog is not shown yet while its constructor
    // runs; `amount_` as context drops the call if the field is gone.
    QTimer::singleShot(0, amount_, [this] { amount_->setFocus(); });
}

std::optional<AccountChargeDialog::Typed> AccountChargeDialog::ask(QWidget* context,
                                                                   const Texts& texts,
                                                                   const Document& document) {
    AccountChargeDialog dialog(context, texts, document);
    if (!dialog.run())
        return std::nullopt;
    // The amount is passed on untrimmed and unchecked, even when empty; only the reason loses its
    // outer spaces.
    return Typed{dialog.amount_->text(), dialog.reason_->text().trimmed()};
}
