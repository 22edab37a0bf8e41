/*
 * Queries customers on top of the shared party operations, with a removal condition that spares
 * the default row. Lists put that default customer first. Lookup by RTN compares digits only, and
 * registration builds on it: it searches, then creates a customer or renames the one found.
 */
#include "data/people/customer_repository.h"

#include "core/search_text.h"
#include "data/models/row_fields.h"
#include "db/app_exec.h"

namespace {

const QString kTable = QStringLiteral("customers");

}  // namespace

CustomerRepository::CustomerRepository(AppExec* exec)
    : PartyRepository(kTable, QStringLiteral("is_default = 0"), exec) {}

QList<Customer> CustomerRepository::all() const {
    QueryOptions options;
    options.orderBy = QStringLiteral("is_default DESC, name");
    return RowFields::mapAll<Customer>(db().query(kTable, options));
}

QList<Customer> CustomerRepository::named() const {
    QList<Customer> named;
    // A customer without an id is left out too, so each one listed can be referred to by id.
    for (const Customer& customer : all())
        if (!customer.isDefault && customer.id)
            named << customer;
    return named;
}

QList<Customer> CustomerRepository::firstMatching(const QString& query, int limit) const {
    QueryOptions options;
    // The query is folded once and bound to both placeholders. `search_has` is not built into SQL,
    // so the connection has to provide it.
    const QString folded = SearchText::norm(query);
    options.where = QStringLiteral("search_has(name, ?) OR search_has(phone, ?)");
    options.whereArgs = {folded, folded};
    options.orderBy = QStringLiteral("is_default DESC, name");
    options.limit = limit;
    return RowFields::mapAll<Customer>(db().query(kTable, options));
}

Customer CustomerRepository::defaultCustomer() const {
    const std::optional<Customer> stored = firstOf(
        db().rawQuery(QStringLiteral("SELECT * FROM customers WHERE is_default = 1 LIMIT 1")));
    if (stored)
        return *stored;
    Customer walkIn;
    walkIn.name = Customer::kDefaultName;
    walkIn.isDefault = true;
    return walkIn;
}

QString CustomerRepository::limpiarRtn(const QString& text) {
    QString digits;
    for (const QChar c : text) {
        // Only ASCII 0 to 9 pass; letters and punctuation are dropped, so "08-01 9" gives "08019".
        if (c >= u'0' && c <= u'9')
            digits += c;
    }
    return digits;
}

std::optional<Customer> CustomerRepository::findByRtn(const QString& rtn) const {
    const QString digits = limpiarRtn(rtn);
    // Without this, empty digits would match a customer whose stored RTN is blank.
    if (digits.isEmpty())
        return std::nullopt;
    return firstOf(db().rawQuery(
        QStringLiteral("SELECT * FROM customers WHERE "
                       "REPLACE(REPLACE(REPLACE(rtn,'-',''),' ',''),'.','') = ? LIMIT 1"),
        {digits}));
}

Customer CustomerRepository::registerRtn(const QString& name, const QString& rtn) const {
    const QString digits = limpiarRtn(rtn);
    const QString trimmed = name.trimmed();
    std::optional<Customer> found = findByRtn(digits);
    if (!found) {
        Customer created;
        // With no name given, the RTN stands in for it, so `create` does not receive a blank one.
        created.name = trimmed.isEmpty() ? QStringLiteral("RTN ") + digits : trimmed;
        created.rtn = digits;
        created.id = create(created);
        return created;
    }
    // A blank or unchanged name causes no write. `update` writes the whole record, so the customer
    // found is corrected rather than a new one built with empty fields.
    if (!trimmed.isEmpty() && trimmed != found->name) {
        found->name = trimmed;
        update(*found);
    }
    return *found;
}
