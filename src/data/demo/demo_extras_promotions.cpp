/*
 * Works out a sample's promotions in memory and leaves storing them to the caller. The product
 * rows are counted by category to find the largest and the smallest: the largest gets a dated
 * percentage offer and the smallest a two for one. Between them goes an offer tied to weekdays,
 * chosen by the kind of business.
 */
#include "data/demo/demo_extras_promotions.h"

#include "core/date_time_text.h"

#include <QHash>
#include <QStringList>

namespace {

struct CategorySpan {
    QString top;
    QString bottom;
};

// The categories with most and fewest rows; on a tie the one met first.
CategorySpan categorySpan(const QList<DemoProduct>& products) {
    // Remembers the categories as they appear, since QHash has no dependable order and ties would
    // otherwise be settled differently from run to run.
    QStringList order;
    QHash<QString, int> rows;
    for (const DemoProduct& product : products) {
        if (!rows.contains(product.category))
            order << product.category;
        ++rows[product.category];
    }
    CategorySpan span;
    for (const QString& category : order) {
        // The strict comparisons keep the earlier category on a tie: with 5, 3 and 3 rows, the
        // first is top and the second is bottom. If all are equal, the first is both.
        if (span.top.isEmpty() || rows[category] > rows[span.top])
            span.top = category;
        if (span.bottom.isEmpty() || rows[category] < rows[span.bottom])
            span.bottom = category;
    }
    return span;
}

// Empty hours mean the offer is not limited to part of the day.
struct WeekdayOffer {
    QString name;
    QString weekdays;
    double percent;
    QString from;
    QString to;
};

// Days are numbered from 1 for Monday to 7 for Sunday and joined by commas, so "4,5,6" runs from
// Thursday to Saturday. Kinds not named here get the Monday offer.
WeekdayOffer weekdayOffer(const QString& kind) {
    if (kind == QStringLiteral("restaurante"))
        return {QStringLiteral("Happy hour"), QStringLiteral("4,5,6"), 25, QStringLiteral("17:00"),
                QStringLiteral("19:00")};
    if (kind == QStringLiteral("tienda"))
        return {QStringLiteral("Fin de semana"), QStringLiteral("6,7"), 10, {}, {}};
    if (kind == QStringLiteral("farmacia"))
        return {QStringLiteral("Martes del adulto mayor"), QStringLiteral("2"), 12, {}, {}};
    if (kind == QStringLiteral("ropa"))
        return {QStringLiteral("Viernes de moda"), QStringLiteral("5"), 20, {}, {}};
    return {QStringLiteral("Lunes flojo"), QStringLiteral("1"), 10, {}, {}};
}

Promotion byWeekday(const QString& kind) {
    const WeekdayOffer offer = weekdayOffer(kind);
    // Designated initialisers must follow the order in which the fields are declared; those left
    // out, such as dates and scope, keep their defaults.
    return Promotion({.name = offer.name,
                      .value = offer.percent,
                      .weekdays = offer.weekdays,
                      .startsAt = offer.from,
                      .endsAt = offer.to});
}

}  // namespace

// The dated offers begin before `today` and end after it, so they are already running when the
// demo opens: for 10 March, the first goes from 7 to 20 March and the two for one from 9 to 16
// March.
QList<Promotion> DemoExtrasPromotions::of(const DemoRubro& rubro, const QDate& today) {
    const CategorySpan span = categorySpan(rubro.products);
    QList<Promotion> promotions;
    promotions << Promotion({.name = seasonName(rubro.kind),
                             .value = 15,
                             .scope = Promotion::kScopeCategory,
                             .target = span.top,
                             .startsOn = DateTimeText::day(today.addDays(-3)),
                             .endsOn = DateTimeText::day(today.addDays(10))});
    promotions << byWeekday(rubro.kind);
    // With one category, or all of equal size, top and bottom are the same, and this keeps it from
    // getting two offers; the list then has two promotions instead of three.
    if (span.bottom != span.top)
        promotions << Promotion({.name = QStringLiteral("2x1 en ") + span.bottom,
                                 .kind = Promotion::kNxM,
                                 .value = 2,
                                 .pay = 1,
                                 .scope = Promotion::kScopeCategory,
                                 .target = span.bottom,
                                 .startsOn = DateTimeText::day(today.addDays(-1)),
                                 .endsOn = DateTimeText::day(today.addDays(6))});
    return promotions;
}

QString DemoExtrasPromotions::seasonName(const QString& kind) {
    if (kind == QStringLiteral("restaurante"))
        return QStringLiteral("Semana del plato fuerte");
    if (kind == QStringLiteral("ropa"))
        return QStringLiteral("Liquidación de temporada");
    if (kind == QStringLiteral("farmacia"))
        return QStringLiteral("Semana de la salud");
    if (kind == QStringLiteral("taller") || kind == QStringLiteral("celulares"))
        return QStringLiteral("Promoción de mano de obra");
    return QStringLiteral("Oferta de la semana");
}
