#pragma once

#include "data/models/employee.h"

#include <QWidget>

#include <optional>

class AppCheckCard;
class QComboBox;
class QLineEdit;

// Somebody registered for the payroll or corrected: who they are, their
// salary of one pay period and how often they are paid, and whether they
// still enter new runs. Only the name is required.
class EmployeeForm : public QWidget {
    Q_OBJECT
public:
    // The employee to store, or none when cancelled. An edited employee keeps
    // their id, code, hire date and note.
    static std::optional<Employee> ask(QWidget* context, const std::optional<Employee>& employee);

    explicit EmployeeForm(const std::optional<Employee>& employee, QWidget* parent = nullptr);

    bool valid() const;
    Employee result() const;

    QLineEdit* nameField() const { return name_; }
    QLineEdit* identityField() const { return identity_; }
    QLineEdit* phoneField() const { return phone_; }
    QLineEdit* emailField() const { return email_; }
    QLineEdit* addressField() const { return address_; }
    QLineEdit* positionField() const { return position_; }
    QLineEdit* salaryField() const { return salary_; }
    QComboBox* frequencyBox() const { return frequency_; }
    AppCheckCard* activeCard() const { return activeCard_; }

Q_SIGNALS:
    void validChanged(bool valid);

private:
    QWidget* payRow();

    std::optional<Employee> employee_;
    bool active_;
    QLineEdit* name_;
    QLineEdit* identity_;
    QLineEdit* phone_;
    QLineEdit* email_;
    QLineEdit* address_;
    QLineEdit* position_;
    QLineEdit* salary_;
    QComboBox* frequency_ = nullptr;
    AppCheckCard* activeCard_ = nullptr;
};
