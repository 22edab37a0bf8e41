#include "printing/receipt_header.h"

#include "data/models/business.h"
#include "data/models/sale.h"

ReceiptData receiptHeaderFor(const Sale& sale, const Business& business) {
    ReceiptData data;
    data.businessName = business.name;
    data.businessRtn = business.rtn;
    data.businessAddress = business.address;
    data.businessPhone = business.phone;
    data.currencySymbol = business.currencySymbol;
    data.isInvoice = !sale.caiNumber.isEmpty();
    data.number = sale.printedNumber();
    data.cai = business.cai;
    data.rangeFrom = business.caiFrom;
    data.rangeTo = business.caiTo;
    data.limitDate = business.caiLimitDate;
    data.sarLegend = business.sarLegend;
    data.date = sale.date;
    return data;
}
