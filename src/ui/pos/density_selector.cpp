/*
 * Builds a row of preset buttons and paints each with a small grid icon drawn at run time. A click
 * only reports its preset through onChoose_; the fill moves when setCurrent() stores that preset's
 * id and repaints. paintButtons() derives every button's look from current_ and the theme colours,
 * so selection and theme changes share one path.
 */
#include "ui/pos/density_selector.h"

#include "ui/shared/layout/box_layouts.h"
#include "ui/shared/theme/app_theme.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>

namespace {
constexpr int kButton = 34;
constexpr int kMiniature = 16;
}  // namespace

DensitySelector::DensitySelector(std::function<void(const PosDensity&)> onChoose, QWidget* parent)
    : QWidget(parent), onChoose_(std::move(onChoose)) {
    auto* row = rowLayout(this, 4);
    for (const PosDensity& preset : PosDensity::presets()) {
        auto* button = new QPushButton(this);
        button->setFixedSize(kButton, kButton);
        button->setToolTip(preset.name);
        button->setAccessibleName(preset.name);
        button->setCursor(Qt::PointingHandCursor);
        button->setIconSize(QSize(kMiniature, kMiniature));
        // The preset is captured by value, so the handler doesn't depend on the loop's reference.
        // onChoose_ is called unchecked and must hold a callable.
        connect(button, &QPushButton::clicked, this, [this, preset] { onChoose_(preset); });
        row->addWidget(button);
        buttons_.append(button);
    }
    AppTheme::follow(this, [this] { paintButtons(); });
}

// Doesn't call onChoose_. An id that matches no preset leaves every button unfilled.
void DensitySelector::setCurrent(const PosDensity& density) {
    current_ = density.id;
    paintButtons();
}

int DensitySelector::tilesPerSide(const PosDensity& density) {
    if (density.id == QLatin1String("comoda"))
        return 1;
    if (density.id == QLatin1String("compacta"))
        return 3;
    return 2;
}

QIcon DensitySelector::tilesIcon(const PosDensity& density, const QColor& color) {
    const qreal ratio = 2.0;
    // The bitmap is 32 by 32 pixels, but with the ratio set the painter still works in 16 by 16
    // units.
    QPixmap pixmap(QSize(kMiniature, kMiniature) * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    const int perSide = tilesPerSide(density);
    const qreal gap = 2;
    // Gaps are taken off before dividing: one tile is 16 wide, two are (16 - 2) / 2 = 7, three are
    // (16 - 4) / 3 = 4.
    const qreal side = (kMiniature - gap * (perSide - 1)) / perSide;
    for (int row = 0; row < perSide; ++row) {
        for (int column = 0; column < perSide; ++column)
            painter.drawRoundedRect(QRectF(column * (side + gap), row * (side + gap), side, side),
                                    1.5, 1.5);
    }
    return QIcon(pixmap);
}

void DensitySelector::paintButtons() {
    const QList<PosDensity>& presets = PosDensity::presets();
    const QColor accent = AppTheme::color(AppColorRole::accent);
    const QColor line = AppTheme::color(AppColorRole::line);
    // Buttons pair with presets by position, so presets() must keep the order and length it had at
    // construction.
    for (int i = 0; i < buttons_.size(); ++i) {
        const bool chosen = presets.at(i).id == current_;
        QPushButton* button = buttons_.at(i);
        button->setIcon(tilesIcon(
            presets.at(i), chosen ? QColor(Qt::white) : AppTheme::color(AppColorRole::muted)));
        button->setStyleSheet(QStringLiteral("QPushButton { background: %1; border: 1px solid %2; "
                                             "border-radius: 8px; padding: 0; }")
                                  .arg(chosen
                                           ? AppTheme::css(accent)
                                           : AppTheme::css(AppTheme::color(AppColorRole::surface)),
                                       AppTheme::css(chosen ? accent : line)));
    }
}
