/*
 * Builds the card's widgets once and refills them from whatever lines it is handed. The list draws
 * each line through cell functions that work out its texts from the product, quantity and unit
 * figure. The buttons change nothing here: they only emit addRequested and removeRequested. The
 * owner alters its own lines and calls setItems again, which redraws the rows and the count
 * together.
 */
#include "ui/shared/pages/document_lines_card.h"

#include "core/money.h"
#include "core/text_format.h"
#include "ui/shared/buttons/app_primary_button.h"
#include "ui/shared/layout/app_card_column.h"
#include "ui/shared/layout/app_card_title.h"
#include "ui/shared/layout/app_empty_state.h"
#include "ui/shared/layout/box_layouts.h"
#include "ui/shared/text/app_label.h"

#include <QVBoxLayout>

namespace {

QString codeLine(const DocumentLine& item) {
    return item.exempt ? item.code + QStringLiteral("  ·  Exento") : item.code;
}

}  // namespace

// The list is created in the initializer list, before count_ has a value; that works because
// columns is static and reads only the setup.
DocumentLinesCard::DocumentLinesCard(const Setup& setup, QWidget* parent)
    : AppBox(parent), list_(new AppDataList<Line>(columns(setup))) {
    setObjectName(setup.name);
    QVBoxLayout* layout = appCardColumn(this);
    count_ = new AppLabel(QString(), {13, 600, AppColorRole::muted});
    layout->addWidget(
        new AppCardTitle(QStringLiteral("inventory"), setup.title, AppColorRole::accent, {count_}));

    auto* empty = new QWidget;
    auto* emptyColumn = columnLayout(empty, 12, QMargins(0, 8, 0, 8));
    emptyColumn->addWidget(new AppEmptyState(QStringLiteral("inventory_2"),
                                             QStringLiteral("Todavía no agregaste productos"),
                                             setup.emptyHint));
    emptyColumn->addWidget(new AppPrimaryButton(QStringLiteral("add_shopping_cart"), setup.addLabel,
                                                [this] { Q_EMIT addRequested(); }),
                           0, Qt::AlignHCenter);
    list_->setActions(
        [this](const Line& line) {
            // Positions count from 1 for the reader while the signal carries a zero-based index,
            // so the row numbered 3 emits 2. The index refers to the lines last given to setItems,
            // so the owner must call it after each removal, or later rows would name the wrong
            // line.
            return QList<AppListAction>{
                {QStringLiteral("close"), QStringLiteral("Quitar"), AppColorRole::danger,
                 [this, index = line.position - 1] { Q_EMIT removeRequested(index); }}};
        },
        setup.removeWidth);
    list_->setEmpty(empty);
    layout->addWidget(list_);
    // Comes last because it writes to both count_ and list_; it starts the card with no rows and
    // the count hidden.
    setItems({});
}

// The cells run long after this returns, so the quantity formatter is captured by copy; a
// reference into the setup could outlive it.
QList<AppColumn<DocumentLinesCard::Line>> DocumentLinesCard::columns(const Setup& setup) {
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
         .cell = [quantity = setup.quantity](
                     const Line& line) { return AppCell{.text = quantity(line.item.qty)}; },
         .rightAligned = setup.figuresRight,
         .whole = true},
        {.header = setup.unitHeader,
         .cell = [](const Line& line) { return AppCell{.text = Money::format(line.item.unit)}; },
         .rightAligned = setup.figuresRight,
         .whole = true},
        {.header = QStringLiteral("Subtotal"),
         .cell =
             [](const Line& line) {
                 // The subtotal is worked out at drawing time and stored nowhere: 3 units at
                 // 150.50 show 451.50.
                 return AppCell{.text = Money::format(line.item.qty * line.item.unit),
                                .bold = true};
             },
         .rightAligned = true,
         .whole = true},
    };
}

void DocumentLinesCard::setItems(const QList<DocumentLine>& items) {
    QList<Line> lines;
    for (int index = 0; index < items.size(); ++index)
        lines.append({index + 1, items.at(index)});
    list_->setRows(lines);
    count_->setText(items.isEmpty() ? QString()
                                    : countOf(items.size(), QStringLiteral("producto")));
    // Hidden as well as blanked, so an empty label takes no room in the title.
    count_->setVisible(!items.isEmpty());
}

QString DocumentLinesCard::countText() const {
    return count_->text();
}
