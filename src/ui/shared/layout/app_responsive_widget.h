#pragma once

#include <QWidget>

// A control whose layout depends on whether its window is phone-sized
// (narrower than 600). `phoneChanged` runs when that changes, and once when the
// control is first shown.
class AppResponsiveWidget : public QWidget {
    Q_OBJECT
public:
    explicit AppResponsiveWidget(QWidget* parent = nullptr);

    bool isPhone() const { return phone_; }

protected:
    virtual void phoneChanged(bool phone) = 0;
    // Re-reads the window width; called on show and on every resize.
    void recheck(bool force = false);

    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    bool phone_ = false;
    bool known_ = false;
};
