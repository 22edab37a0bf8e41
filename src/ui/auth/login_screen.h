#pragma once

#include "core/typed_pin.h"
#include "data/models/app_user.h"

#include <QFuture>
#include <QList>
#include <QWidget>

#include <functional>

struct Company;
class AppLabel;
class DatabaseTaskLine;
class PinDots;
class PinKeypad;
class QLabel;
class QPushButton;
class QScrollArea;
class QTimer;
class QVBoxLayout;

// The sign-in screen: the businesses of this PC to choose from and the PIN,
// typed on the keypad or the keyboard.
class LoginScreen : public QWidget {
    Q_OBJECT
public:
    static constexpr int kMaxDigits = TypedPin::kMaxDigits;
    static constexpr int kWideMinWidth = 820;
    static constexpr int kWideMinHeight = 540;

    explicit LoginScreen(std::function<void()> onLoggedIn, QWidget* parent = nullptr);
    ~LoginScreen() override;

    // Why the open company could not be opened; shown until a switch works.
    void setOpenError(const QString& error);
    // The PIN recovery dialog; without it the "Olvidé mi PIN" link is not offered.
    void setRecoverPin(std::function<bool(QWidget*)> recoverPin);

    const QString& typedPin() const { return pin_; }
    QString messageText() const;
    bool isBusy() const { return busy_; }
    bool isWide() const { return wide_; }
    bool showsFactoryNotice() const { return factoryNotice_; }
    // Whether the users' digests are still being checked for the factory PIN.
    bool checksFactoryNotice() const;
    PinKeypad* keypad() const { return keypad_; }

    void tapDigit(const QString& digit);
    void backspace();
    // Starts a sign-in attempt; it ends later, once the digests are checked.
    void submit();
    void switchTo(const Company& company, bool withSample);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void buildParts();
    void arrange(bool wide);
    QWidget* buildCompanyRows(const QList<Company>& companies);
    QWidget* companyRow(const Company& company, bool isOpen);
    QWidget* noticeBox(const QString& icon, const QString& text, bool danger, QWidget* parent);
    void refreshCompanies();
    void refreshNotices();
    void refreshPinBlock();
    void checkFactoryNotice();
    void concludeSubmit(QFuture<std::optional<AppUser>> attempt);
    void startLockoutRefresh();
    void openCompanyManager();
    void recover();
    void setBusy(bool busy);
    bool loadPendingSettings();
    bool shuffledKeypad() const;

    std::function<void()> onLoggedIn_;
    std::function<bool(QWidget*)> recoverPin_;
    QString pin_;
    QString message_;
    QString openError_;
    bool busy_ = false;
    bool wide_ = false;
    bool arranged_ = false;
    bool factoryNotice_ = false;
    QTimer* refresh_;
    DatabaseTaskLine* factoryCheck_;

    QScrollArea* outer_ = nullptr;
    QWidget* card_ = nullptr;
    QWidget* brand_ = nullptr;
    AppLabel* brandName_ = nullptr;
    AppLabel* brandLine_ = nullptr;
    QWidget* notices_ = nullptr;
    QVBoxLayout* noticesLayout_ = nullptr;
    AppLabel* companyHeader_ = nullptr;
    QScrollArea* companyScroll_ = nullptr;
    QPushButton* manage_ = nullptr;
    AppLabel* title_ = nullptr;
    QWidget* pinBlock_ = nullptr;
    PinDots* dots_ = nullptr;
    QWidget* messageLine_ = nullptr;
    AppLabel* messageLabel_ = nullptr;
    PinKeypad* keypad_ = nullptr;
    QWidget* factoryBox_ = nullptr;
    QLabel* factoryText_ = nullptr;
    QPushButton* recoverLink_ = nullptr;
};
