#pragma once

#include "ui/shared/theme/app_ink.h"

#include <QWidget>

// A small badge: optional icon and bold text in a colour, on that colour at 13 %.
class AppPill : public QWidget {
    Q_OBJECT
public:
    AppPill(const QString& text, AppInk ink, const QString& icon = {}, bool rounded = true,
            QWidget* parent = nullptr);

    const QString& text() const { return text_; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

    // Paints a pill into `area` (used by list delegates); returns its width.
    static int paint(QPainter& painter, const QPoint& topLeft, const QString& text, AppInk ink,
                     const QString& icon, bool rounded, const QFont& base);
    static QSize measure(const QString& text, const QString& icon, const QFont& base);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString text_;
    AppInk ink_;
    QString icon_;
    bool rounded_;
};
