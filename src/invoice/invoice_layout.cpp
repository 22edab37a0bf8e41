/*
 * Turns the document layout into JSON and back, and keeps the copy in force in step with the
 * company database. Loading goes from the stored text through fromJson() to fromMap(), which
 * repairs incomplete lists; text that cannot be read gives the standard layout. Saving runs the
 * other way through toMap() and toJson().
 */
#include "invoice/invoice_layout.h"

#include "data/company/local_db.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace {

using Json = nlohmann::ordered_json;

const QString kMetaKey = QStringLiteral("invoice_layout");

// A value that is not a string becomes its JSON text, so the number 12 reads as "12".
QString textOf(const Json& value) {
    return QString::fromStdString(value.is_string() ? value.get<std::string>() : value.dump());
}

// The key's value, or nullptr when it is absent or null.
const Json* present(const Json& map, const char* key) {
    const auto it = map.find(key);
    return it == map.end() || it->is_null() ? nullptr : &*it;
}

// An absent key gives an empty list and unknown names are skipped, but a value that is not an
// array throws. Repeated names are kept.
template <typename T>
QList<T> namesIn(const Json& map, const char* key, const EnumNames<T>& names) {
    QList<T> values;
    const Json* array = present(map, key);
    if (!array)
        return values;
    if (!array->is_array())
        throw std::invalid_argument(key);
    for (const Json& element : *array) {
        if (const auto value = names.named(textOf(element)))
            values << *value;
    }
    return values;
}

// Only an absent or null key takes the fallback; a value of another type throws, which makes
// fromJson() drop the whole layout.
double numberIn(const Json& map, const char* key, double fallback) {
    const Json* value = present(map, key);
    if (!value)
        return fallback;
    if (!value->is_number())
        throw std::invalid_argument(key);
    return value->get<double>();
}

// Unlike numberIn(), a wrong type does not throw here: it counts as false.
bool isTrue(const Json& map, const char* key) {
    const Json* value = present(map, key);
    return value && value->is_boolean() && value->get<bool>();
}

template <typename T>
Json namesOf(const QList<T>& values, const EnumNames<T>& names) {
    Json stored = Json::array();
    for (T value : values)
        stored.push_back(names.name(value).toStdString());
    return stored;
}

}  // namespace

InvoiceLayout InvoiceLayout::current = InvoiceLayout::standard();

InvoiceLayout InvoiceLayout::standard() {
    InvoiceLayout layout;
    layout.order = invoiceBlocks().all();
    layout.visible = invoiceBlocks().all();
    layout.columns = {InvoiceColumn::descripcion, InvoiceColumn::cantidad, InvoiceColumn::precio,
                      InvoiceColumn::importe};
    return layout;
}

// Walks `order` rather than `visible`, because `visible` keeps the order in which blocks were
// added.
QList<InvoiceBlock> InvoiceLayout::printed() const {
    QList<InvoiceBlock> blocks;
    for (InvoiceBlock block : order) {
        if (visible.contains(block))
            blocks << block;
    }
    return blocks;
}

// Masks off the higher bits, then sets full alpha: 0x2563EB becomes 0xFF2563EB.
QColor InvoiceLayout::accentColor() const {
    return QColor::fromRgb(static_cast<QRgb>(accent & 0xFFFFFF) | 0xFF000000u);
}

Json InvoiceLayout::toMap() const {
    Json map = Json::object();
    map["order"] = namesOf(order, invoiceBlocks());
    map["visible"] = namesOf(visible, invoiceBlocks());
    map["columns"] = namesOf(columns, invoiceColumns());
    map["textScale"] = textScale;
    map["margin"] = margin;
    map["accent"] = accent;
    map["tintedTableHeader"] = tintedTableHeader;
    map["zebraRows"] = zebraRows;
    map["signatureLine"] = signatureLine;
    map["footerNote"] = footerNote.toStdString();
    map["showLogo"] = showLogo;
    map["logoHeight"] = logoHeight;
    return map;
}

InvoiceLayout InvoiceLayout::fromMap(const Json& map) {
    InvoiceLayout layout;
    layout.order = namesIn(map, "order", invoiceBlocks());
    // Blocks missing from the stored order go to the end in standard order, so `order` holds every
    // block. A stored ["totales"] becomes totales, encabezado, datosFiscales, cliente and so on.
    for (InvoiceBlock block : invoiceBlocks().all()) {
        if (!layout.order.contains(block))
            layout.order << block;
    }

    layout.columns = namesIn(map, "columns", invoiceColumns());
    // Must name the same columns as isMandatoryColumn(). This also guarantees the table at least
    // two columns.
    for (InvoiceColumn column : {InvoiceColumn::descripcion, InvoiceColumn::importe}) {
        if (!layout.columns.contains(column))
            layout.columns << column;
    }

    const QList<InvoiceBlock> visible = namesIn(map, "visible", invoiceBlocks());
    // Appends the blocks of isMandatoryBlock(), so the two lists must agree; the check below drops
    // repeats.
    for (InvoiceBlock block :
         visible + QList<InvoiceBlock>{InvoiceBlock::encabezado, InvoiceBlock::productos,
                                       InvoiceBlock::totales}) {
        if (!layout.visible.contains(block))
            layout.visible << block;
    }

    layout.textScale = numberIn(map, "textScale", 1);
    layout.margin = numberIn(map, "margin", 0.7);
    layout.accent = static_cast<qint64>(std::trunc(numberIn(map, "accent", kStandardAccent)));
    const Json* tinted = present(map, "tintedTableHeader");
    // On unless the stored value is exactly false, the reverse of the flags read with isTrue().
    layout.tintedTableHeader = !(tinted && tinted->is_boolean() && !tinted->get<bool>());
    layout.zebraRows = isTrue(map, "zebraRows");
    layout.signatureLine = isTrue(map, "signatureLine");
    layout.showLogo = isTrue(map, "showLogo");
    const Json* note = present(map, "footerNote");
    layout.footerNote = note ? textOf(*note) : QString();
    // A stored 120 becomes 90 and a stored 10 becomes 24.
    layout.logoHeight = std::clamp(numberIn(map, "logoHeight", 46), kMinLogoHeight, kMaxLogoHeight);
    return layout;
}

QString InvoiceLayout::toJson() const {
    return QString::fromStdString(toMap().dump());
}

InvoiceLayout InvoiceLayout::fromJson(const QString& text) {
    if (text.isEmpty())
        return standard();
    // With exceptions turned off, a syntax error gives a discarded value, which is not an object
    // and so falls to the standard layout below.
    const Json map = Json::parse(text.toStdString(), nullptr, false);
    if (!map.is_object())
        return standard();
    try {
        return fromMap(map);
    } catch (const std::exception&) {
        return standard();
    }
}

void InvoiceLayout::load() {
    current = fromJson(LocalDb::instance().getMeta(kMetaKey));
}

void InvoiceLayout::save(const InvoiceLayout& layout) {
    current = layout;
    LocalDb::instance().setMeta(kMetaKey, layout.toJson());
}
