#include "ui/shared/dialogs/app_modal_overlay.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QTimer>

#include <utility>
#include <vector>

namespace {

// The kit dialogs whose loops are running, innermost last.
QList<QPointer<AppModalOverlay>>& runningDialogs() {
    static QList<QPointer<AppModalOverlay>> dialogs;
    return dialogs;
}

struct ClosingAll {
    bool active = false;
    std::vector<std::pair<QPointer<QObject>, std::function<void()>>> then;
};

ClosingAll& closingAll() {
    static ClosingAll state;
    return state;
}

void finishClosingAll() {
    ClosingAll& state = closingAll();
    state.active = false;
    const auto then = std::exchange(state.then, {});
    for (const auto& [context, action] : then) {
        if (context)
            action();
    }
}

void closeOpenMenus() {
    // A menu that refuses to close must not keep this loop going.
    for (int left = 8; left > 0; --left) {
        QWidget* popup = QApplication::activePopupWidget();
        if (!popup)
            return;
        popup->close();
    }
}

}  // namespace

AppModalOverlay::AppModalOverlay(QWidget* context)
    : QDialog(context ? context->window() : QApplication::activeWindow(),
              Qt::Dialog | Qt::FramelessWindowHint),
      host_(context ? context->window() : QApplication::activeWindow()),
      card_(new AppBox(this, {AppColorRole::surface, std::nullopt, 20})) {
    setModal(true);
    // The kit's styled QDialog background would cover the backdrop.
    setStyleSheet(QStringLiteral("AppModalOverlay { background: transparent; }"));
    // A window takes its children along when it goes; this dialog may still be
    // in its loop, or live on the opener's stack, so it steps out first.
    if (QWidget* parent = parentWidget()) {
        connect(parent, &QObject::destroyed, this, [this] {
            setParent(nullptr);
            reject();
        });
    }
}

void AppModalOverlay::closeAll(QObject* context, std::function<void()> then) {
    closeOpenMenus();
    QList<QPointer<AppModalOverlay>>& running = runningDialogs();
    running.removeAll(nullptr);
    if (running.isEmpty()) {
        then();
        return;
    }
    ClosingAll& state = closingAll();
    state.active = true;
    state.then.emplace_back(context, std::move(then));
    for (const QPointer<AppModalOverlay>& dialog : running)
        dialog->reject();
}

QRect AppModalOverlay::hostArea() const {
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
    const int width = std::max(0, std::min(preferredWidth_, this->width() - 2 * marginX_));
    const int maxHeight = std::min(maxCardHeight(height()), height() - 2 * marginY_);
    const int cardHeight = std::min(naturalCardHeight(width), maxHeight);
    card_->setGeometry((this->width() - width) / 2, (height() - cardHeight) / 2, width, cardHeight);
    // The shadow is painted around the card: where the card was, it goes too.
    update();
    cardPlaced();
}

void AppModalOverlay::closeWith(const QVariant& value) {
    value_ = value;
    accept();
}

std::optional<QVariant> AppModalOverlay::run() {
    value_.reset();
    if (closingAll().active) {
        setResult(QDialog::Rejected);
        return std::nullopt;
    }
    coverHost();
    const QPointer<AppModalOverlay> self(this);
    runningDialogs().append(self);
    exec();
    QList<QPointer<AppModalOverlay>>& running = runningDialogs();
    running.removeAll(self);
    running.removeAll(nullptr);
    std::optional<QVariant> outcome;
    if (self && result() == QDialog::Accepted)
        outcome = value_;
    if (running.isEmpty() && closingAll().active)
        finishClosingAll();
    // Keys go back to the window the dialog covered (F12 right after choosing
    // a customer), also where no window manager hands the activation back.
    if (running.isEmpty() && host_ && host_->isVisible())
        host_->activateWindow();
    return outcome;
}

void AppModalOverlay::coverHost() {
    if (host_ && host_->isVisible())
        backdrop_ = host_->grab();
    setGeometry(hostArea());
    update();
    if (host_)
        host_->installEventFilter(this);
}

bool AppModalOverlay::eventFilter(QObject* watched, QEvent* event) {
    // A window resized under an open dialog is covered again at its new size,
    // with a fresh picture of what it shows now, instead of the old one
    // stretched over it.
    if (watched == host_ && (event->type() == QEvent::Resize || event->type() == QEvent::Move))
        QTimer::singleShot(0, this, [this] { coverHost(); });
    return QDialog::eventFilter(watched, event);
}

void AppModalOverlay::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(rect(), QColor(0x02, 0x06, 0x17));
    if (!backdrop_.isNull())
        painter.drawPixmap(rect(), backdrop_);
    painter.fillRect(rect(), QColor(0x02, 0x06, 0x17, 110));
    // A soft shadow under the card.
    painter.setPen(Qt::NoPen);
    const QRectF box = card_->geometry();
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

void AppModalOverlay::hideEvent(QHideEvent* event) {
    if (host_)
        host_->removeEventFilter(this);
    QDialog::hideEvent(event);
}

void AppModalOverlay::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    placeCard();
}
