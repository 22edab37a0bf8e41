#pragma once

#include <QStringList>
#include <QWidget>

class QGridLayout;
class QPushButton;

// The on-screen keypad of the sign-in screen: nine digits in three rows, then
// backspace, the tenth digit and the submit key.
class PinKeypad : public QWidget {
    Q_OBJECT
public:
    static constexpr int kKeyWidth = 86;
    static constexpr int kKeyHeight = 54;

    explicit PinKeypad(QWidget* parent = nullptr);

    // "1" to "9" then "0", or the ten digits shuffled anew at each call.
    static QStringList digitOrder(bool shuffled);
    void setOrder(const QStringList& digits);
    const QStringList& order() const { return order_; }
    void setBusy(bool busy);

    QPushButton* digitKey(const QString& digit) const;
    QPushButton* backspaceKey() const { return backspace_; }
    QPushButton* submitKey() const { return submit_; }

Q_SIGNALS:
    void digitTapped(const QString& digit);
    void backspaceTapped();
    void submitTapped();

private:
    QPushButton* makeKey(const QString& text);
    void applyLook();

    QStringList order_;
    QList<QPushButton*> digitKeys_;
    QPushButton* backspace_;
    QPushButton* submit_;
};
