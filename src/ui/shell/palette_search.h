#pragma once

#include "ui/shell/palette_target.h"

#include <QList>
#include <QString>

// The kind of a hit of the command palette, in the order the groups show.
enum class PaletteKind { modulo, producto, cliente, venta };

// One line of the palette's results and the module it leads to.
struct PaletteHit {
    PaletteKind kind = PaletteKind::modulo;
    QString icon;
    QString title;
    QString subtitle;
    QString trailing;
    QString target;
};

// What the command palette finds for a query: the modules the user can see,
// then a few products, customers and recent sales. Only navigates.
class PaletteSearch {
public:
    static constexpr int kProducts = 6;
    static constexpr int kCustomers = 5;
    static constexpr int kSales = 5;
    static constexpr int kRecentSales = 300;
    static constexpr int kMinRecordQuery = 2;

    explicit PaletteSearch(QList<PaletteTarget> targets) : targets_(std::move(targets)) {}

    // With an empty query, the quick-access modules.
    QList<PaletteHit> modulosQueCoinciden(const QString& query) const;
    // The modules, then, from two characters on, the records. A failing
    // search of one kind of record ends the list there.
    QList<PaletteHit> buscar(const QString& text) const;
    // The heading of a kind's group; `typed` when the field holds a query.
    static QString grupoDe(PaletteKind kind, bool typed);

private:
    static void addProducts(QList<PaletteHit>& hits, const QString& query);
    static void addCustomers(QList<PaletteHit>& hits, const QString& query);
    static void addSales(QList<PaletteHit>& hits, const QString& query);

    QList<PaletteTarget> targets_;
};
