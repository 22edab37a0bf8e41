#pragma once

#include <QWidget>

class DatabaseTaskLine;
class PurchaseEntry;
class QProgressBar;
class QVBoxLayout;

// The goods of the purchase being entered: a table of lines on wide screens,
// cards on a phone, with the margin check at the foot. It edits the lines of
// the entry it is handed and says when they changed.
class PurchaseItemsCard : public QWidget {
    Q_OBJECT
public:
    explicit PurchaseItemsCard(PurchaseEntry& entry, QWidget* parent = nullptr);

    // Reads the catalogue off the UI thread, then lets the user tick products.
    void addProducts();
    // Draws the lines of the entry again.
    void refresh();

    QProgressBar* busyBar() const { return busyBar_; }

Q_SIGNALS:
    // Lines, costs or raised prices changed.
    void changed();
    // The serial chip of a line was tapped.
    void serialsRequested(int index);

private:
    PurchaseEntry& entry_;
    DatabaseTaskLine* catalogueLoads_;
    QProgressBar* busyBar_ = nullptr;
    QVBoxLayout* list_ = nullptr;
};
