/*
 * Paints a product's small square badge, either its picture or a letter on a tint. The constructor
 * settles letter, colour and picture once, so paintEvent() reads no file. A null `picture_` is the
 * sole sign that the letter is to be drawn.
 */
#include "ui/dashboard/product_badge.h"

#include "core/app_paths.h"
#include "core/text_format.h"
#include "ui/shared/theme/app_theme.h"

#include <QPainter>
#include <QPainterPath>

#include <array>

namespace {

constexpr double kRadius = 8;
constexpr double kTint = 0.14;

// The order and number of colours decide which one a name gets, so a change here recolours
// existing products.
const std::array<QColor, 5>& badgeColors() {
    static const std::array<QColor, 5> colors{QColor(0x25, 0x63, 0xEB), QColor(0x14, 0xB8, 0xA6),
                                              QColor(0xF5, 0x9E, 0x0B), QColor(0xF4, 0x3F, 0x5E),
                                              QColor(0x0B, 0x1D, 0x3A)};
    return colors;
}

QPixmap pictureOf(const QString& imageName) {
    const QString path = AppPaths::imageFile(imageName);
    if (path.isEmpty())
        return {};
    QPixmap picture(path);
    if (picture.isNull())
        return {};
    // Expanding fills the whole square and lets the longer side stick out: a 60 x 120 picture
    // becomes 30 x 60.
    return picture.scaled(ProductBadge::kSize, ProductBadge::kSize, Qt::KeepAspectRatioByExpanding,
                          Qt::SmoothTransformation);
}

}  // namespace

ProductBadge::ProductBadge(const QString& name, const QString& imageName, QWidget* parent)
    : QWidget(parent),
      letter_(firstLetterOf(name)),
      color_(colorOf(name)),
      picture_(pictureOf(imageName)) {
    setFixedSize(kSize, kSize);
}

int ProductBadge::colorIndex(const QString& name) {
    // The unsigned product wraps at 32 bits, which the hash relies on. An empty name leaves the
    // start value, and 2166136261 % 5 gives index 1.
    quint32 hash = 2166136261u;
    for (const QChar unit : name) {
        hash ^= unit.unicode();
        hash *= 16777619u;
    }
    return static_cast<int>(hash % badgeColors().size());
}

QColor ProductBadge::colorOf(const QString& name) {
    return badgeColors()[static_cast<std::size_t>(colorIndex(name))];
}

void ProductBadge::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath tile;
    tile.addRoundedRect(QRectF(rect()), kRadius, kRadius);
    if (showsPicture()) {
        // The ground shows through where a picture is transparent.
        painter.fillPath(tile, AppTheme::color(AppColorRole::line));
        painter.setClipPath(tile);
        // The offset turns negative for the side that sticks out: (30 - 60) / 2 = -15, so the clip
        // cuts 15 pixels at each end.
        painter.drawPixmap((width() - picture_.width()) / 2, (height() - picture_.height()) / 2,
                           picture_);
        return;
    }
    // A copy takes the transparency, so `color_` stays opaque for the letter.
    QColor tint = color_;
    tint.setAlphaF(kTint);
    painter.fillPath(tile, tint);
    QFont letterFont = font();
    letterFont.setPixelSize(13);
    letterFont.setWeight(QFont::ExtraBold);
    painter.setFont(letterFont);
    painter.setPen(color_);
    painter.drawText(rect(), Qt::AlignCenter, letter_);
}
