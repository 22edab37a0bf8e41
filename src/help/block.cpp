/*
 * Builds the pieces of a help guide and turns each into two forms, a JSON object and a lower-case
 * search string. The factories go through blockOf, so members a kind does not use keep their empty
 * or default values. toJson and searchText both switch on the kind and take its Spanish name from
 * the same function, so those names are output and searchable text at once. A new kind needs a
 * case in kindName and in both switches.
 */
#include "help/block.h"

namespace {

QString kindName(BlockKind kind) {
    switch (kind) {
        case BlockKind::heading:
            return QStringLiteral("titulo");
        case BlockKind::paragraph:
            return QStringLiteral("parrafo");
        case BlockKind::steps:
            return QStringLiteral("pasos");
        case BlockKind::points:
            return QStringLiteral("puntos");
        case BlockKind::fields:
            return QStringLiteral("campos");
        case BlockKind::note:
            return QStringLiteral("aviso");
    }
    // Reached only by a value outside the enumerators; with no default case, a compiler can warn
    // when a new kind is not listed above.
    return {};
}

// QString holds UTF-16, while nlohmann::json expects its strings in UTF-8.
std::string utf8(const QString& text) {
    return text.toStdString();
}

// A list as its elements between square brackets, a comma and a space apart.
QString listText(const QStringList& elements) {
    return QLatin1Char('[') + elements.join(QStringLiteral(", ")) + QLatin1Char(']');
}

// A block of `kind` holding `text` or `items`, as its kind takes.
Block blockOf(BlockKind kind, const QString& text = {}, const QStringList& items = {}) {
    Block block;
    block.kind = kind;
    block.text = text;
    block.items = items;
    return block;
}

}  // namespace

QString noteLevelName(NoteLevel level) {
    switch (level) {
        case NoteLevel::tip:
            return QStringLiteral("dato");
        case NoteLevel::caution:
            return QStringLiteral("ojo");
        case NoteLevel::danger:
            return QStringLiteral("peligro");
    }
    return {};
}

Block Block::heading(const QString& text) {
    return blockOf(BlockKind::heading, text);
}

Block Block::paragraph(const QString& text) {
    return blockOf(BlockKind::paragraph, text);
}

Block Block::steps(const QStringList& items) {
    return blockOf(BlockKind::steps, {}, items);
}

Block Block::points(const QStringList& items) {
    return blockOf(BlockKind::points, {}, items);
}

Block Block::fieldList(const QList<QPair<QString, QString>>& fields) {
    Block block = blockOf(BlockKind::fields);
    block.fields = fields;
    return block;
}

Block Block::note(NoteLevel level, const QString& text) {
    Block block = blockOf(BlockKind::note, text);
    // Set after blockOf, which leaves the level at its default, tip.
    block.level = level;
    return block;
}

nlohmann::ordered_json Block::toJson() const {
    nlohmann::ordered_json json;
    // Goes in first because ordered_json keeps the order of insertion.
    json["tipo"] = utf8(kindName(kind));
    switch (kind) {
        case BlockKind::heading:
        case BlockKind::paragraph:
            json["texto"] = utf8(text);
            break;
        case BlockKind::steps:
        case BlockKind::points: {
            nlohmann::ordered_json list = nlohmann::ordered_json::array();
            for (const QString& item : items)
                list.push_back(utf8(item));
            json["items"] = list;
            break;
        }
        case BlockKind::fields: {
            // Each pair becomes one object, {"campo": name, "valor": what goes in it}, so the
            // order of the fields survives in the array.
            nlohmann::ordered_json list = nlohmann::ordered_json::array();
            for (const auto& [field, value] : fields)
                list.push_back({{"campo", utf8(field)}, {"valor", utf8(value)}});
            json["items"] = list;
            break;
        }
        case BlockKind::note:
            // The level comes before the text, and searchText keeps the same order.
            json["nivel"] = utf8(noteLevelName(level));
            json["texto"] = utf8(text);
            break;
    }
    return json;
}

QString Block::searchText() const {
    QStringList values{kindName(kind)};
    switch (kind) {
        case BlockKind::heading:
        case BlockKind::paragraph:
            values << text;
            break;
        case BlockKind::steps:
        case BlockKind::points:
            values << listText(items);
            break;
        case BlockKind::fields: {
            QStringList pairs;
            for (const auto& [field, value] : fields)
                pairs << QStringLiteral("{campo: ") + field + QStringLiteral(", valor: ") + value +
                             QLatin1Char('}');
            values << listText(pairs);
            break;
        }
        case BlockKind::note:
            values << noteLevelName(level) << text;
            break;
    }
    // Lowering the joined text covers the names and the content in one go: a danger note "No
    // copies" gives "aviso peligro no copies".
    return values.join(QLatin1Char(' ')).toLower();
}
