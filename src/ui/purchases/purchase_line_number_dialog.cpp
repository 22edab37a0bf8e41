#include "ui/purchases/purchase_line_number_dialog.h"

#include "ui/shared/inputs/app_input.h"

#include <QLineEdit>
#include <QTimer>
#include <QVBoxLayout>

namespace {

constexpr int kWidth = 420;

}  // namespace

PurchaseLineNumberDialog::PurchaseLineNumberDialog(QWidget* context, const Texts& texts)
    : AppDialog(context, QStringLiteral("edit"), texts.title, texts.subtitle, new QWidget, kWidth),
      field_(new QLineEdit(texts.initial)) {
    auto* layout = new QVBoxLayout(body());
    layout->setContentsMargins(0, 0, 0, 0);
    field_->setObjectName(QStringLiteral("purchaseLineNumber"));
    field_->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    layout->addWidget(appInput(field_, texts.label, {.prefix = texts.prefix}));
    const auto save = [this] { closeWith(field_->text()); };
    connect(field_, &QLineEdit::returnPressed, this, save);
    setAction(QStringLiteral("Guardar"), QStringLiteral("save"), save);
    QTimer::singleShot(0, field_, [this] {
        field_->setFocus();
        field_->selectAll();
    });
}

std::optional<QString> PurchaseLineNumberDialog::ask(QWidget* context, const Texts& texts) {
    PurchaseLineNumberDialog dialog(context, texts);
    const std::optional<QVariant> text = dialog.run();
    if (!text)
        return std::nullopt;
    return text->toString();
}
