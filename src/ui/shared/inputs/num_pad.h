#pragma once

#include <QList>
#include <QString>
#include <QWidget>

#include <functional>

class QLineEdit;
class QPushButton;

// An on-screen number pad for touch screens. It only edits the text of an
// existing field, so the field stays the one place the number lives; its
// keys never take the focus from it.
class NumPad : public QWidget {
    Q_OBJECT
public:
    struct Options {
        bool decimals = true;      // a "." key; else a "00" key
        QList<double> chips = {};  // quick amounts above the keys
        std::function<void()> onChanged = {};
        QString applyLabel = {};  // "Aplicar" when empty
        // Without it the bottom button clears the field instead.
        std::function<void()> onApply = {};
    };

    NumPad(QLineEdit* field, Options options, QWidget* parent = nullptr);

    // A digit, "00" or "."; "0" alone is replaced, anything else appended.
    void type(const QString& key);
    void backspace();
    void clear();
    // The amount without decimals when whole, else with two.
    void set(double amount);

    // The key, chip or bottom button that reads `text` ("⌫" for backspace), or null.
    QPushButton* button(const QString& text) const;
    static QString chipText(double amount);

private:
    QPushButton* key(const QString& label, const std::function<void()>& action, bool muted = false,
                     const QString& icon = {});
    QPushButton* chip(double amount);
    void write(const QString& text);

    QLineEdit* field_;
    Options options_;
};
