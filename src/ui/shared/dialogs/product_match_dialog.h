#pragma once

#include "ui/shared/dialogs/app_dialog.h"
#include "ui/shared/dialogs/picker_product.h"
#include "ui/shared/lists/match_rows.h"
#include "ui/shared/theme/app_text_style.h"

#include <QList>

class AppSearchField;
class AppTappable;

// A dialog that finds one product by comma-separated terms: a search field
// over the matches the lookup gives for what is typed, asked again at each
// keystroke. Each dialog says how a match's row reads and what a tap on it
// picks.
class ProductMatchDialog : public AppDialog {
    Q_OBJECT
public:
    AppSearchField* search() const { return search_; }
    // The rows of the matches on screen, in order.
    QList<AppTappable*> matchRows() const;
    QWidget* noMatches() const;

protected:
    struct Look {
        QString title;
        QString subtitle;
        int width;
        // The search field's hint.
        QString hint;
        // The style of each text at a row's right.
        QList<AppTextStyle> trailing;
        int listHeight;
    };

    ProductMatchDialog(QWidget* context, const Look& look, ProductLookup lookup);

    // Shows the matches of what is typed. A search the lookup cannot answer
    // leaves the last matches shown. The dialog calls it once it can fill
    // rows, at the end of its constructor.
    void redrawMatches();
    // Fills `row` for `product`.
    virtual void showMatch(MatchRows::Row& row, const PickerProduct& product) = 0;

private:
    ProductLookup lookup_;
    AppSearchField* search_ = nullptr;
    MatchRows* matches_ = nullptr;
};
