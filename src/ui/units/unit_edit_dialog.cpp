/*
 * Collects the name and abbreviation of a unit, new or existing, and hands them back as a value.
 * The static ask() runs the dialog on its own stack and returns a unit only after a save that
 * passed the name check; closing it otherwise gives nullopt. Nothing is stored here, and trimming
 * the texts is left to the caller.
 */
#include "ui/units/unit_edit_dialog.h"

#include "ui/shared/inputs/app_input.h"
#include "ui/shared/layout/app_notice_box.h"

#include <QLineEdit>
#include <QTimer>
#include <QVBoxLayout>

namespace {

constexpr int kWidth = 440;
constexpr int kFieldGap = 12;

}  // namespace

UnitEditDialog::UnitEditDialog(QWidget* context, const std::optional<Unit>& existing)
    : AppDialog(context, QStringLiteral("straighten"),
                existing ? QStringLiteral("Editar unidad") : QStringLiteral("Nueva unidad"),
                QStringLiteral("Ej. Libra (lb), Litro (L), Caja (cja)"), new QWidget, kWidth),
      name_(new QLineEdit(existing ? existing->name : QString())),
      abbr_(new QLineEdit(existing ? existing->abbr : QString())) {
    name_->setObjectName(QStringLiteral("unitName"));
    abbr_->setObjectName(QStringLiteral("unitAbbr"));
    auto* layout = new QVBoxLayout(body());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(kFieldGap);
    nameInput_ = appInput(name_, QStringLiteral("Nombre *"), {.hint = QStringLiteral("Ej. Libra")});
    nameInput_->watchName();
    layout->addWidget(nameInput_);
    layout->addWidget(
        appInput(abbr_, QStringLiteral("Abreviatura"), {.hint = QStringLiteral("Ej. lb")}));
    layout->addWidget(
        new AppNoticeBox(QStringLiteral("info"), QString(),
                         QStringLiteral("La abreviatura es la que sale en el ticket impreso."),
                         AppColorRole::accent));
    // A name that checkedName() refuses does not reach closeWith(), so the dialog stays open with
    // what was typed.
    setAction(QStringLiteral("Guardar"), QStringLiteral("save"), [this] {
        if (nameInput_->checkedName())
            closeWith(true);
    });
    // The focus waits for the event loop, after this constructor has returned; with name_ as
    // context, the call is dropped if the field is gone by then.
    QTimer::singleShot(0, name_, [this] { name_->setFocus(Qt::OtherFocusReason); });
}

std::optional<Unit> UnitEditDialog::ask(QWidget* context, const std::optional<Unit>& existing) {
    UnitEditDialog dialog(context, existing);
    if (!dialog.run())
        return std::nullopt;
    Unit typed;
    // An edit carries its id over, while a new unit goes out without one.
    typed.id = existing ? existing->id : std::nullopt;
    typed.name = dialog.name_->text();
    typed.abbr = dialog.abbr_->text();
    return typed;
}
