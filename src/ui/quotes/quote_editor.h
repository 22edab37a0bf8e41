#pragma once

#include "data/models/customer.h"
#include "data/models/quote.h"
#include "data/models/quote_item.h"
#include "ui/shared/dialogs/picker_product.h"
#include "ui/shared/pages/document_editor.h"

#include <QList>

#include <functional>
#include <optional>

class AppComboBox;
class QPushButton;
struct PickedRow;

// The quote being written: its customer and validity, its lines and its
// total, and the save. It survives reloads and changes of module; only a
// successful save empties it (the customer stays chosen).
class QuoteEditor : public DocumentEditor {
    Q_OBJECT
public:
    // `onSaved` hears each saved quote, after the editor has been emptied.
    QuoteEditor(const QString& addLabel, int gap, std::function<void(const Quote&)> onSaved,
                QWidget* parent = nullptr);

    // Keeps the chosen customer while it is still listed; else the first one.
    void setCustomers(const QList<Customer>& customers);
    // Refused whole when the signed-in user may not change prices and a
    // row's price is not its list price.
    void appendPicked(const QList<PickedRow>& rows, const Shown& shown) override;
    void pickValidity() { pickDate(); }
    void newCustomer();

    QList<QuoteItem> items() const;
    std::optional<Customer> customer() const { return chosenOf(customers_); }
    const std::optional<QDate>& validity() const { return date(); }
    AppComboBox* customerBox() const { return partyBox(); }
    QPushButton* validityButton() const { return dateButton(); }

protected:
    void write() override;

private:
    std::function<void(const Quote&)> onSaved_;
    QList<Customer> customers_;
};
