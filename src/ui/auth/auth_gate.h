#pragma once

#include <QWidget>

#include <functional>

class LoginScreen;

// The home of the window: the sign-in screen while nobody is signed in, the
// signed-in content (the shell inside the inactivity lock) afterwards.
class AuthGate : public QWidget {
    Q_OBJECT
public:
    // Builds what a signed-in user sees; it calls the given sign-out callback
    // to go back to the sign-in screen.
    using SignedInFactory = std::function<QWidget*(std::function<void()> onLogout)>;

    AuthGate(SignedInFactory signedIn, QWidget* parent = nullptr);

    // Why the open company could not be opened at start-up.
    void setOpenError(const QString& error);
    void setRecoverPin(std::function<bool(QWidget*)> recoverPin);

    // The sign-in screen while it shows, else null.
    LoginScreen* loginScreen() const;
    QWidget* current() const { return current_; }

private:
    void rebuild();
    // Rebuilds when someone signed in or out since the last build: a sign-in
    // is announced, and then the sign-in screen says so too.
    void followSignIn();
    void signOut();

    SignedInFactory signedIn_;
    std::function<bool(QWidget*)> recoverPin_;
    QString openError_;
    QWidget* current_ = nullptr;
    bool showsSignedIn_ = false;
};
