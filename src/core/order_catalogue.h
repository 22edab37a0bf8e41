#pragma once

#include "core/order_parser.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>

// The catalogue as the order parser searches it, normalised once for a whole
// message: codes by hash, names sorted, and every product's name and brand
// in one text, with the products holding each run of three characters, so a
// word is looked for only in the products that hold its rarest run. Made and
// used on one thread, for one message.
class OrderCatalogue {
public:
    explicit OrderCatalogue(const QList<OrderProduct>& products);

    // The first product whose code, or non-empty quick code, is `token`.
    std::optional<int> byCode(const QString& token) const;
    std::optional<int> byName(const QString& name) const;
    // Every product whose name starts with `prefix`, in catalogue order.
    QList<int> withNamePrefix(const QString& prefix) const;
    // The first `limit` products whose name and brand hold every word. Lines
    // of one message often ask the same: an answer is kept for the message.
    QList<int> holdingAll(const QStringList& words, int limit) const;

private:
    static constexpr qsizetype kRun = 3;

    QStringView textOf(int index) const;
    // The first name, in sorted order, not below `key`.
    QList<std::pair<QString, int>>::const_iterator firstFrom(const QString& key) const;
    void indexRuns(int index);
    // The products, in catalogue order, that may hold every word: those
    // holding the rarest run of any of them; none when a run is nowhere.
    const QList<int>& narrowest(const QStringList& words) const;
    QList<int> search(const QStringList& words, int limit) const;
    static quint64 runKey(QStringView run);

    QHash<QString, int> codes_;
    QList<std::pair<QString, int>> sortedNames_;
    // "name brand" of each product, one after the other, each ended by a line
    // break that no normalised word holds.
    QString joined_;
    QList<qsizetype> starts_;
    QHash<quint64, QList<int>> runs_;
    mutable QHash<QString, QList<int>> answered_;
};
