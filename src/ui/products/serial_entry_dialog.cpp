#include "ui/products/serial_entry_dialog.h"

#include "ui/shared/inputs/app_text_area.h"
#include "ui/shared/text/app_label.h"

#include <QPlainTextEdit>
#include <QTimer>
#include <QVBoxLayout>

namespace {

constexpr int kWidth = 480;
constexpr int kMinLines = 4;
constexpr int kMaxLines = 8;

}  // namespace

SerialEntryDialog::SerialEntryDialog(QWidget* context, const QString& productName)
    : AppDialog(context, QStringLiteral("qr_code"), QStringLiteral("Agregar números de serie"),
                productName, new QWidget, kWidth) {
    setObjectName(QStringLiteral("SerialEntryDialog"));
    auto* layout = new QVBoxLayout(body());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);
    auto* area = new AppTextArea(QStringLiteral("Uno por renglón"), kMinLines, kMaxLines);
    numbers_ = area->field();
    numbers_->setPlaceholderText(QStringLiteral("352099001234567\n352099001234568"));
    layout->addWidget(area);
    auto* note = everyLineLabel(QStringLiteral("Pasalos con el lector uno por uno o pegalos de una "
                                               "lista. Estos NO suben la existencia: son los que "
                                               "ya tenías."),
                                {12.5, 400, AppColorRole::muted});
    layout->addWidget(note);
    setCloseLabel(QStringLiteral("Cancelar"));
    setAction(QStringLiteral("Guardar"), QStringLiteral("save"),
              [this] { closeWith(numbers_->toPlainText()); });
    QTimer::singleShot(0, numbers_, [this] { numbers_->setFocus(); });
}

std::optional<QString> SerialEntryDialog::ask(QWidget* context, const QString& productName) {
    SerialEntryDialog dialog(context, productName);
    const std::optional<QVariant> typed = dialog.run();
    if (!typed)
        return std::nullopt;
    return typed->toString();
}
