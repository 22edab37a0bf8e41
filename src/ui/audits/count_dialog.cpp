/*
 * Asks for the counted quantity of one stock line and a note on it, next to what the system holds.
 * `ask` runs the dialog and reads both fields only when it was closed with true, by the save
 * button or by Enter in the quantity field. Nothing is parsed or stored here: the caller gets text
 * and has to deal with an empty or malformed quantity.
 */
#include "ui/audits/count_dialog.h"

#include "core/text_format.h"
#include "ui/shared/inputs/app_input.h"
#include "ui/shared/inputs/figure_font.h"
#include "ui/shared/inputs/focus_on_show.h"
#include "ui/shared/layout/app_box.h"
#include "ui/shared/layout/app_box_decoration.h"
#include "ui/shared/layout/box_layouts.h"
#include "ui/shared/layout/tinted_box.h"
#include "ui/shared/text/app_label.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

constexpr int kWidth = 460;

}  // namespace

CountDialog::CountDialog(QWidget* context, const AuditItem& item)
    : AppDialog(context, QStringLiteral("fact_check"), QStringLiteral("Contar producto"), item.name,
                new QWidget, kWidth) {
    auto* layout = columnLayout(body(), 14);
    layout->addWidget(systemBox(item));

    // A line not counted yet starts empty instead of at 0, since 0 is a valid count.
    quantity_ = new QLineEdit(item.counted ? formatQuantity(*item.counted) : QString());
    quantity_->setObjectName(QStringLiteral("countedQuantity"));
    // Only a hint for on-screen keyboards; it does not stop other characters from being typed.
    quantity_->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    setFigureFont(quantity_, 20);
    layout->addWidget(appInput(quantity_, QStringLiteral("Cantidad contada *"),
                               {.helper = QStringLiteral("Lo que contaste en el estante")}));
    connect(quantity_, &QLineEdit::returnPressed, this, [this] { closeWith(true); });

    note_ = new QLineEdit(item.note);
    note_->setObjectName(QStringLiteral("countNote"));
    layout->addWidget(
        appInput(note_, QStringLiteral("Nota"),
                 {.helper = QStringLiteral("Justifica la diferencia para cuando alguien pregunte"),
                  .hint = QStringLiteral("Ej. 2 malos, 5 caducados, empaque dañado")}));

    setAction(QStringLiteral("Guardar conteo"), QStringLiteral("save"),
              [this] { closeWith(true); });
    focusSelectedOnShow(quantity_);
}

// Builds the read-only row with the system's quantity and unit; the layout made on `box` hands the
// labels over to it as children.
QWidget* CountDialog::systemBox(const AuditItem& item) const {
    auto* box = new AppBox(nullptr, tintedFill(AppColorRole::muted, 0.08, 12));
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(14, 12, 14, 12);
    row->addWidget(
        new AppLabel(QStringLiteral("El sistema dice:"), {13.5, 500, AppColorRole::muted}));
    row->addStretch();
    auto* quantity =
        new AppLabel(formatQuantity(item.systemQty) + QLatin1Char(' ') + item.unit, {16, 700});
    quantity->setObjectName(QStringLiteral("systemQuantity"));
    row->addWidget(quantity);
    return box;
}

std::optional<CountEntry> CountDialog::ask(QWidget* context, const AuditItem& item) {
    CountDialog dialog(context, item);
    if (!dialog.run())
        return std::nullopt;
    // The texts are copied out while the dialog still lives, as it is destroyed on return. Outer
    // spaces go: " 12 " becomes "12".
    return CountEntry{dialog.quantity_->text().trimmed(), dialog.note_->text().trimmed()};
}
