#include "ui/quotes/quote_lines_card.h"

#include "core/money.h"
#include "core/text_format.h"
#include "ui/shared/buttons/app_primary_button.h"
#include "ui/shared/layout/app_card_title.h"
#include "ui/shared/layout/app_empty_state.h"
#include "ui/shared/text/app_label.h"

#include <QVBoxLayout>

namespace {

constexpr int kActionWidth = 44;

QString codeLine(const QuoteItem& item) {
    return item.exempt ? item.code + QStringLiteral("  ·  Exento") : item.code;
}

}  // namespace

QuoteLinesCard::QuoteLinesCard(const QString& addLabel, std::function<void()> addProducts,
                               std::function<void(int)> remove, QWidget* parent)
    : AppBox(parent), list_(new AppDataList<Line>(columns())) {
    setObjectName(QStringLiteral("quoteLines"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 18, 20, 20);
    layout->setSpacing(12);
    count_ = new AppLabel(QString(), {13, 600, AppColorRole::muted});
    layout->addWidget(new AppCardTitle(QStringLiteral("inventory"),
                                       QStringLiteral("Productos cotizados"), AppColorRole::accent,
                                       {count_}));

    auto* empty = new QWidget;
    auto* emptyColumn = new QVBoxLayout(empty);
    emptyColumn->setContentsMargins(0, 8, 0, 8);
    emptyColumn->setSpacing(12);
    emptyColumn->addWidget(new AppEmptyState(
        QStringLiteral("inventory_2"), QStringLiteral("Todavía no agregaste productos"),
        QStringLiteral("Agregá lo que le vas a cotizar al cliente.")));
    emptyColumn->addWidget(
        new AppPrimaryButton(QStringLiteral("add_shopping_cart"), addLabel, std::move(addProducts)),
        0, Qt::AlignHCenter);
    list_->setActions(
        [remove](const Line& line) {
            return QList<AppListAction>{{QStringLiteral("close"), QStringLiteral("Quitar"),
                                         AppColorRole::danger,
                                         [remove, index = line.position - 1] { remove(index); }}};
        },
        kActionWidth);
    list_->setEmpty(empty);
    layout->addWidget(list_);
    setItems({});
}

QList<AppColumn<QuoteLinesCard::Line>> QuoteLinesCard::columns() {
    return {
        positionColumn<Line>(),
        {.header = QStringLiteral("Producto"),
         .cell =
             [](const Line& line) {
                 return AppCell{
                     .text = line.item.name, .bold = true, .subtitle = codeLine(line.item)};
             },
         .flex = 5,
         .cardTitle = true},
        {.header = QStringLiteral("Cantidad"),
         .cell = [](const Line& line) { return AppCell{.text = formatQuantity(line.item.qty)}; },
         .whole = true},
        {.header = QStringLiteral("Precio unit."),
         .cell = [](const Line& line) { return AppCell{.text = Money::format(line.item.price)}; },
         .whole = true},
        {.header = QStringLiteral("Subtotal"),
         .cell =
             [](const Line& line) {
                 return AppCell{.text = Money::format(line.item.qty * line.item.price),
                                .bold = true};
             },
         .rightAligned = true,
         .whole = true},
    };
}

void QuoteLinesCard::setItems(const QList<QuoteItem>& items) {
    QList<Line> lines;
    for (int index = 0; index < items.size(); ++index)
        lines.append({index + 1, items.at(index)});
    list_->setRows(lines);
    count_->setText(items.isEmpty() ? QString()
                                    : countOf(items.size(), QStringLiteral("producto")));
    count_->setVisible(!items.isEmpty());
}

QString QuoteLinesCard::countText() const {
    return count_->text();
}
