#pragma once

#include "data/models/category.h"
#include "ui/shared/layout/app_box.h"

#include <functional>

class AppLabel;

// One category in the page's grid: its till icon (a tap changes it), its
// name, how many products it holds, and its actions.
class CategoryCard : public AppBox {
    Q_OBJECT
public:
    struct Actions {
        std::function<void()> pickIcon;
        std::function<void()> rename;
        std::function<void()> remove;
    };

    CategoryCard(const Category& category, qint64 products, Actions actions,
                 QWidget* parent = nullptr);

    // "Sin productos", "1 producto", "3 productos".
    static QString countText(qint64 products);

    const Category& category() const { return category_; }
    QString iconName() const;
    AppLabel* countLabel() const { return count_; }
    QWidget* iconTile() const { return iconTile_; }

private:
    Category category_;
    AppLabel* count_;
    QWidget* iconTile_;
};
