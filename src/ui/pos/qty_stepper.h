#pragma once

#include <QWidget>

#include <functional>

class AppLabel;
class AppTappable;
class QPushButton;

// [−] quantity [+] of a cart line. With an edit action the quantity shows a
// small pencil and a tap on it runs the action.
class QtyStepper : public QWidget {
    Q_OBJECT
public:
    struct Actions {
        std::function<void()> onMinus;
        std::function<void()> onPlus;
        std::function<void()> onEdit = {};  // none: the quantity cannot be typed
    };

    QtyStepper(double qty, Actions actions, QWidget* parent = nullptr);

    QPushButton* minus() const { return minus_; }
    QPushButton* plus() const { return plus_; }
    AppTappable* quantity() const { return quantity_; }
    QString text() const;

private:
    QPushButton* end(const QString& icon, const std::function<void()>& action, bool highlighted);

    QPushButton* minus_;
    QPushButton* plus_;
    AppTappable* quantity_;
    AppLabel* qtyLabel_;
};
