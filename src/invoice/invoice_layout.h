#pragma once

#include "invoice/invoice_block.h"
#include "invoice/invoice_column.h"

#include <QColor>
#include <QList>
#include <QString>

#include <nlohmann/json_fwd.hpp>

// How the company's page-sized documents look: blocks and their order, the
// items table's columns and a few settings of appearance. Each company keeps
// its own under the meta key `invoice_layout`.
class InvoiceLayout {
public:
    static constexpr qint64 kStandardAccent = 0x2563EB;
    static constexpr double kMinLogoHeight = 24;
    static constexpr double kMaxLogoHeight = 90;

    QList<InvoiceBlock> order;
    // Without repeats, in the order the blocks were added.
    QList<InvoiceBlock> visible;
    QList<InvoiceColumn> columns;
    double textScale = 1;
    // Inches, on all four sides.
    double margin = 0.7;
    // RGB in the three low bytes; higher bits are ignored.
    qint64 accent = kStandardAccent;
    bool tintedTableHeader = true;
    bool zebraRows = false;
    bool signatureLine = false;
    QString footerNote;
    bool showLogo = false;
    // Points on letter paper, 24 to 90.
    double logoHeight = 46;

    // The layout in force; the standard one until a company is loaded.
    static InvoiceLayout current;

    static InvoiceLayout standard();
    // Layouts are plain values: a copy shares nothing with its source.
    InvoiceLayout clone() const { return *this; }

    bool shows(InvoiceBlock block) const { return visible.contains(block); }
    bool hasColumn(InvoiceColumn column) const { return columns.contains(column); }
    // The blocks of `order` that are visible, in printing order.
    QList<InvoiceBlock> printed() const;
    // The accent as an opaque colour.
    QColor accentColor() const;

    nlohmann::ordered_json toMap() const;
    // Throws std::invalid_argument when a key holds the wrong JSON type.
    static InvoiceLayout fromMap(const nlohmann::ordered_json& map);
    QString toJson() const;
    // The layout a stored text describes; the standard one when the text is
    // empty or cannot be read as a layout.
    static InvoiceLayout fromJson(const QString& text);

    // Reads the open company's layout into `current`.
    static void load();
    // Makes the layout `current`, then stores it for the open company; a
    // failed write reaches the caller with `current` already replaced.
    static void save(const InvoiceLayout& layout);

    bool operator==(const InvoiceLayout&) const = default;
};
