#pragma once

#include <QWidget>

class AppLabel;
class ProductFormState;
class QPushButton;

// The item's picture in the product form: a 72-px thumbnail of the file
// just chosen, else of the stored picture, else a placeholder; the button
// that picks a file and, while a picture shows, the red "Quitar". It only
// changes the form's state: the file is stored when the item is saved.
class ProductPictureRow : public QWidget {
    Q_OBJECT
public:
    static constexpr int kSide = 72;

    ProductPictureRow(ProductFormState& state, QWidget* parent = nullptr);

    // Whether a picture is shown (chosen, or stored and on disk).
    bool showsPicture() const;
    QPushButton* pickButton() const { return pick_; }
    QPushButton* removeButton() const { return remove_; }

private:
    void pick();
    void redraw();

    ProductFormState& state_;
    QWidget* thumbnail_;
    QPushButton* pick_;
    QPushButton* remove_;
};
