#pragma once

#include <QWidget>

// A painted widget that answers a tap on itself: a left press, then the
// release still inside it. A press on one of its buttons stays the button's.
class TapSurface : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;

protected:
    virtual void tapped() = 0;

    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool pressed_ = false;
};
