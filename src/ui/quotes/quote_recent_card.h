#pragma once

#include "data/models/quote.h"
#include "ui/shared/pages/document_tiles_card.h"

#include <QDateTime>
#include <QList>

#include <functional>

// The recent quotes: a tile for each of the newest, with its status at the
// moment drawn, and over them how many of all the quotes are still open.
class QuoteRecentCard : public DocumentTilesCard {
    Q_OBJECT
public:
    static constexpr int kShown = 25;

    QuoteRecentCard(const QString& title, std::function<void(const Quote&)> onTap,
                    QWidget* parent = nullptr);

    void setQuotes(const QList<Quote>& quotes, const QDateTime& now);
    // "N sin cerrar", empty when every quote is sold.
    QString openText() const { return pillText(); }

private:
    Tile tile(const Quote& quote, const QDateTime& now) const;

    std::function<void(const Quote&)> onTap_;
};
