#pragma once

#include <QWidget>

#include <functional>

class AppLabel;
class QSlider;

// A slider under its title, with the value written at the right of the title.
// The value text is of the value held, which may lie outside the range the
// slider can reach.
class AppLabelledSlider : public QWidget {
    Q_OBJECT
public:
    using ValueText = std::function<QString(double)>;

    // `steps` 0 = continuous.
    AppLabelledSlider(const QString& title, double minimum, double maximum, int steps,
                      ValueText valueText, std::function<void(double)> onChanged,
                      QWidget* parent = nullptr);

    // Shows `value` without reporting a change.
    void setValue(double value);
    QSlider* slider() const { return slider_; }
    QString valueText() const;

private:
    double valueAt(int position) const;

    double minimum_;
    double maximum_;
    ValueText valueText_;
    QSlider* slider_;
    AppLabel* value_;
};
