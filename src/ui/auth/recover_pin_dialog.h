#pragma once

#include "data/models/app_user.h"
#include "ui/shared/dialogs/app_dialog.h"

#include <optional>

class AppLabel;
class AppNoticeBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;

// "Olvidé el PIN": the installation id to send to the maker's support, the
// recovery code that comes back, and then the new PIN of an administrator.
class RecoverPinDialog : public AppDialog {
    Q_OBJECT
public:
    static constexpr int kMinPinDigits = 4;

    explicit RecoverPinDialog(QWidget* context);

    // The main button: checks the code in the first step, saves in the second.
    void comprobar();
    void guardar();
    void copyInstallationId();
    void pasteCode();

    bool isVerified() const { return verified_; }
    const QString& installationId() const { return installationId_; }
    const QList<AppUser>& admins() const { return admins_; }
    const std::optional<AppUser>& chosenAdmin() const { return chosen_; }
    const QString& error() const { return error_; }
    QPlainTextEdit* codeField() const { return code_; }
    QLineEdit* pinField() const { return pin_; }
    QLineEdit* repeatField() const { return repeat_; }
    QComboBox* adminList() const { return adminList_; }
    AppLabel* adminLine() const { return adminLine_; }

private:
    QWidget* buildFirstStep();
    QWidget* buildSecondStep();
    void setError(const QString& error);
    void refresh();

    QString installationId_ = QStringLiteral("...");
    QList<AppUser> admins_;
    std::optional<AppUser> chosen_;
    bool verified_ = false;
    bool busy_ = false;
    QString error_;

    QWidget* firstStep_;
    QWidget* secondStep_;
    QPlainTextEdit* code_ = nullptr;
    AppLabel* idLabel_ = nullptr;
    QComboBox* adminList_ = nullptr;
    AppLabel* adminLine_ = nullptr;
    QLineEdit* pin_ = nullptr;
    QLineEdit* repeat_ = nullptr;
    AppNoticeBox* errorBox_;
};

// Runs the recovery over the window of `context`: true only when a new PIN
// was saved.
bool showRecoverPin(QWidget* context);
