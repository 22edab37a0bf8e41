#pragma once

#include <QByteArray>
#include <QHash>

// The business logo of the open company as ready-made ESC/POS raster bytes
// per paper width in dots (384 for 58 mm, 576 for 80 mm). Printing only
// copies the cached bytes.
class TicketLogo {
public:
    // Print the logo on tickets.
    static inline bool enabled = false;
    // The stored image file; empty when the company has no logo.
    static inline QByteArray bytes;

    static bool hasLogo() { return !bytes.isEmpty(); }
    // The raster for that width, or nothing when the logo is off, there is no
    // image or that width could not be built.
    static QByteArray escPosFor(int dots);
    // Replaces the cached raster of one width.
    static void setRaster(int dots, const QByteArray& raster);

private:
    static inline QHash<int, QByteArray> _raster;
};
