#pragma once

#include "ui/shared/theme/app_ink.h"

#include <QWidget>

// A rounded square tinted with a colour, holding an icon in that colour: the
// tiles of headers, stat cards, row actions and option lists.
class AppIconTile : public QWidget {
    Q_OBJECT
public:
    struct Look {
        int tile = 44;
        int icon = 23;
        double radius = 12;
        double tintOpacity = 0.12;
    };

    AppIconTile(const QString& icon, AppInk ink, Look look, QWidget* parent = nullptr);

    void setInk(AppInk ink);
    void setIcon(const QString& icon);
    // A tile colour of its own, instead of the icon's colour tinted.
    void setTileColor(const QColor& color);
    void setLook(Look look);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString icon_;
    AppInk ink_;
    Look look_;
    QColor tileColor_;
};
