#pragma once

class AppExec;

// Each product's last sale, kept in the company file by triggers so that any
// connection's write (an older register on the LAN sends its own statements)
// keeps it right, and the catalogue, the idle stock and the dead stock read
// one row per product instead of searching its lines:
// - last_sales_by_code: the newest sale holding a line of the code, voided
//   ones included, with that sale's date (NULL if the sale is gone);
// - last_kept_sales_by_product: the latest date of a sale that is not voided
//   holding a line of the product.
// A void, a date moved or a deleted line recomputes only the codes and
// products of the lines it touches, each by a seek down its index.
class LastSalesSchema {
public:
    // Creates the tables and triggers; a file that had no tables yet gets
    // them filled from the sales it holds.
    static void create(AppExec& exec);
};
