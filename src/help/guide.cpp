/*
 * Answers a search against one help guide and writes the guide as JSON. The search is trimmed and
 * lowered once, then tried on the title, the summary, the phrases and the blocks, stopping at the
 * first hit.
 */
#include "help/guide.h"

#include <algorithm>

bool Guide::matches(const QString& search) const {
    // The whole search must sit inside one text: "caja impresora" does not match two words that
    // stand apart.
    const QString q = search.trimmed().toLower();
    if (q.isEmpty())
        return true;
    if (title.toLower().contains(q) || summary.toLower().contains(q))
        return true;
    const auto holds = [&q](const QString& text) { return text.toLower().contains(q); };
    if (std::any_of(phrases.cbegin(), phrases.cend(), holds))
        return true;
    return std::any_of(blocks.cbegin(), blocks.cend(),
                       [&q](const Block& block) { return block.searchText().contains(q); });
}

nlohmann::ordered_json Guide::toJson() const {
    nlohmann::ordered_json json;
    json["id"] = id.toStdString();
    json["titulo"] = title.toStdString();
    json["resumen"] = summary.toStdString();
    json["categoria"] = categoryHeading(category).toStdString();
    json["icono"] = icon.toStdString();
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const QString& phrase : phrases)
        list.push_back(phrase.toStdString());
    json["buscar"] = list;
    nlohmann::ordered_json content = nlohmann::ordered_json::array();
    for (const Block& block : blocks)
        content.push_back(block.toJson());
    json["contenido"] = content;
    return json;
}
