#pragma once

#include "data/models/business.h"
#include "data/models/sale.h"
#include "data/models/sale_item.h"
#include "data/models/sale_payment.h"
#include "invoice/invoice_data.h"

#include <QList>
#include <QString>

// The page-sized invoice of a stored sale. The buyer is the one printed on the
// sale (name and RTN typed at checkout), else `customerText` and the RTN of
// the sale's customer record; the CAI and business data are today's.
InvoiceData saleInvoiceData(const Sale& sale, const QList<SaleItem>& items,
                            const QList<SalePayment>& payments, const Business& business,
                            const QString& customerText, const QString& recordRtn,
                            const QString& cashier);
