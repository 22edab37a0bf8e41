#pragma once

#include "data/models/expense.h"

#include <QDateTime>
#include <QStringList>
#include <QWidget>

#include <optional>

class AppCheckCard;
class AppInput;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// The amount, date, category, payment and remarks of an expense being
// recorded or corrected. A new cash expense may be taken out of the open
// register too.
class ExpenseDialog : public QWidget {
    Q_OBJECT
public:
    // What "Guardar" hands back.
    struct Result {
        Expense expense;
        bool fromRegister = false;
    };

    static inline const QStringList kMethods = {
        QStringLiteral("Efectivo"), QStringLiteral("Transferencia"), QStringLiteral("Tarjeta"),
        QStringLiteral("Cheque"), QStringLiteral("Otro")};

    // None when cancelled. `registerOpen`: whether a register was open when
    // the dialog was asked for.
    static std::optional<Result> ask(QWidget* context, const std::optional<Expense>& expense,
                                     const QStringList& categories, bool registerOpen);

    ExpenseDialog(const std::optional<Expense>& expense, const QStringList& categories,
                  bool registerOpen, QWidget* parent = nullptr);

    // The amount typed; 0 for what cannot be saved.
    double value() const;
    // The amount when it can be saved (above 0, at most what the books
    // take); otherwise none, with the reason under the field.
    std::optional<double> checkedAmount();
    Result result() const;

    QLineEdit* amountField() const { return amount_; }
    AppInput* amountInput() const { return amountInput_; }
    QPushButton* dateButton() const { return dateButton_; }
    QComboBox* categoryBox() const { return categoryBox_; }
    QPushButton* newCategoryButton() const { return newCategoryButton_; }
    QLineEdit* newCategoryField() const { return newCategory_; }
    QPushButton* listModeButton() const { return listModeButton_; }
    QLineEdit* descriptionField() const { return description_; }
    QComboBox* methodBox() const { return methodBox_; }
    QLineEdit* referenceField() const { return reference_; }
    QLineEdit* supplierField() const { return supplier_; }
    QPlainTextEdit* noteField() const { return note_; }
    // Only built for a new expense while a register is open.
    AppCheckCard* fromRegisterCard() const { return fromRegisterCard_; }
    bool fromRegister() const { return fromRegister_; }

private:
    QWidget* amountAndDate();
    QWidget* categoryRow(const QStringList& categories);
    QWidget* methodAndReference();
    void pickDate();
    void setNewCategoryMode(bool on);
    void showDate();
    void showRegisterCard();

    std::optional<Expense> expense_;
    QString category_;
    QString method_;
    QDateTime date_;
    bool newCategoryMode_ = false;
    bool fromRegister_;

    QLineEdit* amount_;
    AppInput* amountInput_ = nullptr;
    QLineEdit* description_;
    QLineEdit* supplier_;
    QLineEdit* reference_;
    QPlainTextEdit* note_ = nullptr;
    QLineEdit* newCategory_;
    QPushButton* dateButton_ = nullptr;
    QComboBox* categoryBox_ = nullptr;
    QPushButton* newCategoryButton_ = nullptr;
    QPushButton* listModeButton_ = nullptr;
    QWidget* listMode_ = nullptr;
    QWidget* newCategoryRow_ = nullptr;
    QComboBox* methodBox_ = nullptr;
    AppCheckCard* fromRegisterCard_ = nullptr;
};
