/*
 * Maps a quote to its row through one column table: document columns, then customer columns, then
 * its own. A row without a numeric `total` is refused, unlike one without a status, which reads as
 * open.
 */
#include "data/models/quote.h"

#include "data/models/record_columns.h"

const RecordColumns<Quote>& Quote::columns() {
    static const RecordColumns<Quote> table{
        DocumentHeader::headColumns<Quote>(ColumnRule::required) +
            NamedCustomer::customerColumns<Quote>(),
        {
            {"total", &Quote::total, ColumnRule::required},
            {"status", &Quote::status},
            {"valid_until", &Quote::validUntil},
            {"note", &Quote::note},
            {"user_id", &Quote::userId},
            {"sale_id", &Quote::saleId},
        },
    };
    return table;
}
