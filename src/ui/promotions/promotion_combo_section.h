#pragma once

#include <QList>
#include <QWidget>

#include <functional>

class AppBox;
class AppLabel;
class PromotionComboContents;
class QAbstractButton;
class QPushButton;
class QVBoxLayout;

// "Qué lleva el paquete": a row per product of the package with its
// quantity, "Agregar producto al combo", the comparison of the package price
// with buying loose, and the note on how the till applies it. Works on the
// editor's contents; `changed` runs after each change the user makes here.
class PromotionComboSection : public QWidget {
    Q_OBJECT
public:
    // What one row of the package shows.
    struct Row {
        qint64 productId = 0;
        AppLabel* name = nullptr;
        AppLabel* price = nullptr;  // null for a deleted product
        QAbstractButton* minus = nullptr;
        AppLabel* quantity = nullptr;
        QAbstractButton* plus = nullptr;
        QAbstractButton* remove = nullptr;
    };

    // The comparison with buying loose, shown from two products on.
    struct Summary {
        AppBox* box = nullptr;
        AppLabel* loose = nullptr;
        AppLabel* package = nullptr;
        AppLabel* verdict = nullptr;
        bool worthIt = false;
    };

    PromotionComboSection(PromotionComboContents& contents,
                          std::function<QString()> packagePriceText, std::function<void()> changed,
                          QWidget* parent = nullptr);

    // Draws the rows and the comparison again from the contents and the price.
    void redraw();

    const QList<Row>& rows() const { return rows_; }
    // Null while fewer than two products are in the package.
    const Summary& summary() const { return summary_; }
    QPushButton* addButton() const { return add_; }

private:
    Row addRow(qint64 productId, double qty);
    void drawSummary();
    void addProduct();
    // Applies a change of the user's and tells the editor.
    void apply(const std::function<void()>& change);

    PromotionComboContents& contents_;
    std::function<QString()> packagePriceText_;
    std::function<void()> changed_;
    QVBoxLayout* rowsColumn_ = nullptr;
    QVBoxLayout* summarySlot_ = nullptr;
    QPushButton* add_ = nullptr;
    QList<Row> rows_;
    Summary summary_;
};
