/*
 * Stacks an icon tile, a title and a fixed hint line in a centred column, all built once in the
 * constructor.
 */
#include "ui/shared/layout/empty_hint.h"

#include "ui/shared/buttons/app_icon_tile.h"
#include "ui/shared/layout/box_layouts.h"
#include "ui/shared/text/app_label.h"

#include <QVBoxLayout>

EmptyHint::EmptyHint(const QString& title, const QString& icon, QWidget* parent) : QWidget(parent) {
    auto* column = columnLayout(this, 10, QMargins(16, 32, 16, 32));
    // This stretch and the one at the end split the spare height equally, so the block stays in
    // the middle.
    column->addStretch();
    auto* tile = new AppIconTile(icon, AppColorRole::muted, {72, 34, 20, 1.0}, this);
    // The callback looks the colour up when it runs, so it does not hold on to an old palette.
    AppTheme::follow(tile, [tile] {
        // The tile is the soft surface; the icon stays muted.
        tile->setTileColor(AppTheme::colors().softSurface);
    });
    column->addWidget(tile, 0, Qt::AlignHCenter);
    column->addSpacing(4);
    auto* heading = new AppLabel(title, {15, 700}, this);
    heading->setAlignment(Qt::AlignCenter);
    heading->setWordWrap(true);
    column->addWidget(heading);
    auto* line = new AppLabel(QStringLiteral("Usá el botón de arriba para agregar."),
                              {13, 400, AppColorRole::muted}, this);
    line->setAlignment(Qt::AlignCenter);
    column->addWidget(line);
    column->addStretch();
}
