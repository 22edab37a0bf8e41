/*
 * Covers the numbering of fiscal documents: drawing the next number of a range, the reasons for
 * refusing one, and the list of settings still missing. Ranges are saved and read back through the
 * FiscalService singleton while a TempCompany is in place, and the business record is checked
 * alongside, since it mirrors the invoice range but not the credit note range. The refusal rules
 * and the missing-settings list are also called directly with plain values.
 */
#include "fiscal/fiscal_service.h"
#include "data/sales/fiscal_exception.h"
#include "data/settings/business_repository.h"
#include "db/app_exec.h"
#include "fiscal/falta_del_regimen.h"
#include "support/temp_company.h"

#include "support/message_of.h"

#include "support/on_both_executors.h"

#include <gtest/gtest.h>

namespace {

// Starts from the stored invoice range so that its name and number codes are kept, which means the
// range must already exist. Leaving the limit empty means no deadline.
FiscalRange invoiceRange(qint64 from, qint64 to, qint64 next, const QString& limit = {}) {
    FiscalRange range = *FiscalService::instance().of(FiscalRange::kInvoice);
    range.cai = "ABC-123";
    range.rangeFrom = from;
    range.rangeTo = to;
    range.nextNumber = next;
    range.limitDate = limit;
    return range;
}

}  // namespace

ON_BOTH_EXECUTORS(FiscalServiceTest);

TEST_P(FiscalServiceTest, DrawsUpToTheLastNumberThenRefuses) {
    TempCompany company;
    FiscalService& fiscal = FiscalService::instance();
    // Start 1, end 100, next 100: exactly one number is left. Saving also copies the next number
    // to the business record.
    fiscal.save(invoiceRange(1, 100, 100));
    EXPECT_EQ(BusinessRepository().get().caiNext, 100);
    EXPECT_EQ(fiscal.nextInvoice().number, "000-001-01-00000100");
    EXPECT_EQ(fiscal.of(FiscalRange::kInvoice)->nextNumber, 101);
    EXPECT_EQ(BusinessRepository().get().caiNext, 101);
    EXPECT_EQ(messageOf<FiscalException>([&] { fiscal.nextInvoice(); }),
              "Se agotó el rango de factura (hasta 100). Solicitá un CAI nuevo al SAR.");
    // The exhausted state is next = 101 with an end of 100. A refused draw must not move the
    // counter further.
    EXPECT_EQ(fiscal.of(FiscalRange::kInvoice)->nextNumber, 101);
}

TEST_P(FiscalServiceTest, RefusesInTheirOrder) {
    // A fixed day keeps the deadline cases independent of the clock.
    const QDate today(2025, 3, 14);
    // Several rows break more than one rule to show which is reported first: a blank CAI beats an
    // empty range, and next 11 of 10 beats a deadline from 2020. The limit day itself still counts
    // as valid, and a date not written year first does not refuse.
    const struct {
        QString cai;
        qint64 from, to, next;
        QString limit;
        QString refusal;
    } cases[] = {
        {" ", 0, 0, 0, "",
         "No hay CAI para factura. El SAR autoriza un CAI por tipo de documento: "
         "configuralo en Configuración → Facturación SAR."},
        {"C", 1, 0, 5, "", "El rango autorizado de factura no está completo."},
        {"C", 1, 10, 0, "", "El rango autorizado de factura no está completo."},
        {"C", 10, 20, 5, "",
         "El correlativo siguiente de factura (5) está antes del inicio del "
         "rango autorizado (10). Corregilo en Configuración → Facturación SAR."},
        {"C", 1, 10, 11, "2020-01-01",
         "Se agotó el rango de factura (hasta 10). Solicitá un CAI "
         "nuevo al SAR."},
        {"C", 1, 10, 5, "2025-03-13",
         "La fecha límite de emisión de factura venció (2025-03-13). "
         "Renovala con el SAR."},
        {"C", 1, 10, 5, "2025-03-14", ""},
        {"C", 1, 10, 5, "13/03/2025", ""},
    };
    for (const auto& c : cases) {
        FiscalRange range;
        range.name = "Factura";
        range.cai = c.cai;
        range.rangeFrom = c.from;
        range.rangeTo = c.to;
        range.nextNumber = c.next;
        range.limitDate = c.limit;
        EXPECT_EQ(FiscalService::refusalFor(range, today).value_or(""), c.refusal)
            << c.refusal.toStdString();
    }
}

TEST_P(FiscalServiceTest, NumbersKeepTheirCodesAndCreditNotesLeaveTheBusinessAlone) {
    FiscalRange range;
    range.establishment = "002";
    range.point = "010";
    range.docType = "01";
    // Eight digits is a minimum width: 45 is padded with zeros, while nine digits are kept whole
    // and not cut.
    EXPECT_EQ(range.numberFor(45), "002-010-01-00000045");
    EXPECT_EQ(range.numberFor(123456789), "002-010-01-123456789");

    TempCompany company;
    FiscalService& fiscal = FiscalService::instance();
    EXPECT_EQ(fiscal.all().size(), 2);
    EXPECT_EQ(messageOf<FiscalException>([&] { fiscal.next("receipt"); }),
              "No hay rango configurado para ese documento. Configuralo en Configuración → "
              "Facturación SAR.");
    fiscal.save(invoiceRange(1, 50, 7));
    FiscalRange note = *fiscal.of(FiscalRange::kCreditNote);
    note.cai = "NC";
    note.rangeFrom = 1;
    note.rangeTo = 9;
    note.nextNumber = 3;
    fiscal.save(note);
    EXPECT_EQ(fiscal.nextCreditNote().number, "000-001-03-00000003");
    // Drawing credit note 3 moved only its own range, so the business record still shows the
    // invoice's next number, 7.
    EXPECT_EQ(BusinessRepository().get().caiNext, 7);
    EXPECT_EQ(BusinessRepository().get().cai, "ABC-123");
}

TEST(FaltaDelRegimen, ListsWhatIsMissingInOrder) {
    // The RTN is the last argument but heads the list. The empty tax rate, fourth argument, is not
    // reported.
    EXPECT_EQ(faltaDelRegimen("", "", "", "", "", "", ""),
              QStringList({"el RTN del negocio", "el CAI", "el rango inicial", "el rango final",
                           "el correlativo siguiente", "la fecha límite de emisión"}));
    // Start 1000 and end 500 contradict each other, so no next number can fit, and both faults are
    // listed.
    EXPECT_EQ(faltaDelRegimen("CAI", "700", "2026-01-01", "15", "1000", "500", "0801"),
              QStringList({"un rango final mayor que el inicial",
                           "un correlativo siguiente dentro del rango (1000 a 500)"}));
    EXPECT_TRUE(faltaDelRegimen("CAI", "5", "2026-01-01", "15", "1", "10", "0801").isEmpty());
    EXPECT_TRUE(faltaDelRegimen("CAI", "5", "2026-01-01", "", "1", "10", "0801").isEmpty());
    // A blank rate passes, but one that is filled in must be a number above zero. A decimal comma
    // is accepted, as 12,5 shows below.
    for (const char* rate : {"0", "quince", "-1"})
        EXPECT_EQ(faltaDelRegimen("CAI", "5", "2026-01-01", rate, "1", "10", "0801"),
                  QStringList({"la tasa de ISV (en Datos del negocio)"}))
            << rate;
    EXPECT_TRUE(faltaDelRegimen("CAI", "5", "2026-01-01", "12,5", "1", "10", "0801").isEmpty());
}
