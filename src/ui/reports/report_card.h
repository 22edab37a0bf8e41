#pragma once

#include "ui/shared/layout/app_box.h"
#include "ui/shared/theme/app_ink.h"

#include <QList>

class AppCardGrid;
class QVBoxLayout;

// A card of a report tab: its heading (icon, title, trailing controls), then
// what the tab puts in `body`.
class ReportCard : public AppBox {
    Q_OBJECT
public:
    ReportCard(const QString& icon, const QString& title, AppInk ink = AppColorRole::accent,
               QList<QWidget*> trailing = {}, QWidget* parent = nullptr);

    QVBoxLayout* body() const { return body_; }

    // A muted line under the title that says what the table holds.
    void addNote(const QString& text);

    // The three figure cards over a tab's table: side by side above 820 px,
    // else one under the other.
    static AppCardGrid* threeCards(const QList<QWidget*>& cards);
    // Figure cards `across` to a line when the strip is wider than `above`,
    // else `otherwise` to a line.
    static AppCardGrid* cardsAcross(const QList<QWidget*>& cards, int across, int above,
                                    int otherwise);

private:
    QVBoxLayout* body_;
};
