#pragma once

#include "data/models/business.h"
#include "data/models/customer.h"
#include "data/models/repair.h"
#include "ui/shared/actions/form_jobs.h"

#include <QDate>
#include <QList>
#include <QWidget>

#include <functional>
#include <optional>

class AppNoticeBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;

// The body of the dialog where a device is received at the counter, in the
// words of the business kind: whose it is, what it is, what is wrong, how
// it came in, the quote, the advance and the promised day.
class NewRepairDialog : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWidth = 720;
    // The promised day the calendar opens on, and the last one it offers.
    static constexpr int kPromiseOpensIn = 3;
    static constexpr int kPromiseAtMost = 365;

    NewRepairDialog();

    // Device or brand, and the fault, filled while not saving.
    bool valid() const;
    // The repair as the form holds it, before the repository stores it.
    Repair draft() const;
    double advance() const;
    // The notice under the money row, or empty while there is no advance.
    QString advanceNotice() const;
    // What is asked before an advance above the quote is taken, or empty.
    QString advanceAboveQuote() const;
    void pickPromisedDay();
    // Stores the repair on a worker; `onSaved` gets it and the business. An
    // advance above the quote is confirmed first; declined, nothing is stored.
    void save(std::function<void(const Repair&, const Business&)> onSaved);

    const std::optional<QDate>& promisedDay() const { return promised_; }
    QComboBox* customerBox() const { return customerBox_; }
    QWidget* typedCustomer() const { return typedCustomer_; }
    QLineEdit* field(const QString& name) const;
    QPlainTextEdit* fault() const { return fault_; }
    QPlainTextEdit* receivedState() const { return state_; }
    QLineEdit* promisedField() const { return promisedField_; }
    AppNoticeBox* notice() const { return notice_; }
    DatabaseTaskLine& jobs() const { return jobs_.line(); }

Q_SIGNALS:
    void changed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* section(const QString& icon, const QString& title);
    QWidget* customerSection();
    QWidget* deviceSection();
    QWidget* faultSection();
    QWidget* stateSection();
    QWidget* moneySection();
    QLineEdit* named(const QString& name, const QString& text = {});
    void loadCustomers();
    void chooseCustomer(int index);
    void showNotice();
    const Customer* chosen() const;

    QList<Customer> customers_;
    std::optional<QDate> promised_;
    FormJobs jobs_;
    QComboBox* customerBox_ = nullptr;
    QWidget* typedCustomer_ = nullptr;
    QPlainTextEdit* fault_ = nullptr;
    QPlainTextEdit* state_ = nullptr;
    QLineEdit* advance_ = nullptr;
    QLineEdit* promisedField_ = nullptr;
    AppNoticeBox* notice_ = nullptr;
};

// Opens the dialog over `context`: true once a repair was received, after
// which its slip prints; none when it was closed without saving.
std::optional<bool> showNewRepairDialog(QWidget* context);
