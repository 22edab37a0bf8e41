#pragma once

#include "core/image_tools.h"

#include <QByteArray>
#include <QFuture>
#include <QHash>
#include <QImage>
#include <QMutex>

#include <functional>

// The business logo of the open company as ready-made ESC/POS raster bytes
// per paper width in dots (384 for 58 mm, 576 for 80 mm). The image work runs
// on a worker; printing only copies the cached bytes.
class TicketLogo {
public:
    static constexpr int kNarrowDots = 384;
    static constexpr int kWideDots = 576;
    static constexpr int kDefaultWidthPercent = 70;
    // Printers of more characters a line take 80 mm paper.
    static constexpr int kNarrowColumns = 32;

    // Print the logo on tickets. UI thread, like `widthPercent` and `bytes`.
    static inline bool enabled = false;
    // Logo width in percent of the paper's dots, 30 to 100.
    static inline int widthPercent = kDefaultWidthPercent;
    // The stored image file; empty when the company has no logo.
    static inline QByteArray bytes;

    static bool hasLogo() { return !bytes.isEmpty(); }
    // The paper's dots for a printer of `columns` characters a line.
    static int dotsFor(int columns) { return columns > kNarrowColumns ? kWideDots : kNarrowDots; }
    // The raster for that width, or nothing when the logo is off, there is no
    // image or that width could not be built.
    static QByteArray escPosFor(int dots);
    // The dithered logo as it prints, whether the logo is on or not; a null
    // image when there is no image or that width could not be built.
    static QImage previewFor(int dots);
    // Replaces the cached raster of one width.
    static void setRaster(int dots, const QByteArray& raster);

    // Reads the open company's logo, switch and width and builds both widths
    // before returning. A stored image that is not valid base64 means no logo.
    static void load();
    // Shrinks the picked image on a worker, stores it for the company and
    // rebuilds; empty bytes remove the logo. When another image is set before
    // this one's shrink ends, this one is dropped.
    static QFuture<void> setImage(const QByteArray& picked);
    // Stores `enabled` and `widthPercent` for the open company.
    static void saveSettings();
    // Rebuilds both widths on a worker from `bytes` and `widthPercent`; a
    // rebuild that ends after a newer one began is dropped.
    static QFuture<void> prepare();

    // How a picked image is shrunk before it is stored (tests stand in here).
    using Shrinker = std::function<QFuture<ImagenLista>(const QByteArray& picked)>;
    static void setShrinker(Shrinker shrinker);

    // The stored width text as a percentage: 70 unless a whole number, then
    // kept within 30 to 100.
    static int parseWidth(const QString& stored);

private:
    static void storeImage(const QByteArray& image);

    static inline QMutex mutex_;
    // Guarded by `mutex_`: written by the worker, read when printing.
    static inline QHash<int, QByteArray> raster_;
    static inline QHash<int, QImage> preview_;
    static inline int rasterGeneration_ = 0;
    // UI thread only.
    static inline int imageGeneration_ = 0;
    static Shrinker shrinker_;
};
