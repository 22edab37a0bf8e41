#pragma once

#include "ui/shared/dialogs/app_dialog.h"
#include "ui/shared/dialogs/picker_product.h"

#include <QList>
#include <QSet>

#include <optional>

class AppSearchField;
class AppTappable;
class MatchRows;

// Finds one product of the catalogue by comma-separated terms (the lookup
// asks the repository at each keystroke, so the catalogue is never held);
// each match shows its name and "category  ·  price". Products in `taken`
// show "ya está" and cannot be tapped. Closes with the tapped product.
class PromotionProductDialog : public AppDialog {
    Q_OBJECT
public:
    PromotionProductDialog(QWidget* context, const QString& title, ProductLookup lookup,
                           QSet<qint64> taken);

    static std::optional<PickerProduct> pick(QWidget* context, const QString& title,
                                             ProductLookup lookup, QSet<qint64> taken = {});

    AppSearchField* search() const { return search_; }
    // The rows of the matches on screen, in order.
    QList<AppTappable*> matchRows() const;
    QWidget* noMatches() const;
    const std::optional<PickerProduct>& picked() const { return picked_; }

private:
    void redrawMatches();
    void showMatches(const QList<PickerProduct>& matches);
    void choose(const PickerProduct& product);

    ProductLookup lookup_;
    QSet<qint64> taken_;
    std::optional<PickerProduct> picked_;
    AppSearchField* search_ = nullptr;
    MatchRows* matches_ = nullptr;
};
