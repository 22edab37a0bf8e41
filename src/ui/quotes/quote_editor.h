#pragma once

#include "data/models/customer.h"
#include "data/models/quote.h"
#include "data/models/quote_item.h"
#include "ui/shared/dialogs/picker_product.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QWidget>

#include <functional>
#include <optional>

class AppComboBox;
class AppLabel;
class AppTotalCard;
class AppPrimaryButton;
class DatabaseTaskLine;
class QProgressBar;
class QPushButton;
class QuoteLinesCard;
struct PickedRow;

// The quote being written: its customer and validity, its lines and its
// total, and the save. It survives reloads and changes of module; only a
// successful save empties it (the customer stays chosen).
class QuoteEditor : public QWidget {
    Q_OBJECT
public:
    // The products the picker showed, by code: the lines need their list
    // price and ISV exemption besides what a picked row carries.
    using Shown = QHash<QString, PickerProduct>;

    // `onSaved` hears each saved quote, after the editor has been emptied.
    QuoteEditor(const QString& addLabel, std::function<void(const Quote&)> onSaved,
                QWidget* parent = nullptr);

    // Keeps the chosen customer while it is still listed; else the first one.
    void setCustomers(const QList<Customer>& customers);
    // Opens the picker over the whole catalogue, searched as it is typed in.
    void addItems();
    // Appends a line per picked row, in order; refused whole when the
    // signed-in user may not change prices and a row's price is not its
    // list price.
    void appendPicked(const QList<PickedRow>& rows, const Shown& shown);
    void removeItem(int index);
    void pickValidity();
    void newCustomer();
    void save();

    const QList<QuoteItem>& items() const { return items_; }
    double total() const;
    std::optional<Customer> customer() const;
    const std::optional<QDate>& validity() const { return validity_; }
    bool saving() const { return saving_; }
    AppComboBox* customerBox() const { return customerBox_; }
    QPushButton* validityButton() const { return validityButton_; }
    QuoteLinesCard* linesCard() const { return linesCard_; }
    AppPrimaryButton* saveButton() const { return saveButton_; }
    AppLabel* totalLabel() const { return totalLabel_; }
    const DatabaseTaskLine& jobs() const { return *jobs_; }

private:
    QWidget* buildDataCard();
    QWidget* buildTotalCard();
    void fillCustomerBox();
    void redraw();
    void saved(const Quote& quote);

    std::function<void(const Quote&)> onSaved_;
    QList<QuoteItem> items_;
    QList<Customer> customers_;
    std::optional<qint64> customerId_;
    std::optional<QDate> validity_;
    bool saving_ = false;

    DatabaseTaskLine* jobs_;
    AppComboBox* customerBox_ = nullptr;
    QPushButton* validityButton_ = nullptr;
    QuoteLinesCard* linesCard_ = nullptr;
    AppTotalCard* totalCard_ = nullptr;
    AppLabel* totalLabel_ = nullptr;
    AppPrimaryButton* saveButton_ = nullptr;
};
