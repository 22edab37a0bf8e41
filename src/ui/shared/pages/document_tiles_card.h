#pragma once

#include "ui/shared/layout/app_box.h"
#include "ui/shared/theme/app_ink.h"

#include <QDateTime>
#include <QList>
#include <QStringList>

#include <functional>

class QHBoxLayout;
class QVBoxLayout;

// The newest documents of a kind, a tile each (its mark, reference, date and
// party, total and status), under a title that a pill may follow; a tile
// is tapped to act on its document.
class DocumentTilesCard : public AppBox {
    Q_OBJECT
public:
    // What the card says while there are no tiles.
    struct Empty {
        QString icon;
        QString title;
        QString hint;
    };

    // The card's title: its icon and words, and the icon of the pill after it.
    struct Heading {
        QString icon;
        QString title;
        QString pillIcon;
    };

    // What tells one kind of document's card from another's.
    struct Setup {
        QString name;
        Heading heading;
        Empty empty;
        QString tapHint;
        // Over why the documents could not be read; only a card that says so needs it.
        QString failureTitle = {};
        // Between a tile's mark and its words.
        int markGap = 0;
    };

    struct Tile {
        QString reference;
        QDateTime date;
        QString party;
        double total = 0;
        QString status;
        AppInk ink = AppColorRole::accent;
        QWidget* mark = nullptr;
        std::function<void()> onTap;
    };

    explicit DocumentTilesCard(const Setup& setup, QWidget* parent = nullptr);

    // The title, with `pill` beside it unless it is empty, and a tile each;
    // with none, a word saying there are none yet.
    void showTiles(const QString& pill, const QList<Tile>& tiles);
    // Why the documents could not be read, in place of the tiles.
    void showFailure(const QString& sentence);

    // The references with a tile, top first.
    QStringList references() const { return references_; }
    QString pillText() const { return pill_; }
    // The status pill of `reference`'s tile, empty when it has no tile.
    QString statusOf(const QString& reference) const;
    // The tile of `reference`, or null.
    QWidget* tileOf(const QString& reference) const;

private:
    void startOver(const QString& pill);
    QWidget* tile(const Tile& tile) const;

    Setup setup_;
    QHBoxLayout* titleRow_;
    QVBoxLayout* rows_;
    QStringList references_;
    QStringList statuses_;
    QList<QWidget*> tiles_;
    QString pill_;
};
