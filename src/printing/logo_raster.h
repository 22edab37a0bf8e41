#pragma once

#include <QByteArray>
#include <QImage>
#include <QRect>
#include <QSize>

#include <cstdint>
#include <optional>
#include <vector>

// The logo of one paper width, ready to print and to show.
struct LogoRender {
    QByteArray raster;
    QImage preview;
};

// Turns a picture into black-and-white ESC/POS raster bytes: crop to the
// content, scale to a share of the paper, Floyd–Steinberg dithering, GS v 0
// bands. Pure functions of their arguments, safe on any thread.
class LogoRaster {
public:
    static constexpr int kMaxHeight = 240;
    static constexpr int kBandRows = 64;

    // Nothing when the picture has no pixels to work with.
    static std::optional<LogoRender> build(const QImage& picture, int dots, int widthPercent);

    // The box of the non-background pixels with a 2-pixel margin; the whole
    // picture when nothing in it is content.
    static QRect contentBox(const QImage& rgba);
    // Width (a multiple of 8, at most the paper's) and height (240 at most,
    // unless even 8 dots are too tall) for a box of `box` pixels.
    static QSize targetSize(int dots, int widthPercent, QSize box);
    // One byte per dot, 1 black, 0 white; `grey` holds 0–255 levels row by row.
    static std::vector<std::uint8_t> dither(std::vector<float> grey, int width, int height);
    static QByteArray pack(const std::vector<std::uint8_t>& dots, int width, int height);
    static QImage previewOf(const std::vector<std::uint8_t>& dots, int width, int height);
};
