#pragma once

#include "core/typed_value.h"

#include <QString>
#include <QWidget>

#include <optional>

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
    // The decoration around `field`; none when it has none.
    static AppInput* of(QLineEdit* field);
    // Says `sentence` under the field and takes the focus, as a refused check does.
    void refuse(const QString& sentence);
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

    // The field holds a number of this rule: as it is typed, what the rule
    // refuses is said under it (an empty field only once checked).
    void watch(const TypedRule& rule);
    // The number typed, or none with the refusal under the field and the
    // focus on it; what was typed stays. Needs `watch`.
    std::optional<double> checkedNumber();
    // The field holds a required name (TypedName): too long or with control
    // characters is said as it is typed. `what` names it in the sentence.
    void watchName(const QString& what = QStringLiteral("el nombre"));
    // The trimmed name, or none with the refusal under the field and the
    // focus on it. Needs `watchName`.
    std::optional<QString> checkedName();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLabel* affix(const QString& text);
    void placeAffixes();
    std::optional<QString> refusalOf(const QString& text) const;
    void showAsTyped(const QString& text);
    // Says the refusal and takes the focus; false when there is one.
    bool accept(const std::optional<QString>& refusal);

    QLineEdit* field_;
    QLabel* label_ = nullptr;
    QLabel* prefix_ = nullptr;
    QLabel* suffix_ = nullptr;
    AppLabel* error_ = nullptr;
    std::optional<TypedRule> rule_;
    std::optional<QString> nameWhat_;
};

// Decorates `field` (which the returned widget takes over).
AppInput* appInput(QLineEdit* field, const QString& label, const AppInputOptions& options = {});

// `appInput` for an amount of money: a number keyboard, and `watchAmount`.
AppInput* appMoneyInput(QLineEdit* field, const QString& label,
                        const AppInputOptions& options = {});

// The same label and outline around a drop-down list.
QWidget* appComboInput(QComboBox* box, const QString& label);
