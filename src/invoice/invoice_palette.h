#pragma once

#include <QColor>
#include <QString>

// The fixed colours of page-sized documents, the same on paper and on the
// preview; only the accent comes from the layout.
namespace InvoicePalette {
inline const QColor text{0x0B1D3A};
inline const QColor grey{0x64748B};
inline const QColor rule{0xE6ECF4};
inline const QColor zebra{0xF6F8FC};
inline const QColor titleFill{0xEFF4FF};
inline const QColor balance{0xF59E0B};
// The family every page-sized document is set in.
inline const QString fontFamily = QStringLiteral("DejaVu Sans");
// The small line at the foot of every page-sized document.
inline const QString mark = QStringLiteral("Generado con Tavrin, de Olvantec");
}  // namespace InvoicePalette
