#pragma once

#include "ui/shared/dialogs/app_dialog.h"
#include "ui/shared/dialogs/picker_product.h"

#include <QList>

#include <optional>

class AppSearchField;
class AppTappable;
class MatchRows;

// Finds one product of a catalogue held in memory by any of several
// comma-separated terms (the lookup gives at most the first 60 matches);
// closes with the tapped product's id, or nothing.
class ProductSearchDialog : public AppDialog {
    Q_OBJECT
public:
    ProductSearchDialog(QWidget* context, ProductLookup lookup);

    static std::optional<qint64> pick(QWidget* context, ProductLookup lookup);

    AppSearchField* search() const { return search_; }
    // The rows of the matches on screen, in order.
    QList<AppTappable*> matchRows() const;
    QWidget* noMatches() const;
    std::optional<qint64> picked() const { return picked_; }

private:
    void redrawMatches();
    void choose(qint64 id);

    ProductLookup lookup_;
    std::optional<qint64> picked_;
    AppSearchField* search_;
    MatchRows* matches_;
};
