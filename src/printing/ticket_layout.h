#pragma once

#include "printing/ticket_block.h"

#include <QList>
#include <QString>

#include <nlohmann/json_fwd.hpp>

// Which blocks of the sale ticket print, in what order, what line stands
// between two of them and whether the TOTAL prints large. Each company keeps
// its own under the meta key `ticket_layout`.
class TicketLayout {
public:
    // Printing order; after reading it holds every block.
    QList<TicketBlock> order;
    // The blocks that print, without repeats, in the order they were added.
    QList<TicketBlock> visible;
    // One character, repeated over the whole width between two blocks.
    QString separator = QStringLiteral("-");
    // Empty lines before each separator line, 0 to 2.
    int blockSpacing = 0;
    bool bigTotal = false;

    // The layout in force; the standard one until a company is loaded.
    static TicketLayout current;

    static TicketLayout standard();
    // Reads a decoded layout leniently: unknown names are skipped, the four
    // blocks a ticket cannot do without are always visible. The caller has
    // checked the types of `order`, `visible` and `blockSpacing`.
    static TicketLayout fromMap(const nlohmann::ordered_json& map);
    nlohmann::ordered_json toMap() const;
    // The stored text: `toMap` as compact JSON.
    QString toJson() const;
    // The layout a stored text describes, or the standard one when the text is
    // empty or cannot be read as a layout.
    static TicketLayout fromJson(const QString& text);

    // The blocks of `order` that are visible, in printing order.
    QList<TicketBlock> printed() const;
    bool isVisible(TicketBlock block) const { return visible.contains(block); }
    // The blocks a ticket cannot do without.
    static bool isAlwaysVisible(TicketBlock block);
    void show(TicketBlock block);
    void hide(TicketBlock block) { visible.removeAll(block); }

    // Reads the open company's layout into `current`, the codes block
    // following the print settings. An unreadable layout gives the standard.
    static void load();
    // Stores the layout for the open company, then makes it `current`.
    static void save(const TicketLayout& layout);
    // Shows the codes block exactly when the barcode or the QR code is on.
    static void sincronizarCodigos(TicketLayout& layout);

    bool operator==(const TicketLayout&) const = default;
};
