#pragma once

#include "ui/shared/theme/app_ink.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>

class QFont;
class QPainter;
class QRect;

// A small pill after a cell's text, on its line.
struct AppCellTag {
    QString text;
    AppInk ink = AppColorRole::muted;
    QString icon = {};
};

// What one cell of a data list shows. Cells are drawn, not built as widgets,
// so a list of any length costs only the rows on screen.
struct AppCell {
    QString text;
    AppInk ink = AppColorRole::text;
    bool bold = false;
    bool pill = false;      // a badge in the ink colour instead of plain text
    QString icon = {};      // optional icon before the text
    QString subtitle = {};  // optional second line
    AppInk subtitleInk = AppColorRole::muted;
    QString badge = {};     // optional letter in a filled circle before the text
    AppInk badgeInk = AppColorRole::accent;
    // A product's stored picture before the text, as a square thumbnail; a
    // box stands in when it has none or it cannot be read. Without a value
    // the cell has no picture place.
    std::optional<QString> picture = std::nullopt;
    // A pill with a subtitle is a box of two lines: the text over the subtitle.
    // Pills after the text of a plain cell; the text shortens first.
    QList<AppCellTag> tags = {};
    // An icon in a circle tinted with `badgeInk` before the text, in place of `badge`.
    QString badgeIcon = {};
    // A thin bar under the lines, filled to this share (0..1) in `progressInk`.
    std::optional<double> progress = std::nullopt;
    AppInk progressInk = AppColorRole::accent;
    // The text crossed out: a figure that no longer holds (an invoice cost under freight).
    bool struck = false;

    static constexpr int kPictureSide = 44;

    // Draws the cell into `area`, vertically centred, aligned left or right.
    void paint(QPainter& painter, const QRect& area, Qt::Alignment alignment, const QFont& base,
               bool forceBold = false, double px = 14) const;
    // The height the cell needs.
    int height(const QFont& base) const;
    // The width the cell needs to be drawn without shortening, as `paint` draws it.
    int width(const QFont& base) const;
    // The first line as `paint` draws it in an area `areaWidth` wide: ending
    // in an ellipsis when the room is short.
    QString shownText(int areaWidth, const QFont& base, bool forceBold = false,
                      double px = 14) const;

private:
    // What the text's line keeps of `areaWidth` after the picture, badge and icon.
    int textRoom(int areaWidth) const;
};

// A row button of a data list, drawn like `AppRowAction`.
struct AppListAction {
    QString icon;
    QString tooltip;
    AppInk ink = AppColorRole::accent;
    std::function<void()> onTap;
};
