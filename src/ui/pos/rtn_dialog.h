#pragma once

#include "data/models/customer.h"
#include "ui/shared/dialogs/app_dialog.h"

#include <QList>
#include <QString>

#include <optional>

class AppLabel;
class AppSearchField;
class QBoxLayout;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QVBoxLayout;

// "Factura con RTN": finds the buyer among the customers that carry an RTN,
// or registers a new one, and answers that customer.
class RtnDialog : public AppDialog {
    Q_OBJECT
public:
    RtnDialog(QWidget* context, const QList<Customer>& customers, const QString& chosenRtn);

    static std::optional<Customer> ask(QWidget* context, const QList<Customer>& customers,
                                       const QString& chosenRtn);
    // The customers with an RTN that the search finds, in their order: by name
    // in any case, or by the digits of the RTN when the search has digits.
    static QList<Customer> filtrar(const QList<Customer>& customers, const QString& search);
    // What the line under the RTN field says for the digits typed.
    static QString guia(int digits);

    AppSearchField* searchField() const { return search_; }
    QLineEdit* rtnField() const { return rtn_; }
    QLineEdit* nameField() const { return name_; }
    AppLabel* guideLabel() const { return guide_; }
    AppLabel* errorLabel() const { return error_; }
    QPushButton* registerButton() const { return register_; }
    QPushButton* saveButton() const { return save_; }
    QPushButton* backButton() const { return back_; }
    const QList<QWidget*>& rows() const { return rows_; }
    bool registering() const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QBoxLayout* buttons_ = nullptr;
    QWidget* buildSearch();
    QWidget* buildRegister();
    void redrawList();
    void showRegister();
    void showSearch();
    void saveAndUse();
    void refreshRegister();

    QList<Customer> customers_;
    QString chosenRtn_;
    QStackedWidget* modes_;
    AppSearchField* search_ = nullptr;
    QVBoxLayout* list_ = nullptr;
    QList<QWidget*> rows_;
    QPushButton* register_ = nullptr;
    QLineEdit* rtn_ = nullptr;
    QLineEdit* name_ = nullptr;
    AppLabel* guide_ = nullptr;
    AppLabel* error_ = nullptr;
    QPushButton* back_ = nullptr;
    QPushButton* save_ = nullptr;
    std::optional<Customer> chosen_;
};
