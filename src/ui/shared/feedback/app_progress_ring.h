#pragma once

#include "ui/shared/theme/app_ink.h"

#include <QWidget>

class QTimer;

// A small spinning arc: work under way where a bar would not fit (inside a
// button). It turns only while shown.
class AppProgressRing : public QWidget {
    Q_OBJECT
public:
    explicit AppProgressRing(int size, AppInk ink = AppColorRole::accent,
                             QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    AppInk ink_;
    QTimer* timer_;
    int angle_ = 0;
};
