#pragma once

#include "data/models/category.h"
#include "ui/shared/dialogs/app_dialog.h"

#include <optional>

class CategoryIconGrid;

// The dialog that chooses a category's till icon: a tap on a tile closes it
// with that icon's key.
class CategoryIconPicker : public AppDialog {
    Q_OBJECT
public:
    static constexpr int kBoxHeight = 340;

    CategoryIconPicker(QWidget* context, const Category& category);

    // The key tapped; none when the dialog is closed any other way.
    static std::optional<QString> pick(QWidget* context, const Category& category);

    CategoryIconGrid* grid() const { return grid_; }

private:
    CategoryIconGrid* grid_;
};
