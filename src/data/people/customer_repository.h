#pragma once

#include "data/models/customer.h"
#include "data/people/party_repository.h"

#include <QList>

#include <optional>

// The customers of the company; the default walk-in customer cannot be deleted.
class CustomerRepository : public PartyRepository<Customer> {
public:
    explicit CustomerRepository(AppExec* exec = nullptr);

    // The default customer first, then by name.
    QList<Customer> all() const;
    // Every customer but the default one, in the order of `all`: those a
    // document can be made out to by name.
    QList<Customer> named() const;
    // In the same order, those whose name or phone holds the query, case and
    // accents ignored; at most `limit`.
    QList<Customer> firstMatching(const QString& query, int limit) const;
    // The stored default customer, else a built-in "Consumidor Final" without id.
    Customer defaultCustomer() const;

    // Only the decimal digits of the text.
    static QString limpiarRtn(const QString& text);
    // Compares the stored RTN without dashes, blanks and dots to the digits given.
    std::optional<Customer> findByRtn(const QString& rtn) const;
    // The customer that carries the RTN: created when none does, renamed when
    // a new non-empty name is given.
    Customer registerRtn(const QString& name, const QString& rtn) const;
};
