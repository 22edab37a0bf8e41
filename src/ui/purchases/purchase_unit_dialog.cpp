/*
 * Shows one tappable box per presentation and closes with the index of the one tapped. That index
 * is a position in the list the caller passed, so it has meaning only against that same list.
 */
#include "ui/purchases/purchase_unit_dialog.h"

#include "ui/shared/buttons/app_tappable.h"
#include "ui/shared/dialogs/dialog_answer.h"
#include "ui/shared/layout/app_box.h"
#include "ui/shared/text/app_icon_label.h"
#include "ui/shared/text/app_label.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

constexpr int kWidth = 420;
constexpr int kRadius = 12;

}  // namespace

PurchaseUnitDialog::PurchaseUnitDialog(QWidget* context, const QString& lineName,
                                       const QList<Choice>& choices)
    : AppDialog(context, QStringLiteral("inventory_2"), QStringLiteral("Cómo te llegó"), lineName,
                new QWidget, kWidth) {
    auto* layout = new QVBoxLayout(body());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    for (int index = 0; index < choices.size(); ++index)
        layout->addWidget(option(index, choices.at(index)));
    // The callback is empty because the tap itself is the answer.
    setAction(QStringLiteral("Guardar"), QStringLiteral("save"), {});
}

// Builds the box of one choice and appends it to choices_; the constructor calls this in index
// order, so both lists line up. A marked choice differs only in its accent border and check icon,
// and tapping it closes with its index like the others.
QWidget* PurchaseUnitDialog::option(int index, const Choice& choice) {
    const AppInk border = choice.marked ? AppInk(AppColorRole::accent) : AppInk(AppColorRole::line);
    auto* box = new AppBox(nullptr, {AppColorRole::surface, border, kRadius});
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(14, 10, 14, 10);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(new AppLabel(choice.title, {14, 700}));
    texts->addWidget(new AppLabel(choice.subtitle, {12, 400, AppColorRole::muted}));
    row->addLayout(texts, 1);
    if (choice.marked)
        row->addWidget(new AppIconLabel(QStringLiteral("check_circle"), AppColorRole::accent, 20));
    // The index is captured by value, since the tap comes long after the constructor's loop has
    // ended.
    auto* tappable = new AppTappable([this, index] { closeWith(index); }, box);
    choices_.append(tappable);
    return tappable;
}

std::optional<int> PurchaseUnitDialog::ask(QWidget* context, const QString& lineName,
                                           const QList<Choice>& choices) {
    PurchaseUnitDialog dialog(context, lineName, choices);
    // Index 0 is a real answer, so callers have to test the optional and not the number.
    return answerOf<int>(dialog);
}
