#pragma once

#include "ui/shared/theme/app_ink.h"

#include <QWidget>

class QPainter;
class QPixmap;
class QTimer;

// A small spinning arc: work under way where a bar would not fit (inside a
// button). It turns only while shown.
class AppProgressRing : public QWidget {
    Q_OBJECT
public:
    explicit AppProgressRing(int size, AppInk ink = AppColorRole::accent,
                             QWidget* parent = nullptr);

    static constexpr int kStepMs = 30;
    static constexpr int kStepDegrees = 12;

    // The arc turned by `angle` degrees inside `area`, for controls that draw
    // it themselves (a button's icon).
    static void paintArc(QPainter& painter, const QRectF& area, const QColor& color, int angle);
    static QPixmap frame(int size, const QColor& color, int angle);

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    AppInk ink_;
    QTimer* timer_;
    int angle_ = 0;
};
