#include "ui/auth/auth_gate.h"

#include "auth/auth_service.h"
#include "ui/auth/login_screen.h"
#include "ui/shared/dialogs/app_modal_overlay.h"

#include <QApplication>
#include <QPointer>
#include <QVBoxLayout>

AuthGate::AuthGate(SignedInFactory signedIn, QWidget* parent)
    : QWidget(parent), signedIn_(std::move(signedIn)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // A sign-out from anywhere (a company switch included) brings the sign-in back.
    connect(&AuthService::instance().signedInChanged(), &NotifierBase::changed, this,
            &AuthGate::followSignIn);
    // Code of the screen that was signed out of can still run once the PIN
    // screen shows (a dialog's loop ending, a deferred call) and hand the
    // focus to one of its widgets, hidden by then: the PIN keeps the keyboard.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        LoginScreen* login = loginScreen();
        if (login && login->isVisible() && now && !now->isVisible() && now->window() == window())
            login->setFocus(Qt::OtherFocusReason);
    });
    rebuild();
}

void AuthGate::rebuild() {
    QWidget* previous = current_;
    showsSignedIn_ = AuthService::instance().currentUser().has_value();
    if (showsSignedIn_) {
        current_ = signedIn_([this] { signOut(); });
    } else {
        auto* login = new LoginScreen([this] { followSignIn(); });
        login->setOpenError(openError_);
        login->setRecoverPin(recoverPin_);
        current_ = login;
    }
    current_->setParent(this);
    layout()->addWidget(current_);
    current_->show();
    current_->setFocus();
    if (previous) {
        previous->hide();
        // The old screen's dialogs close first. Their loops, and the handler
        // that asked for this rebuild, run code of the old screen until they
        // return; it is deleted only after that.
        AppModalOverlay::closeAll(this, [previous = QPointer<QWidget>(previous)] {
            if (previous)
                previous->deleteLater();
        });
    }
}

void AuthGate::followSignIn() {
    if (AuthService::instance().currentUser().has_value() != showsSignedIn_)
        rebuild();
}

void AuthGate::signOut() {
    AuthService::instance().logout();
    if (showsSignedIn_)
        rebuild();
}

void AuthGate::setOpenError(const QString& error) {
    openError_ = error;
    if (LoginScreen* login = loginScreen())
        login->setOpenError(error);
}

void AuthGate::setRecoverPin(std::function<bool(QWidget*)> recoverPin) {
    recoverPin_ = std::move(recoverPin);
    if (LoginScreen* login = loginScreen())
        login->setRecoverPin(recoverPin_);
}

LoginScreen* AuthGate::loginScreen() const { return qobject_cast<LoginScreen*>(current_); }
