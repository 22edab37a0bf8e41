/*
 * Asks for a category's icon in a dialog that holds the scrolling icon grid. A tap on a tile
 * passes its key to closeWith, and pick hands that answer back to the caller.
 */
#include "ui/categories/category_icon_picker.h"

#include "ui/categories/category_icon_grid.h"
#include "ui/shared/dialogs/dialog_answer.h"
#include "ui/shared/layout/app_scroller.h"

#include <QVBoxLayout>

namespace {

constexpr int kWidth = 520;

// The grid, in a box of fixed height that scrolls.
QWidget* boxOf(CategoryIconGrid* grid) {
    auto* scroller = new AppScroller(grid, Qt::Vertical);
    // The fixed height keeps the dialog the same size however many icons there are.
    scroller->setFixedHeight(CategoryIconPicker::kBoxHeight);
    auto* body = new QWidget;
    auto* layout = new QVBoxLayout(body);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scroller);
    return body;
}

}  // namespace

// The grid is created inside the arguments of the base class, before any member exists, so grid_
// is found afterwards among the body's children. The callback captures `this` early but runs no
// sooner than a tap.
CategoryIconPicker::CategoryIconPicker(QWidget* context, const Category& category)
    : AppDialog(context, QStringLiteral("palette"),
                QStringLiteral("Ícono de \"") + category.name + u'"',
                QStringLiteral("Es lo que se ve en el POS al filtrar por categoría."),
                boxOf(new CategoryIconGrid(category.icon,
                                           [this](const QString& key) { closeWith(key); })),
                kWidth),
      grid_(body()->findChild<CategoryIconGrid*>()) {
    // The tap itself is the answer, so there is nothing left to confirm.
    setShowAction(false);
    setCloseLabel(QStringLiteral("Cerrar"));
}

std::optional<QString> CategoryIconPicker::pick(QWidget* context, const Category& category) {
    // Without an id there is no stored category to give the icon to, so the dialog isn't opened.
    if (!category.id)
        return std::nullopt;
    CategoryIconPicker dialog(context, category);
    return answerOf<QString>(dialog);
}
