/*
 * Shows the alerts in an overlay card: a header, a divider and then either a scrolling list or the
 * empty state. setAlerts() rebuilds all of it, both from the constructor and when newer alerts
 * arrive. The sizing overrides measure the content for the card's width, and cardPlaced() then
 * settles the scroll bar and the position near the top right corner. A tap closes the panel first
 * and runs goTo_ afterwards from the event loop.
 */
#include "ui/shell/alert_panel.h"

#include "ui/shared/buttons/app_icon_tile.h"
#include "ui/shared/buttons/app_tappable.h"
#include "ui/shared/buttons/round_close_button.h"
#include "ui/shared/layout/app_box.h"
#include "ui/shared/layout/app_divider.h"
#include "ui/shared/layout/app_empty_state.h"
#include "ui/shared/layout/app_scroller.h"
#include "ui/shared/layout/box_layouts.h"
#include "ui/shared/layout/clear_layout.h"
#include "ui/shared/text/app_icon_label.h"
#include "ui/shared/text/app_label.h"
#include "ui/shared/text/app_pill.h"
#include "ui/shared/theme/app_theme.h"

#include <QHBoxLayout>
#include <QTimer>
#include <QVBoxLayout>

namespace {
constexpr int kWidth = 390;
constexpr int kMaxHeight = 520;
constexpr int kTop = 68;
constexpr int kRight = 24;
constexpr int kHeaderHeight = 60;
}  // namespace

QColor AlertPanel::levelColor(AlertLevel level) {
    switch (level) {
        case AlertLevel::critical:
            return AppTheme::colors().danger;
        case AlertLevel::warning:
            return AppTheme::colors().warning;
        case AlertLevel::info:
            // Info leaves the switch and takes the accent colour, as would a value outside the
            // enum.
            break;
    }
    return AppTheme::colors().accent;
}

AlertPanel::AlertPanel(QWidget* context, const QList<AppAlert>& alerts,
                       std::function<void(const QString&)> goTo)
    : ShellOverlay(context, 0.18), goTo_(std::move(goTo)), layout_(new QVBoxLayout(card())) {
    setObjectName(QStringLiteral("alertPanel"));
    setCardLimits(kWidth, 8, 8);
    layout_->setContentsMargins(0, 0, 0, 0);
    layout_->setSpacing(0);
    setAlerts(alerts);
}

void AlertPanel::setAlerts(const QList<AppAlert>& alerts) {
    // An empty layout marks the first call, from the constructor. Without that test an empty list
    // would equal the initial alerts_ and the card would stay blank, with no header or empty
    // state.
    if (!layout_->isEmpty() && alerts == alerts_)
        return;
    alerts_ = alerts;
    clearLayout(layout_);
    // list() appends to rows_, so it is emptied first and holds just the rows now shown.
    rows_.clear();
    // The order matters: naturalCardHeight() relies on the header at index 0, the divider at 1 and
    // the body from 2 on.
    layout_->addWidget(header(alerts.size()));
    layout_->addWidget(new AppDivider);
    if (alerts.isEmpty())
        layout_->addWidget(allInOrder());
    else
        layout_->addWidget(new AppScroller(list(alerts), Qt::Vertical), 1);
    // A visible card has to be placed again because its height may have changed; during
    // construction the panel is not yet shown.
    if (isVisible())
        placeCard();
}

QWidget* AlertPanel::allInOrder() {
    auto* empty = new AppEmptyState(QStringLiteral("check_circle"), QStringLiteral("Todo en orden"),
                                    QStringLiteral("No hay nada que requiera tu atención."));
    empty->setContentsMargins(0, 28, 0, 28);
    return empty;
}

QWidget* AlertPanel::list(const QList<AppAlert>& alerts) {
    auto* list = new QWidget;
    auto* column = columnLayout(list, 0);
    for (int i = 0; i < alerts.size(); ++i) {
        if (i > 0)
            column->addWidget(new AppDivider);
        QWidget* row = alertRow(alerts.at(i));
        rows_ << row;
        column->addWidget(row);
    }
    return list;
}

QWidget* AlertPanel::header(qsizetype count) {
    auto* header = new QWidget;
    header->setFixedHeight(kHeaderHeight);
    auto* headerRow = rowLayout(header, 8, {18, 10, 12, 10});
    headerRow->addWidget(new AppLabel(QStringLiteral("Notificaciones"), {17, 800}));
    // Reset first, so that countPill() returns null for an empty list and not the pill of the
    // previous header.
    countPill_ = nullptr;
    if (count > 0) {
        countPill_ = new AppPill(QString::number(count), AppColorRole::danger);
        headerRow->addWidget(countPill_);
    }
    headerRow->addStretch();
    auto* close = new RoundCloseButton;
    connect(close, &QAbstractButton::clicked, this, &QDialog::reject);
    headerRow->addWidget(close);
    return header;
}

QWidget* AlertPanel::alertRow(const AppAlert& alert) {
    auto* content = new QWidget;
    auto* row = rowLayout(content, 12, {16, 12, 14, 12});
    row->addWidget(new AppIconTile(alert.icon, levelColor(alert.level), {38, 20, 10, 0.14}), 0,
                   Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    auto* title = wrappedLabel(alert.title, {14, 700});
    auto* detail = wrappedLabel(alert.detail, {12.5, 400, AppColorRole::muted});
    texts->addWidget(title);
    texts->addWidget(detail);
    row->addLayout(texts, 1);
    row->addWidget(new AppIconLabel(QStringLiteral("chevron_right"), AppColorRole::muted, 20));
    // The tap comes long after this call has returned, so it keeps its own copy of the module and
    // not the reference to the alert.
    const QString module = alert.module;
    // The timer carries copies of goTo_ and the module and has the parent widget as its context,
    // so the call does not need the panel to be alive and is dropped if the parent is destroyed
    // first.
    auto* tappable = new AppTappable(
        [this, module] {
            reject();
            // Once the panel is gone: going to a module rebuilds the shell.
            QTimer::singleShot(0, parentWidget(), [goTo = goTo_, module] { goTo(module); });
        },
        content);
    tappable->setObjectName(QStringLiteral("alert:") + alert.title);
    return tappable;
}

int AlertPanel::maxCardHeight(int) const {
    return kMaxHeight;
}

int AlertPanel::naturalCardHeight(int cardWidth) const {
    // The header and its one-pixel divider are counted here, which is why the loop adds nothing
    // for indices 0 and 1. A list 200 pixels high gives 60 + 1 + 200 = 261.
    int height = kHeaderHeight + 1;
    for (int i = 0; i < layout_->count(); ++i) {
        QWidget* widget = layout_->itemAt(i)->widget();
        // The scroller's content is measured, not the scroller, which may be smaller than what it
        // scrolls. Wrapped texts grow taller as the card narrows, so the height for this width is
        // asked first; a result of 0 or less means there is none, and the size hint is used.
        if (auto* scroller = qobject_cast<AppScroller*>(widget))
            height += scroller->widget()->heightForWidth(cardWidth) > 0
                          ? scroller->widget()->heightForWidth(cardWidth)
                          : scroller->widget()->sizeHint().height();
        else if (widget && i >= 2)
            height += widget->sizeHint().height();
    }
    return height;
}

void AlertPanel::cardPlaced() {
    // A scroll bar left over from an earlier, shorter card would take the
    // width the rows were measured for and cut the last one.
    if (auto* scroller = card()->findChild<AppScroller*>()) {
        const bool fits = naturalCardHeight(card()->width()) <= card()->height();
        scroller->setVerticalScrollBarPolicy(fits ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
    }
    // Keeps 24 pixels free at the right, but at least 8 at the left: a width of 1280 with a card
    // of 390 gives x = 866, a width of 400 gives 8.
    const int x = std::max(8, width() - kRight - card()->width());
    // The card sits 68 pixels down and moves up when the window is low: a height of 560 with a
    // card of 520 gives y = 32. It goes no higher than 8.
    card()->move(x, std::min(kTop, std::max(8, height() - card()->height() - 8)));
}
