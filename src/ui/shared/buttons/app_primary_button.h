#pragma once

#include "ui/shared/theme/app_ink.h"

#include <QPushButton>

#include <functional>

// The main action of a page or dialog: filled in a colour, with a 20-px icon
// and a bold label. Disabled when there is nothing to run.
class QTimer;

class AppPrimaryButton : public QPushButton {
    Q_OBJECT
public:
    AppPrimaryButton(const QString& icon, const QString& label, std::function<void()> onPressed,
                     AppInk ink = AppColorRole::accent, QWidget* parent = nullptr,
                     int iconSize = 20);

    void setOnPressed(std::function<void()> onPressed);
    void setIconName(const QString& icon);
    void setInk(AppInk ink);
    // Work under way: disabled, with a small turning circle in place of the icon.
    void setBusy(bool busy);
    bool busy() const { return busy_; }

private:
    void applyLook();
    void applyIcon();

    QString iconName_;
    AppInk ink_;
    int iconSize_;
    std::function<void()> onPressed_;
    bool busy_ = false;
    int busyAngle_ = 0;
    QTimer* busyTimer_ = nullptr;
};
