#pragma once

#include <QColor>

// The colours that carry a meaning on the dashboard, alike in both themes.
struct DashboardColors {
    static inline const QColor green{0x16, 0xA3, 0x4A};   // sales, rising
    static inline const QColor rose{0xF4, 0x3F, 0x5E};    // falling, out, expired, serious
    static inline const QColor amber{0xF5, 0x9E, 0x0B};   // closed, waiting, low, expiring
    static inline const QColor teal{0x14, 0xB8, 0xA6};    // open, nothing low
    static inline const QColor blue{0x25, 0x63, 0xEB};    // links, the chart
    static inline const QColor navy{0x0B, 0x1D, 0x3A};    // the catalogue
    static inline const QColor violet{0x8B, 0x5C, 0xF6};  // the largest stock
};
