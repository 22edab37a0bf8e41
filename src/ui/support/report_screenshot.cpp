/*
 * Grabs a window as it looks now and turns it into scaled PNG bytes, giving nothing as soon as one
 * step fails.
 */
#include "ui/support/report_screenshot.h"

#include "support/report_service.h"

#include <QBuffer>
#include <QPixmap>
#include <QWidget>

#include <cmath>

std::optional<QByteArray> ReportScreenshot::capture(QWidget* window) {
    if (!window || !window->isVisible())
        return std::nullopt;
    const double scale = ReportService::captureScale(window->width());
    const QPixmap picture = window->grab();
    if (picture.isNull())
        return std::nullopt;
    // Both sides are computed here, hence IgnoreAspectRatio below. The minimum of 1 keeps a very
    // flat window from rounding to an empty image.
    const QSize size(qMax(1, int(std::lround(window->width() * scale))),
                     qMax(1, int(std::lround(window->height() * scale))));
    const QImage image =
        picture.toImage().scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "PNG"))
        return std::nullopt;
    return bytes;
}
