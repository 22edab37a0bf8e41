#pragma once

#include "ui/shared/theme/app_ink.h"

#include <QAbstractButton>

// One choice of a dialog menu: a soft box with a tinted icon tile, the name
// over an optional muted line, and a chevron.
class AppOptionTile : public QAbstractButton {
    Q_OBJECT
public:
    AppOptionTile(const QString& icon, const QString& title, const QString& subtitle, AppInk ink,
                  QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QFont titleFont() const;
    QFont subtitleFont() const;
    QRect textArea(int width) const;

    QString icon_;
    QString subtitle_;
    AppInk ink_;
};
