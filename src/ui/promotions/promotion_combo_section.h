#pragma once

#include <QWidget>

#include <functional>

class PromotionComboContents;

// "Qué lleva el paquete": a row per product of the package with its
// quantity, "Agregar producto al combo", the comparison of the package price
// with buying loose, and the note on how the till applies it. Works on the
// editor's contents; `changed` runs after each change the user makes here.
class PromotionComboSection : public QWidget {
    Q_OBJECT
public:
    PromotionComboSection(PromotionComboContents& contents,
                          std::function<QString()> packagePriceText, std::function<void()> changed,
                          QWidget* parent = nullptr);

    // Draws the rows and the comparison again from the contents and the price.
    void redraw();

private:
    PromotionComboContents& contents_;
    std::function<QString()> packagePriceText_;
    std::function<void()> changed_;
};
