#include "ui/quotes/quote_recent_card.h"

#include "core/money.h"
#include "ui/quotes/quote_document.h"
#include "ui/quotes/quote_status.h"
#include "ui/shared/buttons/app_icon_tile.h"
#include "ui/shared/buttons/app_tappable.h"
#include "ui/shared/layout/app_card_title.h"
#include "ui/shared/layout/app_empty_state.h"
#include "ui/shared/layout/clear_layout.h"
#include "ui/shared/text/app_label.h"
#include "ui/shared/text/app_pill.h"
#include "ui/shared/text/app_tap_hint.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include <algorithm>

QuoteRecentCard::QuoteRecentCard(const QString& title, std::function<void(const Quote&)> onTap,
                                 QWidget* parent)
    : AppBox(parent), title_(title), onTap_(std::move(onTap)) {
    setObjectName(QStringLiteral("recentQuotes"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 18, 20, 20);
    layout->setSpacing(12);
    titleRow_ = new QHBoxLayout;
    titleRow_->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(titleRow_);
    rows_ = new QVBoxLayout;
    rows_->setSpacing(8);
    layout->addLayout(rows_);
    setQuotes({}, {});
}

void QuoteRecentCard::setQuotes(const QList<Quote>& quotes, const QDateTime& now) {
    clearLayout(titleRow_);
    clearLayout(rows_);
    references_.clear();
    statuses_.clear();
    tiles_.clear();
    const auto open = std::count_if(quotes.cbegin(), quotes.cend(),
                                    [](const Quote& quote) { return !quote.isConverted(); });
    openText_ = open > 0 ? QString::number(open) + QStringLiteral(" sin cerrar") : QString();
    QList<QWidget*> trailing;
    if (open > 0)
        trailing << new AppPill(openText_, AppColorRole::warning,
                                QStringLiteral("hourglass_empty"));
    titleRow_->addWidget(new AppCardTitle(QStringLiteral("history"),
                                          title_ + QStringLiteral(" recientes"),
                                          AppColorRole::accent, trailing));
    if (quotes.isEmpty()) {
        rows_->addWidget(new AppEmptyState(QStringLiteral("request_quote"),
                                           QStringLiteral("Sin cotizaciones todavía"),
                                           QStringLiteral("Las que guardés aparecen acá.")));
        return;
    }
    for (const Quote& quote : quotes.mid(0, kShown)) {
        references_ << quote.reference;
        tiles_ << tile(quote, now);
        rows_->addWidget(tiles_.last());
    }
    rows_->addWidget(
        appTapHint(QStringLiteral("Tocá una cotización para verla en PDF, enviarla por "
                                  "WhatsApp o convertirla en venta.")));
}

QString QuoteRecentCard::statusOf(const QString& reference) const {
    const qsizetype index = references_.indexOf(reference);
    return index < 0 ? QString() : statuses_.at(index);
}

QWidget* QuoteRecentCard::tileOf(const QString& reference) const {
    const qsizetype index = references_.indexOf(reference);
    return index < 0 ? nullptr : tiles_.at(index);
}

QWidget* QuoteRecentCard::tile(const Quote& quote, const QDateTime& now) {
    const QuoteStatus::Kind status = QuoteStatus::of(quote, now);
    const AppInk ink = QuoteStatus::ink(status);
    statuses_ << QuoteStatus::text(status);
    auto* body = new AppBox(nullptr, {.radius = 12});
    auto* row = new QHBoxLayout(body);
    row->setContentsMargins(12, 10, 12, 10);
    row->setSpacing(10);
    row->addWidget(new AppIconTile(QuoteStatus::icon(status), ink, {36, 20, 10, 0.12}));
    auto* middle = new QVBoxLayout;
    middle->setSpacing(2);
    middle->addWidget(new AppLabel(quote.reference, {14, 700}));
    auto* under = new AppLabel(quote.date.toString(QuoteDocument::kDateFormat) +
                                   QStringLiteral("  ·  ") + quote.customerName,
                               {12.5, 400, AppColorRole::muted});
    under->setMaxLines(1);
    middle->addWidget(under);
    row->addLayout(middle, 1);
    // The pill stands under the total, so a phone keeps room for the reference.
    auto* right = new QVBoxLayout;
    right->setSpacing(4);
    auto* total = new AppLabel(Money::format(quote.total), {14, 700});
    total->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    right->addWidget(total, 0, Qt::AlignRight);
    right->addWidget(new AppPill(statuses_.last(), ink), 0, Qt::AlignRight);
    row->addLayout(right);
    return new AppTappable([this, quote] { onTap_(quote); }, body);
}
