#include "ui/stock_history/stock_adjust_dialog.h"

#include "core/text_format.h"
#include "ui/shared/buttons/app_primary_button.h"
#include "ui/shared/inputs/app_input.h"
#include "ui/shared/layout/app_box.h"
#include "ui/shared/text/app_icon_label.h"
#include "ui/shared/text/app_label.h"
#include "ui/shared/theme/app_theme.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QTimer>
#include <QVBoxLayout>

StockAdjustDialog::StockAdjustDialog(QWidget* context, const Product& product)
    : AppDialog(context, QStringLiteral("tune"), QStringLiteral("Ajustar existencia"),
                QStringLiteral("Pone la existencia en el número que indiques y deja el ajuste "
                               "anotado en el historial."),
                new QWidget, 480) {
    setCloseLabel(QStringLiteral("Cancelar"));
    setAction(QStringLiteral("Aplicar ajuste"), QStringLiteral("save"),
              [this] { apply(); });
    // Enter in a field must not apply an adjustment half typed.
    actionButton()->setAutoDefault(false);
    actionButton()->setDefault(false);

    auto* column = new QVBoxLayout(body());
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(14);
    column->addWidget(productBox(product));
    counted_ = new QLineEdit(formatQuantity(product.stock));
    counted_->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    countedInput_ = appInput(counted_, QStringLiteral("Existencia real *"),
                             {.helper = QStringLiteral("Lo que hay de verdad en el estante")});
    countedInput_->watch(TypedRule::stock());
    column->addWidget(countedInput_);
    reason_ = new QLineEdit;
    reasonInput_ = appInput(reason_, QStringLiteral("Motivo *"),
                            {.hint = QStringLiteral("Ej. 2 dañados, 1 regalado, error de conteo")});
    connect(reason_, &QLineEdit::textChanged, reasonInput_, [this] { reasonInput_->setError({}); });
    column->addWidget(reasonInput_);
    QTimer::singleShot(0, counted_, [this] {
        counted_->setFocus(Qt::OtherFocusReason);
        counted_->selectAll();
    });
}

std::optional<StockAdjustEntry> StockAdjustDialog::ask(QWidget* context, const Product& product) {
    StockAdjustDialog dialog(context, product);
    if (!dialog.run())
        return std::nullopt;
    return dialog.entry_;
}

void StockAdjustDialog::apply() {
    const std::optional<double> counted = countedInput_->checkedNumber();
    if (!counted)
        return;
    const QString reason = reason_->text().trimmed();
    if (reason.isEmpty()) {
        reasonInput_->refuse(QStringLiteral("Escribí el motivo del ajuste"));
        return;
    }
    entry_ = {*counted, reason};
    closeWith(true);
}

QWidget* StockAdjustDialog::productBox(const Product& product) {
    auto* box = new AppBox(nullptr, {AppColorRole::surface, std::nullopt, 14});
    AppTheme::follow(box, [box] {
        box->setDecoration({AppTheme::colors().softSurface, std::nullopt, 14});
    });
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(14, 12, 14, 12);
    row->setSpacing(12);
    row->addWidget(new AppIconLabel(QStringLiteral("inventory_2"), AppColorRole::accent, 24, box));
    auto* name = new AppLabel(product.name, {14.5, 700}, box);
    name->setMaxLines(2);
    row->addWidget(name, 1);
    row->addWidget(new AppLabel(
        QStringLiteral("Hoy: ") + formatQuantity(product.stock) + QLatin1Char(' ') + product.unit,
        {13.5, 600, AppColorRole::muted}, box));
    return box;
}
