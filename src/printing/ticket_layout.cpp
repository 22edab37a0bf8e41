/*
 * Turns the ticket's block layout into JSON text and back and keeps the one in force in `current`.
 * Reading goes from the meta value through a parse and a type check to `fromMap`, which completes
 * the order and forces the required blocks visible. `load` then lets the barcode and QR settings
 * decide the codes block, whatever was stored, while `save` writes and adopts the layout as given.
 */
#include "printing/ticket_layout.h"

#include "data/company/local_db.h"
#include "data/settings/print_settings.h"
#include "printing/ticket_text.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

namespace {

using Json = nlohmann::ordered_json;

const QString kMetaKey = QStringLiteral("ticket_layout");

const QList<TicketBlock> kAlwaysVisible = {TicketBlock::negocio, TicketBlock::documento,
                                           TicketBlock::productos, TicketBlock::totales};

// A JSON value as text: strings as they are, anything else as JSON writes it.
QString textOf(const Json& value) {
    return QString::fromStdString(value.is_string() ? value.get<std::string>() : value.dump());
}

// An absent key or a value that is not an array gives an empty list.
QList<TicketBlock> blocksIn(const Json& map, const char* key) {
    QList<TicketBlock> blocks;
    const auto it = map.find(key);
    if (it == map.end() || !it->is_array())
        return blocks;
    for (const Json& element : *it) {
        if (const auto block = ticketBlocks().named(textOf(element)))
            blocks << *block;
    }
    return blocks;
}

// An absent or null key passes, since `fromMap` has a default for it; only a value of another type
// makes the whole layout unreadable.
bool holds(const Json& map, const char* key, bool (Json::*isKind)() const noexcept) {
    const auto it = map.find(key);
    return it == map.end() || it->is_null() || ((*it).*isKind)();
}

// The stored types the reader cannot make sense of.
bool readable(const Json& map) {
    return map.is_object() && holds(map, "order", &Json::is_array) &&
           holds(map, "visible", &Json::is_array) && holds(map, "blockSpacing", &Json::is_number);
}

}  // namespace

// Runs during static initialization; `ticketBlocks` builds its table on first use, so the order in
// which files set up their globals does not matter.
TicketLayout TicketLayout::current = TicketLayout::standard();

TicketLayout TicketLayout::standard() {
    TicketLayout layout;
    layout.order = ticketBlocks().all();
    for (TicketBlock block : ticketBlocks().all()) {
        if (block != TicketBlock::logo && block != TicketBlock::codigos)
            layout.visible << block;
    }
    return layout;
}

TicketLayout TicketLayout::fromMap(const Json& map) {
    TicketLayout layout;
    layout.order = blocksIn(map, "order");
    // Blocks the stored order lacks go at the end in declaration order: a stored pie, logo becomes
    // pie, logo, negocio, notaSuperior and so on.
    for (TicketBlock block : ticketBlocks().all()) {
        if (!layout.order.contains(block))
            layout.order << block;
    }
    // Goes through `show`, which collapses names stored twice.
    for (TicketBlock block : blocksIn(map, "visible"))
        layout.show(block);
    for (TicketBlock block : kAlwaysVisible)
        layout.show(block);

    // Only the first code point counts: "=-" gives "=", the number 7 gives "7", and absent, null
    // or empty text gives "-".
    const auto separator = map.find("separator");
    const QString separatorText = separator == map.end() || separator->is_null()
                                      ? QString()
                                      : TicketText::left(textOf(*separator), 1);
    layout.separator = separatorText.isEmpty() ? QStringLiteral("-") : separatorText;

    const auto spacing = map.find("blockSpacing");
    if (spacing != map.end() && spacing->is_number()) {
        // Clamped as a double before the cast, because converting a double outside the range of
        // int is undefined: 1.9 gives 1, 7 gives 2 and -3 gives 0.
        const double value = std::trunc(spacing->get<double>());
        layout.blockSpacing = static_cast<int>(std::clamp(value, 0.0, 2.0));
    }
    const auto bigTotal = map.find("bigTotal");
    layout.bigTotal = bigTotal != map.end() && bigTotal->is_boolean() && bigTotal->get<bool>();
    return layout;
}

Json TicketLayout::toMap() const {
    Json orderNames = Json::array();
    for (TicketBlock block : order)
        orderNames.push_back(ticketBlocks().name(block).toStdString());
    Json visibleNames = Json::array();
    for (TicketBlock block : visible)
        visibleNames.push_back(ticketBlocks().name(block).toStdString());
    Json map = Json::object();
    map["order"] = std::move(orderNames);
    map["visible"] = std::move(visibleNames);
    map["separator"] = separator.toStdString();
    map["blockSpacing"] = blockSpacing;
    map["bigTotal"] = bigTotal;
    return map;
}

QString TicketLayout::toJson() const {
    return QString::fromStdString(toMap().dump());
}

TicketLayout TicketLayout::fromJson(const QString& text) {
    if (text.isEmpty())
        return standard();
    // With exceptions turned off, malformed text comes back as a discarded value; it is not an
    // object, so `readable` rejects it before any key is looked up.
    const Json map = Json::parse(text.toStdString(), nullptr, false);
    return readable(map) ? fromMap(map) : standard();
}

QList<TicketBlock> TicketLayout::printed() const {
    QList<TicketBlock> blocks;
    // Walks `order`, not `visible`, so the sequence in which blocks were shown has no effect on
    // the ticket.
    for (TicketBlock block : order) {
        if (visible.contains(block))
            blocks << block;
    }
    return blocks;
}

void TicketLayout::show(TicketBlock block) {
    if (!visible.contains(block))
        visible << block;
}

void TicketLayout::load() {
    TicketLayout layout = fromJson(LocalDb::instance().getMeta(kMetaKey));
    sincronizarCodigos(layout);
    current = std::move(layout);
}

void TicketLayout::save(const TicketLayout& layout) {
    LocalDb::instance().setMeta(kMetaKey, layout.toJson());
    current = layout;
}

bool TicketLayout::isAlwaysVisible(TicketBlock block) {
    return kAlwaysVisible.contains(block);
}

void TicketLayout::sincronizarCodigos(TicketLayout& layout) {
    if (PrintSettings::barcode || PrintSettings::qr)
        layout.show(TicketBlock::codigos);
    else
        layout.hide(TicketBlock::codigos);
}
