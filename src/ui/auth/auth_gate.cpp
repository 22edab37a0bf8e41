#include "ui/auth/auth_gate.h"

#include "auth/auth_service.h"
#include "ui/auth/login_screen.h"

#include <QVBoxLayout>

AuthGate::AuthGate(SignedInFactory signedIn, QWidget* parent)
    : QWidget(parent), signedIn_(std::move(signedIn)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // A sign-out from anywhere (a company switch included) brings the sign-in back.
    connect(&AuthService::instance().signedInChanged(), &NotifierBase::changed, this, [this] {
        const bool signedIn = AuthService::instance().currentUser().has_value();
        if (signedIn != showsSignedIn_)
            rebuild();
    });
    rebuild();
}

void AuthGate::rebuild() {
    QWidget* previous = current_;
    showsSignedIn_ = AuthService::instance().currentUser().has_value();
    if (showsSignedIn_) {
        current_ = signedIn_([this] { signOut(); });
    } else {
        auto* login = new LoginScreen([this] { rebuild(); });
        login->setOpenError(openError_);
        login->setRecoverPin(recoverPin_);
        current_ = login;
    }
    current_->setParent(this);
    layout()->addWidget(current_);
    current_->show();
    current_->setFocus();
    if (previous) {
        // The old screen may be the one whose handler asked for this rebuild.
        previous->hide();
        previous->deleteLater();
    }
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
