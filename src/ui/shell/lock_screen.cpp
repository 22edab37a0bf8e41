/*
 * Covers the host window with a frameless window of its own and asks for the PIN. Enter or the
 * button runs intentar(), which passes the text to the onUnlock_ callback; the screen never
 * removes itself on success, that is left to the callback's side. mostrarEspera() derives message,
 * field and button from AuthService's wait together with wrong_ and busy_, so it is called again
 * after those change. An event filter on the host keeps both windows in the same place and shown
 * or hidden together.
 */
#include "ui/shell/lock_screen.h"

#include "auth/auth_service.h"
#include "ui/shared/actions/guarded.h"
#include "ui/shared/buttons/app_icon_tile.h"
#include "ui/shared/buttons/app_primary_button.h"
#include "ui/shared/layout/app_box.h"
#include "ui/shared/layout/box_layouts.h"
#include "ui/shared/text/app_label.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {
constexpr int kCardWidth = 380;
const QString kWrongPin = QStringLiteral("PIN incorrecto");
}  // namespace

LockScreen::LockScreen(QWidget* owner, const QString& userName,
                       std::function<bool(const QString& pin)> onUnlock,
                       std::function<void()> onLogout)
    : QWidget(owner, Qt::Window | Qt::FramelessWindowHint),
      host_(owner ? owner->window() : nullptr),
      onUnlock_(std::move(onUnlock)),
      esperaTimer_(new QTimer(this)) {
    setObjectName(QStringLiteral("lockScreen"));
    // Blocks input to the application's other windows while this one is shown.
    setWindowModality(Qt::ApplicationModal);
    // Qt no longer clears the background, so paintEvent() has to fill the whole area.
    setAttribute(Qt::WA_OpaquePaintEvent);

    auto* card = new AppBox(this, {AppColorRole::surface, std::nullopt, 24});
    card->setFixedWidth(kCardWidth);
    auto* column = columnLayout(card, 10, {32, 32, 32, 28});

    auto* tile = new AppIconTile(QStringLiteral("lock"), AppColorRole::accent, {64, 34, 20, 0.12});
    column->addWidget(tile, 0, Qt::AlignHCenter);
    column->addSpacing(6);
    auto* title = new AppLabel(QStringLiteral("Pantalla bloqueada"), {24, 800});
    title->setAlignment(Qt::AlignCenter);
    column->addWidget(title);
    auto* hint = new AppLabel(userName.isEmpty()
                                  ? QStringLiteral("Escribí tu PIN para seguir trabajando.")
                                  : userName + QStringLiteral(", escribí tu PIN para seguir."),
                              {15, 500, AppColorRole::muted});
    hint->setAlignment(Qt::AlignCenter);
    hint->setWordWrap(true);
    column->addWidget(hint);
    column->addSpacing(10);

    pin_ = new QLineEdit;
    pin_->setObjectName(QStringLiteral("lockPin"));
    pin_->setEchoMode(QLineEdit::Password);
    pin_->setAlignment(Qt::AlignCenter);
    pin_->setPlaceholderText(QStringLiteral("••••"));
    // These hints steer on-screen keyboards; they do not check what a physical keyboard types.
    pin_->setInputMethodHints(Qt::ImhDigitsOnly | Qt::ImhSensitiveData);
    pin_->setStyleSheet(
        QStringLiteral("QLineEdit#lockPin { font-size: 26px; letter-spacing: 8px; "
                       "padding: 10px; lineedit-password-character: 8226; }"));
    column->addWidget(pin_);
    message_ = new AppLabel(QString(), {13, 600, AppColorRole::danger});
    message_->setAlignment(Qt::AlignCenter);
    message_->setWordWrap(true);
    message_->hide();
    column->addWidget(message_);
    column->addSpacing(6);

    unlock_ = new AppPrimaryButton(QStringLiteral("lock_open"), QStringLiteral("Desbloquear"),
                                   [this] { intentar(); });
    column->addWidget(unlock_);
    logout_ = new QPushButton(QStringLiteral("Cerrar sesión y entrar con otro usuario"));
    logout_->setProperty("variant", QStringLiteral("text"));
    logout_->setStyleSheet(QStringLiteral("font-size: 13px; padding: 8px 4px;"));
    logout_->setCursor(Qt::PointingHandCursor);
    // The callback moves into the connection and the class keeps no copy, so the parameter is
    // empty after this line.
    connect(logout_, &QPushButton::clicked, this, [onLogout = std::move(onLogout)] { onLogout(); });
    column->addWidget(logout_);
    column->addSpacing(4);
    auto* info = new AppLabel(
        QStringLiteral("Nada se perdió: el pedido que tenías abierto y la caja siguen igual."),
        {12.5, 500, AppColorRole::muted});
    info->setAlignment(Qt::AlignCenter);
    info->setWordWrap(true);
    column->addWidget(info);

    auto* outer = new QVBoxLayout(this);
    outer->addStretch();
    outer->addWidget(card, 0, Qt::AlignHCenter);
    outer->addStretch();

    // Enter reaches intentar() without passing the button, so disabling the button is not enough
    // and intentar() checks busy_ and the wait itself.
    connect(pin_, &QLineEdit::returnPressed, this, &LockScreen::intentar);
    // Refreshes the waiting text once a second; mostrarEspera() starts and stops this timer
    // itself.
    connect(esperaTimer_, &QTimer::timeout, this, &LockScreen::mostrarEspera);
    esperaTimer_->setInterval(1000);
    if (host_)
        host_->installEventFilter(this);
}

// Searches the application's windows, so callers need no pointer to the lock. One that is hidden
// and waiting for deletion does not count.
bool LockScreen::isShownAnywhere() {
    for (QWidget* window : QApplication::topLevelWidgets())
        if (qobject_cast<LockScreen*>(window) && window->isVisible())
            return true;
    return false;
}

// Can be called repeatedly. With a hidden host it just takes over the geometry, and the host's
// next Show event calls it again. The wait is applied last because it may disable the field that
// has just received the focus.
void LockScreen::cover() {
    followHost();
    if (host_ && !host_->isVisible())
        return;
    show();
    raise();
    activateWindow();
    pin_->setFocus();
    mostrarEspera();
}

// Both are top-level windows, so geometry() is in screen coordinates for both and can be copied as
// it is.
void LockScreen::followHost() {
    if (host_)
        setGeometry(host_->geometry());
}

// Watches without consuming: the host still handles its own events.
bool LockScreen::eventFilter(QObject* watched, QEvent* event) {
    if (watched == host_) {
        switch (event->type()) {
            case QEvent::Move:
            case QEvent::Resize:
                followHost();
                break;
            case QEvent::Show:
                cover();
                break;
            case QEvent::Hide:
                hide();
                break;
            default:
                break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void LockScreen::keyPressEvent(QKeyEvent* event) {
    // Escape and every other key stay here: nothing closes the lock but a PIN.
    event->accept();
}

// Ignored while a check is running or a wait is in force. There are three outcomes: unlocked,
// refused, or the check itself failed.
void LockScreen::intentar() {
    if (busy_ || AuthService::instance().espera())
        return;
    busy_ = true;
    wrong_ = false;
    unlock_->setEnabled(false);
    bool unlocked = false;
    const bool checked = guarded(
        this, [&] { unlocked = onUnlock_(pin_->text().trimmed()); },
        QStringLiteral("No se pudo comprobar el PIN: "));
    // busy_ stays true and the button disabled, since the callback has already dismissed this
    // screen; no second attempt can start before it is deleted.
    if (unlocked)
        return;
    busy_ = false;
    unlock_->setEnabled(true);
    // A check that could not be carried out is not a wrong PIN: no such message is set and the
    // typed text stays for another try.
    if (!checked)
        return;
    wrong_ = true;
    pin_->clear();
    pin_->setFocus();
    // Shows the wrong-PIN message, or the waiting text if a wait is now in force.
    mostrarEspera();
}

// During a wait its text is shown, and field and button are disabled. Without one, the wrong-PIN
// text is shown if the last attempt was refused, and otherwise the message is hidden.
void LockScreen::mostrarEspera() {
    const std::optional<QString> espera = AuthService::instance().textoDeEspera();
    if (espera) {
        message_->setText(*espera);
        if (!esperaTimer_->isActive())
            esperaTimer_->start();
    } else {
        esperaTimer_->stop();
        message_->setText(kWrongPin);
    }
    message_->setVisible(espera || wrong_);
    unlock_->setEnabled(!espera && !busy_);
    // Read before the field is enabled again. Focus returns to it just at the moment a wait ends,
    // so other calls do not pull it away from the logout button.
    const bool wasWaiting = !pin_->isEnabled();
    pin_->setEnabled(!espera);
    if (wasWaiting && !espera)
        pin_->setFocus();
}

// A diagonal gradient of opaque colours over the full rectangle, from the top left corner to the
// bottom right.
void LockScreen::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QLinearGradient backdrop(rect().topLeft(), rect().bottomRight());
    backdrop.setColorAt(0.0, QColor(0x07, 0x0D, 0x26));
    backdrop.setColorAt(0.55, QColor(0x10, 0x23, 0x52));
    backdrop.setColorAt(1.0, QColor(0x08, 0x10, 0x31));
    painter.fillRect(rect(), backdrop);
}
