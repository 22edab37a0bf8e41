#include "ui/shared/dialogs/app_dialog.h"

#include "ui/shared/buttons/app_primary_button.h"
#include "ui/shared/dialogs/app_dialog_header.h"
#include "ui/shared/layout/app_scroller.h"
#include "ui/shared/layout/box_layouts.h"
#include "ui/shared/layout/screen_size_context.h"
#include "ui/shared/text/app_label.h"

#include <QCoreApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

AppDialog::AppDialog(QWidget* context, const QString& icon, const QString& title,
                     const QString& subtitle, QWidget* body, int preferredWidth)
    : AppModalOverlay(context), body_(body) {
    setCardLimits(preferredWidth, 16, 24);
    layout_ = new QVBoxLayout(card());
    layout_->setSpacing(16);

    header_ = new AppDialogHeader(icon, title, subtitle, 19, card());
    connect(header_->closeCross(), &QAbstractButton::clicked, this, &QDialog::reject);
    layout_->addWidget(header_);

    scroller_ = new AppScroller(body_, Qt::Vertical, card());
    // The card is as tall as the body; a one-line message is shorter than
    // the scroll bar would ask for, which squeezed the header and the buttons.
    scroller_->setMinimumHeight(1);
    body_->installEventFilter(this);
    layout_->addWidget(scroller_, 1);

    footer_ = new QWidget(card());
    footer_->installEventFilter(this);
    auto* footerRow = rowLayout(footer_, 8);
    footerRow->addStretch();
    close_ = new QPushButton(QStringLiteral("Cancelar"), footer_);
    close_->setProperty("variant", QStringLiteral("mutedText"));
    close_->setAutoDefault(false);
    close_->setCursor(Qt::PointingHandCursor);
    connect(close_, &QPushButton::clicked, this, &QDialog::reject);
    footerRow->addWidget(close_);
    action_ = new AppPrimaryButton(QStringLiteral("save"), QStringLiteral("Guardar"), {},
                                   AppColorRole::accent, footer_, 18);
    footerRow->addWidget(action_);
    layout_->addWidget(footer_);
}

void AppDialog::setAction(const QString& label, const QString& icon,
                          std::function<void()> onAction) {
    action_->setText(label);
    action_->setIconName(icon);
    setOnAction(std::move(onAction));
}

void AppDialog::setOnAction(std::function<void()> onAction) {
    action_->setOnPressed(std::move(onAction));
}

void AppDialog::setAccent(AppInk ink) {
    header_->setInk(ink);
    action_->setInk(ink);
}

void AppDialog::setCloseLabel(const QString& label) {
    close_->setText(label);
}

bool AppDialog::bodyScrolls() const {
    return scroller_->verticalScrollBar()->isVisible();
}

QAbstractButton* AppDialog::closeCross() const {
    return header_->closeCross();
}

void AppDialog::setTitle(const QString& title) {
    header_->setTitle(title);
}

void AppDialog::setIcon(const QString& icon) {
    header_->setIcon(icon);
}

void AppDialog::setSubtitle(const QString& subtitle) {
    header_->setSubtitle(subtitle);
}

void AppDialog::setShowAction(bool show) {
    action_->setVisible(show);
}

void AppDialog::setBodyHeader(QWidget* strip) {
    strip_ = strip;
    layout_->insertWidget(layout_->indexOf(scroller_), strip_);
}

int AppDialog::padding() const {
    return ScreenSizeContext::isPhone(width()) ? 16 : 22;
}

int AppDialog::maxCardHeight(int areaHeight) const {
    return areaHeight >= 880 ? 820 : areaHeight - 80;
}

int AppDialog::naturalCardHeight(int cardWidth) const {
    const int inner = cardWidth - 2 * padding();
    const auto heightAt = [inner](const QWidget* widget) {
        const int natural = widget->hasHeightForWidth() ? widget->heightForWidth(inner)
                                                        : widget->sizeHint().height();
        // A part whose rows keep a floor of their own (a wrapped label that
        // never loses a line) can need more than its layout answers for the width.
        return std::max({natural, widget->minimumHeight(), widget->minimumSizeHint().height()});
    };
    const int spacing = layout_->spacing();
    const int strip = strip_ ? heightAt(strip_) + spacing : 0;
    return 2 * padding() + heightAt(header_) + spacing + strip + heightAt(body_) + spacing +
           heightAt(footer_);
}

bool AppDialog::eventFilter(QObject* watched, QEvent* event) {
    // The body grew or shrank (rows shown or hidden), or a button took a longer
    // label: fit the card and the buttons to it again.
    if ((watched == body_ || watched == footer_) && event->type() == QEvent::LayoutRequest &&
        isVisible())
        QTimer::singleShot(0, this, [this] { placeCard(); });
    return AppModalOverlay::eventFilter(watched, event);
}

void AppDialog::cardPlaced() {
    const int pad = padding();
    layout_->setContentsMargins(pad, pad, pad, pad);
    letBodyScrollOnlyWhenCut();
    // Buttons whose labels do not fit side by side go one above the other,
    // the main action on top, rather than having their labels cut.
    auto* row = static_cast<QBoxLayout*>(footer_->layout());
    const int room = card()->width() - 2 * pad;
    const int needed = close_->sizeHint().width() + row->spacing() +
                       (action_->isVisible() ? action_->sizeHint().width() : 0);
    const QBoxLayout::Direction direction =
        needed > room ? QBoxLayout::BottomToTop : QBoxLayout::LeftToRight;
    if (row->direction() != direction) {
        row->setDirection(direction);
        QTimer::singleShot(0, this, [this] { placeCard(); });
    }
}

void AppDialog::letBodyScrollOnlyWhenCut() {
    // A card as tall as its content leaves the body nothing to scroll. The
    // scroller cannot tell by itself: a body that grew before the card was
    // fitted to it again shows the bar, the bar narrows the body, its wrapped
    // text takes one more line, and measured at that narrower width the body
    // never fits again, so the bar would stay and cut the last line.
    const bool cut = card()->height() < naturalCardHeight(card()->width());
    const Qt::ScrollBarPolicy policy = cut ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff;
    if (scroller_->verticalScrollBarPolicy() == policy)
        return;
    scroller_->setVerticalScrollBarPolicy(policy);
    // The scroller sizes the body again on a layout request.
    QEvent relayout(QEvent::LayoutRequest);
    QCoreApplication::sendEvent(scroller_, &relayout);
}

QWidget* AppDialog::messageBody(const QString& message, double px, double lineHeight) {
    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    auto* text = new AppLabel(QString(), {px, 400});
    text->setTextFormat(Qt::RichText);
    text->setText(
        QStringLiteral("<div style=\"line-height:%1%\">%2</div>")
            .arg(qRound(lineHeight * 100))
            .arg(message.toHtmlEscaped().replace(QLatin1Char('\n'), QStringLiteral("<br>"))));
    text->setWordWrap(true);
    text->setTextInteractionFlags(Qt::TextSelectableByMouse);
    column->addWidget(text);
    return body;
}
