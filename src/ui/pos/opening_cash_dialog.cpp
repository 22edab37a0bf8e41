#include "ui/pos/opening_cash_dialog.h"

#include "ui/shared/inputs/app_input.h"
#include "ui/shared/text/app_icon_label.h"
#include "ui/shared/text/app_label.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QTimer>
#include <QVBoxLayout>

OpeningCashDialog::OpeningCashDialog(QWidget* context)
    : AppDialog(context, QStringLiteral("lock_open"), QStringLiteral("Abrir caja"),
                QStringLiteral("Contá el efectivo con el que arrancás el turno (el fondo de "
                               "cambio)."),
                new QWidget, 440) {
    setCloseLabel(QStringLiteral("Cancelar"));
    setAction(QStringLiteral("Abrir caja"), QStringLiteral("lock_open"), [this] { confirm(); });
    auto* column = new QVBoxLayout(body());
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    field_ = new QLineEdit(QStringLiteral("0"));
    field_->setAlignment(Qt::AlignCenter);
    QFont big = field_->font();
    big.setPixelSize(26);
    big.setWeight(QFont::Bold);
    field_->setFont(big);
    connect(field_, &QLineEdit::returnPressed, this, [this] { confirm(); });
    input_ =
        appMoneyInput(field_, QStringLiteral("Efectivo inicial"), {.prefix = QStringLiteral("L ")});
    input_->watch(TypedRule::amount());
    column->addWidget(input_);
    auto* note = new QHBoxLayout;
    note->setSpacing(8);
    note->addWidget(new AppIconLabel(QStringLiteral("info"), AppColorRole::muted, 18), 0,
                    Qt::AlignTop);
    auto* text = new AppLabel(
        QStringLiteral("Este número es contra el que se va a comparar el conteo al cerrar. Si lo "
                       "pones mal, el corte va a salir con faltante o sobrante sin que nadie se "
                       "haya robado nada."),
        {12.5, 400, AppColorRole::muted});
    text->setWordWrap(true);
    note->addWidget(text, 1);
    column->addLayout(note);
    QTimer::singleShot(0, field_, [field = field_] {
        field->setFocus();
        field->selectAll();
    });
}

void OpeningCashDialog::confirm() {
    // What cannot open the register stays in the field with the reason under it.
    if (input_->checkedNumber())
        closeWith(field_->text());
}

std::optional<QString> OpeningCashDialog::ask(QWidget* context) {
    OpeningCashDialog dialog(context);
    if (const std::optional<QVariant> typed = dialog.run())
        return typed->toString();
    return std::nullopt;
}
