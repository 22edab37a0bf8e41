#pragma once

#include "ui/shared/layout/app_box.h"

#include <functional>

class AppIconLabel;
class AppLabel;

// One option of the wipe: a framed row that a tap ticks or unticks. Ticked, it
// takes the accent colour, red for the risky one.
class ResetOptionRow : public AppBox {
    Q_OBJECT
public:
    // `description` gives the line under the title for the ticked state given.
    ResetOptionRow(const QString& title, std::function<QString(bool)> description, bool ticked,
                   bool danger, QWidget* parent = nullptr);

    bool isTicked() const { return ticked_; }

Q_SIGNALS:
    void toggled(bool ticked);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void applyLook();

    std::function<QString(bool)> description_;
    bool ticked_;
    bool danger_;
    AppIconLabel* check_;
    AppLabel* title_;
    AppLabel* detail_;
};
