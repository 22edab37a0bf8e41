/*
 * Turns a picture into a black and white logo for the printer, with a preview made from the same
 * dots. The picture is cropped to its content, sized to the paper, laid on white as greys,
 * dithered to dots and packed into raster commands. The stages share one layout: rows from the
 * top, one value per pixel, and a width that is a multiple of 8, which the packing relies on.
 */
#include "printing/logo_raster.h"

#include "printing/esc_pos.h"

#include <algorithm>
#include <cmath>

namespace {

float luminance(const uchar* pixel) {
    return 0.299f * pixel[0] + 0.587f * pixel[1] + 0.114f * pixel[2];
}

// Nearly transparent and nearly white pixels count as background.
bool isContent(const uchar* pixel) {
    return pixel[3] > 32 && luminance(pixel) < 240.0f;
}

int roundHalfAway(double value) {
    return int(std::lround(value));
}

int heightFor(int width, QSize box) {
    return roundHalfAway(double(width) * box.height() / box.width());
}

// The grey of each pixel laid on white paper.
std::vector<float> greyOnWhite(const QImage& rgba) {
    std::vector<float> grey(size_t(rgba.width()) * size_t(rgba.height()));
    size_t i = 0;
    for (int y = 0; y < rgba.height(); ++y) {
        const uchar* pixel = rgba.constScanLine(y);
        for (int x = 0; x < rgba.width(); ++x, pixel += 4) {
            const float alpha = pixel[3] / 255.0f;
            // Full transparency gives 255, plain paper; black at alpha 128 gives 127.
            grey[i++] = luminance(pixel) * alpha + (1.0f - alpha) * 255.0f;
        }
    }
    return grey;
}

}  // namespace

QRect LogoRaster::contentBox(const QImage& rgba) {
    const int w = rgba.width();
    const int h = rgba.height();
    int x0 = w, y0 = h, x1 = -1, y1 = -1;
    for (int y = 0; y < h; ++y) {
        const uchar* line = rgba.constScanLine(y);
        for (int x = 0; x < w; ++x) {
            if (!isContent(line + 4 * x))
                continue;
            x0 = std::min(x0, x);
            x1 = std::max(x1, x);
            y0 = std::min(y0, y);
            y1 = std::max(y1, y);
        }
    }
    // Nothing stood out from the background, so the whole picture is kept.
    if (x1 < 0)
        return QRect(0, 0, w, h);
    // Leaves a margin of two pixels where the picture has room. Content in columns 10 to 20 gives
    // left 8 and right 23; right is exclusive, and QRect takes inclusive corners, hence the minus
    // one below.
    const int left = std::clamp(x0 - 2, 0, w - 1);
    const int top = std::clamp(y0 - 2, 0, h - 1);
    const int right = std::clamp(x1 + 3, 1, w);
    const int bottom = std::clamp(y1 + 3, 1, h);
    return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
}

QSize LogoRaster::targetSize(int dots, int widthPercent, QSize box) {
    // Rounded down to whole bytes: 33 % of 576 dots is 190, which becomes 184. A 200 by 100 box
    // then gets a height of 92.
    int width = roundHalfAway(double(dots) * widthPercent / 100.0) / 8 * 8;
    width = std::max(width, 8);
    if (width > dots)
        width = dots / 8 * 8;
    int height = heightFor(width, box);
    if (height > kMaxHeight) {
        // Narrows in proportion to fit the height. Rounding can still leave it slightly over, so
        // the loop takes off one byte of width at a time, stopping at 8 dots.
        width = std::max(int(std::trunc(double(width) * kMaxHeight / height)) / 8 * 8, 8);
        height = heightFor(width, box);
        while (height > kMaxHeight && width > 8) {
            width -= 8;
            height = heightFor(width, box);
        }
    }
    return QSize(width, std::max(height, 1));
}

// Floyd-Steinberg error diffusion; `grey` is taken by value because it is the working copy.
std::vector<std::uint8_t> LogoRaster::dither(std::vector<float> grey, int width, int height) {
    std::vector<std::uint8_t> dots(grey.size(), 0);
    const auto spread = [&](int x, int y, float share) {
        // Shares that would fall outside the picture are dropped.
        if (x >= 0 && x < width && y < height)
            grey[size_t(y) * width + x] += share;
    };
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const size_t i = size_t(y) * width + x;
            const float old = grey[i];
            const float chosen = old < 128.0f ? 0.0f : 255.0f;
            dots[i] = chosen == 0.0f ? 1 : 0;
            // A grey of 100 prints black with an error of 100; the right neighbour gains 43.75, so
            // another 100 there becomes 143.75 and stays white. Errors go only to pixels not yet
            // visited, which is why the scan order matters.
            const float error = old - chosen;
            spread(x + 1, y, error * 7.0f / 16.0f);
            spread(x - 1, y + 1, error * 3.0f / 16.0f);
            spread(x, y + 1, error * 5.0f / 16.0f);
            spread(x + 1, y + 1, error * 1.0f / 16.0f);
        }
    }
    return dots;
}

QByteArray LogoRaster::pack(const std::vector<std::uint8_t>& dots, int width, int height) {
    const int rowBytes = width / 8;
    QByteArray bytes = EscPos::kAlignCenter;
    for (int top = 0; top < height; top += kBandRows) {
        // The last band holds just the rows that remain.
        const int rows = std::min(kBandRows, height - top);
        bytes += QByteArrayLiteral("\x1D\x76\x30\x00");
        // Width in bytes and height in rows, each low byte first: 184 dots are 23 bytes, sent as
        // 17 00.
        bytes += char(rowBytes & 0xFF);
        bytes += char(rowBytes >> 8);
        bytes += char(rows & 0xFF);
        bytes += char(rows >> 8);
        for (int y = top; y < top + rows; ++y) {
            for (int column = 0; column < rowBytes; ++column) {
                std::uint8_t packed = 0;
                for (int bit = 0; bit < 8; ++bit) {
                    if (dots[size_t(y) * width + column * 8 + bit])
                        packed |= std::uint8_t(0x80 >> bit);
                }
                bytes += char(packed);
            }
        }
    }
    // Alignment returns to the left so that what prints next is not centred.
    return bytes + EscPos::kLineFeed + EscPos::kAlignLeft;
}

QImage LogoRaster::previewOf(const std::vector<std::uint8_t>& dots, int width, int height) {
    QImage image(width, height, QImage::Format_RGBA8888);
    for (int y = 0; y < height; ++y) {
        auto* pixel = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x)
            pixel[x] =
                dots[size_t(y) * width + x] ? qRgba(0, 0, 0, 255) : qRgba(255, 255, 255, 255);
    }
    return image;
}

std::optional<LogoRender> LogoRaster::build(const QImage& picture, int dots, int widthPercent) {
    if (picture.isNull())
        return std::nullopt;
    const QImage rgba = picture.convertToFormat(QImage::Format_RGBA8888);
    const QRect box = contentBox(rgba);
    const QSize size = targetSize(dots, widthPercent, box.size());
    // The ratio is already in `size`, so scaling must hit it exactly. The second conversion is
    // there because scaling may return another format, and the grey step reads four bytes per
    // pixel.
    const QImage scaled = rgba.copy(box)
                              .scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                              .convertToFormat(QImage::Format_RGBA8888);
    if (scaled.isNull())
        return std::nullopt;
    const std::vector<std::uint8_t> dotted =
        dither(greyOnWhite(scaled), scaled.width(), scaled.height());
    return LogoRender{pack(dotted, scaled.width(), scaled.height()),
                      previewOf(dotted, scaled.width(), scaled.height())};
}
