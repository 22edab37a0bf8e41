/*
 * Shows a card over a dimmed picture of its host window and returns what the card was closed with.
 * run() takes the picture, covers the host and blocks in exec(); closeWith() ends it with a value,
 * while a press outside the card rejects it. The card is placed again at each resize and show,
 * from the limits given to setCardLimits().
 */
#include "ui/shared/app_modal_overlay.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>

AppModalOverlay::AppModalOverlay(QWidget* context)
    : QDialog(context ? context->window() : QApplication::activeWindow(),
              Qt::Dialog | Qt::FramelessWindowHint),
      host_(context ? context->window() : QApplication::activeWindow()),
      card_(new AppBox(this, {AppColorRole::surface, std::nullopt, 20})) {
    setModal(true);
    // The kit's styled QDialog background would cover the backdrop.
    setStyleSheet(QStringLiteral("AppModalOverlay { background: transparent; }"));
}

QRect AppModalOverlay::hostArea() const {
    // A window's geometry() is in screen coordinates without its frame, so the overlay covers just
    // the content.
    if (host_ && host_->isVisible())
        return host_->geometry();
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect(0, 0, 1366, 768);
}

void AppModalOverlay::setCardLimits(int preferredWidth, int marginX, int marginY) {
    preferredWidth_ = preferredWidth;
    marginX_ = marginX;
    marginY_ = marginY;
}

void AppModalOverlay::placeCard() {
    // With a preferred width of 480, an overlay 400 wide and a marginX of 16, the card gets
    // min(480, 368) = 368 and starts at x = 16.
    const int width = std::max(0, std::min(preferredWidth_, this->width() - 2 * marginX_));
    const int maxHeight = std::min(maxCardHeight(height()), height() - 2 * marginY_);
    const int cardHeight = std::min(naturalCardHeight(width), maxHeight);
    card_->setGeometry((this->width() - width) / 2, (height() - cardHeight) / 2, width, cardHeight);
    cardPlaced();
}

void AppModalOverlay::closeWith(const QVariant& value) {
    value_ = value;
    accept();
}

std::optional<QVariant> AppModalOverlay::run() {
    // Clears the value of an earlier run, so an accept() that did not come through closeWith()
    // returns nothing.
    value_.reset();
    if (host_ && host_->isVisible())
        backdrop_ = host_->grab();
    setGeometry(hostArea());
    exec();
    return result() == QDialog::Accepted ? value_ : std::nullopt;
}

void AppModalOverlay::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Opaque ground for when there is no picture of the host; the veil further down is the same
    // colour at 110 of 255.
    painter.fillRect(rect(), QColor(0x02, 0x06, 0x17));
    if (!backdrop_.isNull())
        painter.drawPixmap(rect(), backdrop_);
    painter.fillRect(rect(), QColor(0x02, 0x06, 0x17, 110));
    // A soft shadow under the card.
    painter.setPen(Qt::NoPen);
    const QRectF box = card_->geometry();
    // Six faint layers grow from 2.5 to 15 px and sit 4 px low. They overlap most near the card,
    // so the shadow fades outwards.
    for (int step = 1; step <= 6; ++step) {
        painter.setBrush(QColor(0x0B, 0x1D, 0x3A, 10));
        const double grow = step * 2.5;
        painter.drawRoundedRect(box.adjusted(-grow, -grow + 4, grow, grow + 4), 20 + grow,
                                20 + grow);
    }
}

void AppModalOverlay::mousePressEvent(QMouseEvent* event) {
    if (!card_->geometry().contains(event->position().toPoint()))
        reject();
    else
        QDialog::mousePressEvent(event);
}

void AppModalOverlay::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    placeCard();
}

void AppModalOverlay::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    placeCard();
}
