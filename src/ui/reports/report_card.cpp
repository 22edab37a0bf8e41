/*
 * Builds the card that frames a report tab's content and the grids of figure cards above it. The
 * constructor puts the heading into the body layout first, so notes and tables stack below it in
 * the order callers add them. The grids are made apart from any card, and the caller places them.
 */
#include "ui/reports/report_card.h"

#include "ui/shared/layout/app_card_grid.h"
#include "ui/shared/layout/app_card_title.h"
#include "ui/shared/text/app_label.h"

#include <QVBoxLayout>

namespace {

constexpr int kPadding = 20;
constexpr int kThreeAcross = 820;

}  // namespace

ReportCard::ReportCard(const QString& icon, const QString& title, AppInk ink,
                       QList<QWidget*> trailing, QWidget* parent)
    : AppBox(parent), body_(new QVBoxLayout(this)) {
    body_->setContentsMargins(kPadding, kPadding, kPadding, kPadding);
    body_->setSpacing(0);
    body_->addWidget(new AppCardTitle(icon, title, ink, std::move(trailing)));
}

void ReportCard::addNote(const QString& text) {
    auto* note = new AppLabel(text, {12.5, 400, AppColorRole::muted});
    note->setObjectName(QStringLiteral("reportCardNote"));
    note->setKeepsEveryLine(true);
    body_->addSpacing(4);
    body_->addWidget(note);
}

AppCardGrid* ReportCard::threeCards(const QList<QWidget*>& cards) {
    // At exactly 820 px the cards still stand one to a line; three across starts at 821.
    return cardsAcross(cards, 3, kThreeAcross, 1);
}

AppCardGrid* ReportCard::cardsAcross(const QList<QWidget*>& cards, int across, int above,
                                     int otherwise) {
    auto* grid = new AppCardGrid(
        [across, above, otherwise](int width, int) { return width > above ? across : otherwise; });
    grid->setCards(cards);
    return grid;
}
