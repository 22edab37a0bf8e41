#pragma once

#include "ui/shared/layout/app_box.h"

#include <functional>

struct BatchFigures;
class AppIconTile;
class AppLabel;
class QGridLayout;
class QPushButton;

// The warning over the batches: red while something is expired, else amber
// while something expires soon, with a button that shows just those.
class BatchBanner : public AppBox {
    Q_OBJECT
public:
    // `show` is called with true for "Ver vencidos", false for "Ver por vencer".
    explicit BatchBanner(std::function<void(bool expired)> show, QWidget* parent = nullptr);

    // Hides itself when nothing warns.
    void setFigures(const BatchFigures& figures);

    bool red() const { return red_; }
    AppLabel* title() const { return title_; }
    AppLabel* line() const { return line_; }
    QPushButton* button() const { return button_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    // Beside the texts on a wide banner, under them on a narrow one.
    void placeButton();

    std::function<void(bool expired)> show_;
    bool red_ = false;
    bool buttonUnder_ = false;
    QGridLayout* grid_;
    AppIconTile* tile_;
    AppLabel* title_;
    AppLabel* line_;
    QPushButton* button_;
};
