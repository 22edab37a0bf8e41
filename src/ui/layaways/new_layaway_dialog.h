#pragma once

#include "data/models/customer.h"
#include "data/models/layaway_item.h"
#include "ui/shared/actions/form_jobs.h"

#include <QList>
#include <QWidget>

#include <optional>

class AppLabel;
class QComboBox;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

// The body of the new-layaway dialog: the customer, the lines picked from the
// catalogue (each one checked against its own stock), the first payment and a
// note. It saves on a worker and tells whether the dialog can act, and how.
class NewLayawayDialog : public QWidget {
    Q_OBJECT
public:
    NewLayawayDialog();

    double total() const;
    bool valid() const;
    // The confirm button's label for the state now.
    QString actionLabel() const;
    // Saves; `onSaved` runs once the layaway is stored.
    void save(std::function<void()> onSaved);
    void addLine();
    void removeLine(int index);

    const QList<LayawayItem>& lines() const { return lines_; }
    QComboBox* customerBox() const { return customerBox_; }
    AppLabel* noCustomersNote() const { return noCustomers_; }
    QLineEdit* firstPayment() const { return firstPayment_; }
    QLineEdit* note() const { return note_; }
    QPushButton* addButton() const { return add_; }
    // The line rows' texts, in order.
    QStringList lineTexts() const;
    DatabaseTaskLine& jobs() const { return jobs_.line(); }

Q_SIGNALS:
    void changed();

private:
    void loadCustomers();
    void redrawLines();

    QList<Customer> customers_;
    QList<LayawayItem> lines_;
    FormJobs jobs_;
    QComboBox* customerBox_;
    AppLabel* noCustomers_;
    QPushButton* add_;
    QWidget* linesBox_;
    QVBoxLayout* linesLayout_;
    AppLabel* total_;
    QLineEdit* firstPayment_;
    QLineEdit* note_;
};

// Opens the dialog over `context`: true when a layaway was saved.
std::optional<bool> showNewLayawayDialog(QWidget* context);
