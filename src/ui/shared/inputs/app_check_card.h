#pragma once

#include "ui/shared/layout/app_box.h"

#include <functional>

class QCheckBox;

// An option that is on or off, as a bordered card: a check box, the title in
// bold and an explanation in small grey text. A tap on the box or anywhere on
// the card flips it; while on, the border takes the accent colour and the
// card a light tint of it.
class AppCheckCard : public AppBox {
    Q_OBJECT
public:
    AppCheckCard(const QString& title, const QString& explanation, bool value,
                 std::function<void(bool)> onChanged, QWidget* parent = nullptr);

    QCheckBox* checkBox() const { return check_; }
    bool isChecked() const;
    // The colour of the border and tint while on; the accent by default.
    void setInk(AppInk ink);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void showValue();

    QCheckBox* check_;
    AppInk ink_ = AppColorRole::accent;
};
