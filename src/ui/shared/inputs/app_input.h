#pragma once

#include <QString>
#include <QWidget>

class AppLabel;
class QComboBox;
class QLabel;
class QLineEdit;

struct AppInputOptions {
    QString helper = {};
    QString hint = {};
    QString prefix = {};  // money fields pass "L "
    QString suffix = {};
};

// The decoration of every text field: the label over the field, fixed prefix
// and suffix texts inside it, the hint, and a helper line under it. Filled with
// the surface colour and outlined with radius 11; the focused outline comes
// from the application theme.
class AppInput : public QWidget {
    Q_OBJECT
public:
    AppInput(QLineEdit* field, const QString& label, const AppInputOptions& options = {},
             QWidget* parent = nullptr);

    QLineEdit* field() const { return field_; }
    // None when the label text is empty.
    QLabel* label() const { return label_; }
    QLabel* prefix() const { return prefix_; }

    // Changes the fixed text at the end of the field ("%" or "L" as a choice
    // beside it changes).
    void setSuffix(const QString& text);
    // A sentence in the danger colour under the field, saying why what is
    // typed cannot be used; an empty one hides it.
    void setError(const QString& sentence);
    QString errorText() const;
    // Refuses, under the field and as it is typed, an amount beyond the most
    // a money field takes. The form still checks before it acts.
    void watchAmount();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLabel* affix(const QString& text);
    void placeAffixes();

    QLineEdit* field_;
    QLabel* label_ = nullptr;
    QLabel* prefix_ = nullptr;
    QLabel* suffix_ = nullptr;
    AppLabel* error_ = nullptr;
};

// Decorates `field` (which the returned widget takes over).
AppInput* appInput(QLineEdit* field, const QString& label, const AppInputOptions& options = {});

// `appInput` for an amount of money: a number keyboard, and `watchAmount`.
AppInput* appMoneyInput(QLineEdit* field, const QString& label,
                        const AppInputOptions& options = {});

// The same label and outline around a drop-down list.
QWidget* appComboInput(QComboBox* box, const QString& label);
