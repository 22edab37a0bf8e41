#pragma once

#include "data/models/quote.h"
#include "ui/shared/layout/app_box.h"

#include <QDateTime>
#include <QList>

#include <functional>

class QHBoxLayout;
class QVBoxLayout;

// The recent quotes: a tile for each of the newest, with its status at the
// moment drawn, and over them how many of all the quotes are still open.
class QuoteRecentCard : public AppBox {
    Q_OBJECT
public:
    static constexpr int kShown = 25;

    QuoteRecentCard(const QString& title, std::function<void(const Quote&)> onTap,
                    QWidget* parent = nullptr);

    void setQuotes(const QList<Quote>& quotes, const QDateTime& now);
    // The references with a tile, top first.
    QStringList references() const { return references_; }
    // "N sin cerrar", empty when every quote is sold.
    QString openText() const { return openText_; }
    // The status pill of `reference`'s tile, empty when it has no tile.
    QString statusOf(const QString& reference) const;
    QWidget* tileOf(const QString& reference) const;

private:
    QWidget* tile(const Quote& quote, const QDateTime& now);

    QString title_;
    std::function<void(const Quote&)> onTap_;
    QHBoxLayout* titleRow_;
    QVBoxLayout* rows_;
    QStringList references_;
    QStringList statuses_;
    QList<QWidget*> tiles_;
    QString openText_;
};
