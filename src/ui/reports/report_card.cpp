#include "ui/reports/report_card.h"

#include "ui/shared/layout/app_card_grid.h"
#include "ui/shared/layout/app_card_title.h"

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

AppCardGrid* ReportCard::threeCards(const QList<QWidget*>& cards) {
    auto* grid = new AppCardGrid([](int width, int) { return width > kThreeAcross ? 3 : 1; });
    grid->setCards(cards);
    return grid;
}
