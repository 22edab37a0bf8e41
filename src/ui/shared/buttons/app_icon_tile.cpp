/*
 * Paints an icon over a rounded tile from stored values; each setter ends in update(), so a change
 * shows at the next paint.
 */
#include "ui/shared/buttons/app_icon_tile.h"

#include "ui/shared/layout/app_box_decoration.h"
#include "ui/shared/theme/app_icon.h"

#include <QPainter>

AppIconTile::AppIconTile(const QString& icon, AppInk ink, Look look, QWidget* parent)
    : QWidget(parent), icon_(icon), ink_(ink), look_(look) {
    setFixedSize(look.tile, look.tile);
}

void AppIconTile::setInk(AppInk ink) {
    ink_ = ink;
    update();
}

void AppIconTile::setIcon(const QString& icon) {
    icon_ = icon;
    update();
}

void AppIconTile::setTileColor(const QColor& color) {
    tileColor_ = color;
    update();
}

void AppIconTile::setLook(Look look) {
    // The widget is exactly as large as its tile, so a new look has to resize it too.
    look_ = look;
    setFixedSize(look.tile, look.tile);
    update();
}

// A valid tile colour replaces the tint, and tintOpacity then goes unused.
void AppIconTile::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const AppBoxDecoration tile =
        tileColor_.isValid()
            ? AppBoxDecoration{tileColor_, std::nullopt, look_.radius}
            : AppBoxDecoration{ink_, std::nullopt, look_.radius, look_.tintOpacity};
    tile.paint(painter, rect());
    AppIcon::paint(painter, rect(), icon_, ink_.color(), look_.icon);
}
