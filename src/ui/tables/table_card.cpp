/*
 * Builds and paints one table's card and turns taps and button clicks into signals. The
 * constructor copies the state and lays out the rows once: a heading, then the lines of a free
 * table or those of its order, depending on orderId. paintEvent() draws the frame from that same
 * copy. The state has no setter, so a changed table needs a new card. The card alters no order
 * itself; whoever is connected to its signals does the work.
 */
#include "ui/tables/table_card.h"

#include "core/money.h"
#include "ui/shared/buttons/app_primary_button.h"
#include "ui/shared/layout/box_layouts.h"
#include "ui/shared/text/app_icon_label.h"
#include "ui/shared/text/app_label.h"
#include "ui/shared/text/app_pill.h"
#include "ui/shared/theme/app_theme.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr double kRadius = 16;
constexpr double kStateBorder = 1.6;
constexpr double kOccupiedTint = 0.08;

// A flat action of the card's last row in a colour of its own.
QPushButton* cardAction(const QString& text, AppColorRole role) {
    auto* button = new QPushButton(text);
    button->setProperty("variant", "text");
    button->setCursor(Qt::PointingHandCursor);
    // The sheet is put together inside the callback, so the role's colour is looked up afresh each
    // time it runs instead of being frozen at creation.
    AppTheme::follow(button, [button, role] {
        button->setStyleSheet(
            QStringLiteral("QPushButton { color: %1; font-size: 12px; padding: 6px 0px; }")
                .arg(AppTheme::css(AppTheme::textColor(role))));
    });
    return button;
}

}  // namespace

QColor TableCard::accentOf(const TableState& state, bool mergeSource) {
    // The order of the tests is the priority: a merge source with 3 pending lines comes out as
    // warning, not danger.
    if (mergeSource)
        return AppTheme::color(AppColorRole::warning);
    if (state.pendientes > 0)
        return AppTheme::color(AppColorRole::danger);
    if (!state.orderId)
        return AppTheme::color(AppColorRole::teal);
    return AppTheme::color(AppColorRole::accent);
}

TableCard::TableCard(const TableState& state, bool mergeSource, const QString& elapsedText,
                     QWidget* parent)
    : TapSurface(parent), state_(state), mergeSource_(mergeSource) {
    setObjectName(QStringLiteral("table:") + state.table.name);
    setCursor(Qt::PointingHandCursor);
    // Ignored lets the parent layout set the width whatever the texts ask for; Maximum caps the
    // height at the size hint, so a taller row does not stretch the card.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Maximum);
    // The layout has to exist before the rows: addFreeLines() and addOrderLines() fetch it back
    // through layout() and cast it to QVBoxLayout.
    auto* layout = columnLayout(this, 6, {12, 12, 12, 8});
    layout->addWidget(firstRow());
    if (state.orderId)
        addOrderLines(elapsedText);
    else
        addFreeLines();
}

QWidget* TableCard::firstRow() {
    auto* row = new QWidget;
    auto* layout = rowLayout(row, 8);
    auto* name = new AppLabel(state_.table.name, {16, 800});
    name->setObjectName(QStringLiteral("name"));
    name->setMaxLines(1);
    name->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    layout->addWidget(name, 1);
    const QColor ink = accent();
    // The count takes the icon's place. It stays in the danger colour even on a merge source,
    // whose accent is warning.
    if (state_.pendientes > 0) {
        auto* badge = new AppPill(QString::number(state_.pendientes), AppColorRole::danger);
        badge->setObjectName(QStringLiteral("pending"));
        layout->addWidget(badge);
    } else {
        layout->addWidget(new AppIconLabel(
            state_.orderId ? QStringLiteral("restaurant") : QStringLiteral("check_circle"), ink,
            20));
    }
    return row;
}

void TableCard::addFreeLines() {
    auto* layout = static_cast<QVBoxLayout*>(this->layout());
    auto* free = new AppLabel(QStringLiteral("Libre"), {15, 700, AppColorRole::teal});
    free->setObjectName(QStringLiteral("free"));
    layout->addWidget(free);
    layout->addWidget(new AppLabel(QString::number(state_.table.seats) + QStringLiteral(" puestos"),
                                   {13, 400, AppColorRole::muted}));
}

void TableCard::addOrderLines(const QString& elapsedText) {
    auto* layout = static_cast<QVBoxLayout*>(this->layout());
    auto* total = new AppLabel(Money::format(state_.total), {22, 800});
    total->setObjectName(QStringLiteral("total"));
    total->setMaxLines(1);
    total->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    layout->addWidget(total);
    // An elapsed text of "25 min" and a user "Caja" give "25 min  ·  Caja"; without a user name
    // the separator goes too.
    QString since = elapsedText;
    if (!state_.userName.isEmpty())
        since += QStringLiteral("  ·  ") + state_.userName;
    auto* line = new AppLabel(since, {12, 500, AppColorRole::muted});
    line->setObjectName(QStringLiteral("since"));
    line->setMaxLines(1);
    line->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    layout->addWidget(line);
    if (state_.pendientes > 0) {
        auto* comanda = new AppPrimaryButton(
            QStringLiteral("soup_kitchen"), QStringLiteral("Comanda"),
            [this] { Q_EMIT kitchenTicketRequested(); }, AppColorRole::danger, nullptr, 18);
        comanda->setObjectName(QStringLiteral("comanda"));
        layout->addWidget(comanda);
    }
    auto* actions = new QWidget;
    auto* row = rowLayout(actions, 0);
    const struct {
        QString text;
        AppColorRole role;
        void (TableCard::*signal)();
    } buttons[] = {{QStringLiteral("Dividir"), AppColorRole::accent, &TableCard::splitRequested},
                   {QStringLiteral("Juntar"), AppColorRole::muted, &TableCard::mergeRequested},
                   {QStringLiteral("Liberar"), AppColorRole::danger, &TableCard::freeRequested}};
    for (const auto& made : buttons) {
        QPushButton* button = cardAction(made.text, made.role);
        connect(button, &QPushButton::clicked, this, made.signal);
        // Each as wide as its word at least: on a phone's narrow card the three still fit.
        button->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        row->addWidget(button, 1);
    }
    layout->addWidget(actions);
}

void TableCard::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const bool plain = !state_.orderId && !mergeSource_;
    const double border = plain ? 1 : kStateBorder;
    // A pen is centred on its path, so the path is pulled in by half the stroke: a 1.6 border
    // moves each side in by 0.8, and the outer half is not clipped at the widget's edge.
    const QRectF area = QRectF(rect()).adjusted(border / 2, border / 2, -border / 2, -border / 2);
    QPainterPath shape;
    shape.addRoundedRect(area, kRadius, kRadius);
    painter.fillPath(shape, AppTheme::color(AppColorRole::surface));
    // The tint goes over the surface fill, so it has to come second. A merge source without an
    // order gets the warning border but no tint.
    if (state_.orderId)
        painter.fillPath(shape, AppTheme::tint(accent(), kOccupiedTint));
    painter.setPen(QPen(plain ? AppTheme::color(AppColorRole::line) : accent(), border));
    painter.drawPath(shape);
}

void TableCard::tapped() {
    Q_EMIT openRequested();
}
