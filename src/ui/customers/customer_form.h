#pragma once

#include "data/models/business.h"
#include "data/models/customer.h"
#include "ui/shared/dialogs/party_form.h"

#include <optional>

class AppSegmented;

// "Nuevo cliente" / "Editar cliente": the name, which is all a customer needs,
// the contact and fiscal data, the price list the POS applies and the credit term.
class CustomerForm : public PartyForm {
    Q_OBJECT
public:
    // Without `existing` the form creates a customer; `business` names the price levels.
    CustomerForm(QWidget* context, const std::optional<Customer>& existing,
                 const Business& business);

    // The edited customer; none when the form was closed without saving.
    static std::optional<Customer> ask(QWidget* context, const std::optional<Customer>& existing,
                                       const Business& business);

    // What "Guardar cliente" hands back: the texts trimmed, no points (the
    // repository never writes them).
    Customer result() const;

    AppSegmented* priceLevels() const { return priceLevels_; }
    AppSegmented* creditTerms() const { return creditTerms_; }

private:
    QWidget* section(const QString& icon, const QString& title, const QString& note,
                     QWidget* choices);
    void buildChoices(const Business& business);

    bool isDefault_;
    int priceLevel_;
    int creditDays_;
    AppSegmented* priceLevels_ = nullptr;
    AppSegmented* creditTerms_ = nullptr;
};
