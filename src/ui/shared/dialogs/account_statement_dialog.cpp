/*
 * Lays out the statement of a credit document: figures, then payments, then late charges, with an
 * optional widget last. Everything is built once in the constructor from the data passed in, so
 * later changes to that data do not show here. The one call back to the owner is a charge's delete
 * button, which runs the stored callback with that charge; the main action is hidden, leaving only
 * the ways to close.
 */
#include "ui/shared/dialogs/account_statement_dialog.h"

#include "core/money.h"
#include "ui/shared/buttons/app_row_action.h"
#include "ui/shared/layout/app_figures_box.h"
#include "ui/shared/layout/box_layouts.h"
#include "ui/shared/text/app_icon_label.h"
#include "ui/shared/text/app_label.h"
#include "ui/shared/text/app_pill.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

constexpr int kWidth = 620;

// Drops the time of day; an invalid moment gives an empty text, as Qt formats an invalid date.
QString dayOf(const QDateTime& moment) {
    return moment.date().toString(AccountStatementDialog::kDateFormat);
}

QHBoxLayout* lineLayout(QWidget* line) {
    auto* row = rowLayout(line, 10, QMargins(0, 2, 0, 2));
    return row;
}

AppLabel* heading(const QString& text) {
    return new AppLabel(text, {14.5, 700});
}

AppLabel* noneLine(const QString& text) {
    return new AppLabel(text, {13, 400, AppColorRole::muted});
}

// The day over the note, which is cut to one line when it does not fit.
QWidget* dayAndNote(const QDateTime& day, const QString& note) {
    auto* block = new QWidget;
    auto* column = columnLayout(block, 1);
    column->addWidget(new AppLabel(dayOf(day), {13, 600}));
    auto* label = new AppLabel(note, {12.5, 400, AppColorRole::muted});
    // One line at most, with a low minimum width, so a long note gives way to the amount beside it
    // instead of widening the row.
    label->setMaxLines(1);
    label->setMinimumWidth(40);
    column->addWidget(label);
    return block;
}

}  // namespace

AccountStatementDialog::AccountStatementDialog(
    QWidget* context, const AccountStatementTexts& texts, const AccountStatementFigures& figures,
    const QList<AccountPayment>& payments, const QList<AccountCharge>& charges,
    std::function<void(const AccountCharge&)> onRemoveCharge, QWidget* extra)
    : AppDialog(context, texts.icon, texts.title, texts.subtitle, new QWidget, kWidth),
      onRemoveCharge_(std::move(onRemoveCharge)) {
    setCloseLabel(QStringLiteral("Cerrar"));
    setShowAction(false);
    auto* layout = new QVBoxLayout(body());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);
    layout->addWidget(buildFigures(texts, figures));

    layout->addSpacing(6);
    layout->addWidget(heading(texts.payments));
    // The loop below adds nothing for an empty list, so without this line the heading would stand
    // over a blank.
    if (payments.isEmpty())
        layout->addWidget(noneLine(texts.noPayments));
    for (const AccountPayment& payment : payments)
        layout->addWidget(paymentLine(payment));

    layout->addSpacing(6);
    layout->addWidget(heading(QStringLiteral("Recargos")));
    if (charges.isEmpty())
        layout->addWidget(noneLine(QStringLiteral("Sin recargos.")));
    for (const AccountCharge& charge : charges)
        layout->addWidget(chargeLine(charge));

    if (extra) {
        layout->addSpacing(6);
        // Adding the widget to the layout makes it a child of the body, which then owns it.
        layout->addWidget(extra);
    }
}

QWidget* AccountStatementDialog::buildFigures(const AccountStatementTexts& texts,
                                              const AccountStatementFigures& figures) const {
    auto* box = new AppFiguresBox;
    box->addLine(texts.date, dayOf(figures.date));
    box->addLine(QStringLiteral("Fecha máxima de pago"), dayOf(figures.due),
                 figures.overdue ? AppInk(AppColorRole::danger) : AppColorRole::text);
    box->addDivider();
    box->addLine(texts.total, Money::format(figures.money.total));
    if (figures.money.charges > 0)
        box->addLine(QStringLiteral("Recargos"),
                     QStringLiteral("+ ") + Money::format(figures.money.charges),
                     AppColorRole::warning);
    box->addLine(texts.paid, QStringLiteral("− ") + Money::format(figures.money.paid),
                 AppColorRole::teal);
    box->addDivider();
    // The balance is shown as given, not computed from the lines above it, so the caller must pass
    // figures that agree.
    box->addLine(QStringLiteral("Saldo pendiente"), Money::format(figures.money.owed),
                 AppColorRole::text, true);
    return box;
}

QWidget* AccountStatementDialog::paymentLine(const AccountPayment& payment) const {
    auto* line = new QWidget;
    auto* row = lineLayout(line);
    row->addWidget(new AppIconLabel(QStringLiteral("south_east"), AppColorRole::teal, 16));
    // Stretch 1 gives this block the spare width, which pushes the pill and the amount to the
    // right edge.
    row->addWidget(dayAndNote(payment.date, payment.note), 1);
    row->addWidget(new AppPill(payment.method, AppColorRole::accent));
    row->addWidget(new AppLabel(Money::format(payment.amount), {13.5, 700}));
    return line;
}

QWidget* AccountStatementDialog::chargeLine(const AccountCharge& charge) {
    auto* line = new QWidget;
    auto* row = lineLayout(line);
    row->addWidget(new AppIconLabel(QStringLiteral("warning_amber"), AppColorRole::warning, 16));
    row->addWidget(dayAndNote(charge.date, charge.note), 1);
    row->addWidget(new AppLabel(QStringLiteral("+ ") + Money::format(charge.amount),
                                {13.5, 700, AppColorRole::warning}));
    // The charge is captured by value: the reference points into the caller's list, which may be
    // gone by the time of the click. `onRemoveCharge_` must hold a callable, since calling an
    // empty std::function throws.
    row->addWidget(new AppRowAction(QStringLiteral("delete"), QStringLiteral("Quitar recargo"),
                                    AppColorRole::danger,
                                    [this, charge] { onRemoveCharge_(charge); }));
    return line;
}
