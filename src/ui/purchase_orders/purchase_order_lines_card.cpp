#include "ui/purchase_orders/purchase_order_lines_card.h"

#include "core/money.h"
#include "ui/purchase_orders/purchase_order_document.h"
#include "ui/shared/buttons/app_primary_button.h"
#include "ui/shared/layout/app_card_title.h"
#include "ui/shared/layout/app_empty_state.h"
#include "ui/shared/text/app_label.h"

#include <QVBoxLayout>

PurchaseOrderLinesCard::PurchaseOrderLinesCard(std::function<void()> addProducts,
                                               std::function<void(int)> remove, QWidget* parent)
    : AppBox(parent), list_(new AppDataList<Line>(columns())) {
    setObjectName(QStringLiteral("orderLines"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 18, 20, 20);
    layout->setSpacing(12);
    count_ = new AppLabel(QString(), {13, 600, AppColorRole::muted});
    layout->addWidget(new AppCardTitle(QStringLiteral("inventory"),
                                       QStringLiteral("Productos a pedir"), AppColorRole::accent,
                                       {count_}));

    empty_ = new QWidget;
    auto* emptyColumn = new QVBoxLayout(empty_);
    emptyColumn->setContentsMargins(0, 8, 0, 8);
    emptyColumn->setSpacing(12);
    emptyColumn->addWidget(new AppEmptyState(QStringLiteral("inventory_2"),
                                             QStringLiteral("Todavía no agregaste productos"),
                                             QStringLiteral("Agregá lo que querés encargarle al "
                                                            "proveedor.")));
    emptyColumn->addWidget(
        new AppPrimaryButton(QStringLiteral("add_shopping_cart"),
                             QStringLiteral("Agregar productos"), std::move(addProducts)),
        0, Qt::AlignHCenter);
    list_->setActions(
        [remove](const Line& line) {
            return QList<AppListAction>{{QStringLiteral("close"), QStringLiteral("Quitar"),
                                         AppColorRole::danger,
                                         [remove, index = line.position - 1] { remove(index); }}};
        },
        56);
    list_->setEmpty(empty_);
    layout->addWidget(list_);
    setItems({});
}

QList<AppColumn<PurchaseOrderLinesCard::Line>> PurchaseOrderLinesCard::columns() {
    return {
        positionColumn<Line>(),
        {.header = QStringLiteral("Producto"),
         .cell =
             [](const Line& line) {
                 return AppCell{.text = line.item.name, .bold = true, .subtitle = line.item.code};
             },
         .flex = 5,
         .cardTitle = true},
        {.header = QStringLiteral("Cantidad"),
         .cell =
             [](const Line& line) {
                 return AppCell{.text = PurchaseOrderDocument::wholeQty(line.item.qty)};
             },
         .rightAligned = true,
         .whole = true},
        {.header = QStringLiteral("Costo unit."),
         .cell = [](const Line& line) { return AppCell{.text = Money::format(line.item.cost)}; },
         .rightAligned = true,
         .whole = true},
        {.header = QStringLiteral("Subtotal"),
         .cell =
             [](const Line& line) {
                 return AppCell{.text = Money::format(line.item.qty * line.item.cost),
                                .bold = true};
             },
         .rightAligned = true,
         .whole = true},
    };
}

void PurchaseOrderLinesCard::setItems(const QList<PurchaseOrderItem>& items) {
    QList<Line> lines;
    for (int index = 0; index < items.size(); ++index)
        lines.append({index + 1, items.at(index)});
    list_->setRows(lines);
    const bool none = items.isEmpty();
    count_->setText(none ? QString()
                         : QString::number(items.size()) + QStringLiteral(" producto") +
                               (items.size() == 1 ? QString() : QStringLiteral("s")));
    count_->setVisible(!none);
}

QString PurchaseOrderLinesCard::countText() const {
    return count_->text();
}
