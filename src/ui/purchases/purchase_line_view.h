#pragma once

#include "ui/purchases/purchase_entry.h"

#include <QWidget>

#include <functional>

class QBoxLayout;

// One purchase line: a table row on wide screens, a card on a phone. What
// its controls do is handed in; each action gets the line's index.
class PurchaseLineView : public QWidget {
    Q_OBJECT
public:
    struct Actions {
        std::function<void(int)> less;
        std::function<void(int)> more;
        std::function<void(int)> editQty;
        std::function<void(int)> editCost;
        std::function<void(int)> pickUnit;
        std::function<void(int)> pickSerials;
        std::function<void(int)> remove;
    };

    PurchaseLineView(const PurchaseEntry& entry, int index, double target, bool phone,
                     const Actions& actions, QWidget* parent = nullptr);

    // The table's header row, its columns as wide as the rows'.
    static QWidget* tableHeader();

private:
    void buildRow(const PurchaseItem& item, const PurchaseEntry::MarginTag& tag);
    void buildCard(const PurchaseItem& item, const PurchaseEntry::MarginTag& tag);
    QWidget* productTexts(const PurchaseItem& item, int nameLines);
    QWidget* chips(const PurchaseItem& item);
    QWidget* quantity(const PurchaseItem& item);
    QWidget* cost(const PurchaseItem& item);
    QWidget* amount(const PurchaseItem& item, const PurchaseEntry::MarginTag& tag);
    QWidget* removeAction();
    std::function<void()> bound(const std::function<void(int)>& action) const;

    const PurchaseEntry& entry_;
    int index_;
    Actions actions_;
};
