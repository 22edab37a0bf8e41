/*
 * Lays out one figure as a column of icon, label, optional sub-label and value, all fixed at
 * construction. The highlight flag switches the frame, the label style and the value's colour
 * together.
 */
#include "ui/caja/caja_stat_tile.h"

#include "ui/shared/buttons/app_icon_tile.h"
#include "ui/shared/layout/box_layouts.h"
#include "ui/shared/layout/tinted_box.h"
#include "ui/shared/text/app_fit_text.h"
#include "ui/shared/text/app_label.h"

#include <QVBoxLayout>

CajaStatTile::CajaStatTile(const QString& icon, const QString& label, const QString& subLabel,
                           const QString& value, AppInk ink, bool highlight, QWidget* parent)
    : AppBox(parent, highlight ? tintedFrame(ink, 0.10, 0.45, 16) : appCard()), label_(label) {
    // The name carries the label, so a tile can be looked up by the text it shows.
    setObjectName(QStringLiteral("tile:") + label);
    // The row shares its width equally, whatever the texts would like.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    auto* layout = columnLayout(this, 4, {14, 12, 14, 12});
    layout->addWidget(new AppIconTile(icon, ink, {32, 18, 9, 0.12}));
    layout->addSpacing(4);
    auto* name = wrappedLabel(label, highlight ? AppTextStyle{11.5, 800, ink}
                                               : AppTextStyle{12.5, 500, AppColorRole::muted});
    name->setMaxLines(2);
    layout->addWidget(name);
    if (!subLabel.isEmpty())
        layout->addWidget(new AppLabel(subLabel, {11.5, 400, AppColorRole::muted}));
    // The stretch takes the spare height, so the value stays at the bottom and lines up with its
    // neighbours' when tiles of equal height have labels of one and two lines.
    layout->addStretch();
    value_ = new AppFitText(value, {22, 800, highlight ? ink : AppInk(AppColorRole::text)});
    layout->addWidget(value_);
}

QString CajaStatTile::value() const {
    return value_->text();
}
