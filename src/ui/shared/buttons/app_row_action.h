#pragma once

#include "ui/shared/theme/app_ink.h"

#include <QAbstractButton>

#include <functional>

// The row button of lists: a 32 x 32 tinted tile with a 16-px icon and a
// tooltip.
class AppRowAction : public QAbstractButton {
    Q_OBJECT
public:
    static constexpr int kSize = 32;

    AppRowAction(const QString& icon, const QString& tooltip, AppInk ink,
                 std::function<void()> onTap, QWidget* parent = nullptr);

    QSize sizeHint() const override { return {kSize, kSize}; }

    // Paints the tile into `area` (used by list delegates).
    static void paintTile(QPainter& painter, const QRect& area, const QString& icon, AppInk ink,
                          bool hovered);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString icon_;
    AppInk ink_;
};
