#include "selling/counter_catalogue.h"

#include <gtest/gtest.h>

#include <algorithm>

// The counter's search over names and codes that are not plain ASCII: each
// typed text finds the products whose lower-cased name or code holds it, both
// by a search of its own and by narrowing the one typed before it.

namespace {

Product product(qint64 id, const QString& code, const QString& name) {
    Product p;
    p.id = id;
    p.code = code;
    p.name = name;
    return p;
}

void stock(CounterCatalogue& catalogue) {
    CounterCatalogue::Contents contents;
    contents.products.assign({
        product(1, QStringLiteral("CAFE-1"), QStringLiteral("Café molido")),
        product(2, QStringLiteral("PIN-2"), QStringLiteral("PIÑA en almíbar")),
        product(3, QStringLiteral("JAL-3"), QStringLiteral("Chile jalapeño")),
        product(4, QStringLiteral("ÑAN-4"), QStringLiteral("Ñandú de peluche")),
        product(5, QStringLiteral("TAZA-☕"), QStringLiteral("Taza 𝄞 musical")),
        product(6, QStringLiteral("PAN-6"), QStringLiteral("Pan dulce")),
    });
    catalogue.assign(std::move(contents));
}

QList<qint64> shownIds(const CounterCatalogue& catalogue) {
    QList<qint64> ids;
    for (const int i : catalogue.visible())
        ids << *catalogue.products().at(i).id;
    std::sort(ids.begin(), ids.end());
    return ids;
}

}  // namespace

TEST(CounterSearch, FindsAccentsEnyesAndCharactersBeyondTheBasicPlane) {
    const struct {
        const char* typed;
        QList<qint64> found;
    } cases[] = {
        {"ñ", {2, 3, 4}},     {"piña", {2}},   {"PIÑA", {2}},   {"é", {1}},
        {"café m", {1}},      {"ñan", {4}},    {"ñan-4", {4}},  {"ú", {4}},
        {"☕", {5}},           {"𝄞", {5}},      {"n", {2, 4, 6}},
        {"a", {1, 2, 3, 4, 5, 6}},             {"cafe", {1}},   {"xyz", {}},
    };
    for (const auto& c : cases) {
        CounterCatalogue alone;
        stock(alone);
        alone.setSearch(QString::fromUtf8(c.typed));
        EXPECT_EQ(shownIds(alone), c.found) << c.typed;
    }
    // Typed a character at a time, each search narrows the one before it.
    CounterCatalogue typing;
    stock(typing);
    const QString typed = QStringLiteral("ñandú");
    const QList<QList<qint64>> found = {{2, 3, 4}, {2, 4}, {4}, {4}, {4}};
    for (qsizetype length = 1; length <= typed.size(); ++length) {
        typing.setSearch(typed.left(length));
        EXPECT_EQ(shownIds(typing), found.at(length - 1)) << typed.left(length).toStdString();
    }
}
