#pragma once

#include <QLineEdit>

// A field for a PIN: digits only, at most the eight that sign-in reads, shown
// as "•", with the numeric keyboard.
class AppPinField : public QLineEdit {
    Q_OBJECT
public:
    static constexpr int kMaxDigits = 8;

    explicit AppPinField(QWidget* parent = nullptr);
};
