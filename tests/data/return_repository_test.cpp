/*
 * Covers what a return writes besides its own rows: stock, stock moves, serials, variants, the
 * activity log, the credit note number and the cash drawer. The fixture records one sale, give()
 * returns goods against it, and the tests read the effects back through the repositories or plain
 * SQL. Refused returns must leave no trace, neither a used reference nor a drawer movement. The
 * suite runs on both executors, so the results may not depend on which one carries the queries.
 */
#include "sales_fixture.h"

#include "core/money.h"
#include "core/user_error.h"
#include "data/cash/register_repository.h"
#include "data/catalogue/serial_repository.h"
#include "data/sales/fiscal_exception.h"
#include "data/sales/return_repository.h"
#include "data/sales/sale_repository.h"
#include "db/app_exec.h"

#include "support/message_of.h"

#include "support/on_both_executors.h"

#include <gtest/gtest.h>

namespace {

class Returns : public OnBothExecutors {
protected:
    // A1 is charged 3 × 20 − 5 = 55, which does not divide evenly by 3, so refunds per unit have
    // to be rounded. B has no product behind it.
    Returns() {
        f.addProduct("A1", 10);
        SaleItem line = SalesFixture::line("A1", 3, 20);
        line.discount = 5;
        sale = SaleRepository().create(std::nullopt, {line, SalesFixture::line("B", 1, 10)});
    }
    SaleReturn give(const QList<ReturnItem>& items, const QString& method = "Efectivo",
                    const QString& reason = "dañado") {
        return ReturnRepository().create(items, reason, method, *sale.id, sale.reference, 1, "Ana");
    }

    SalesFixture f;
    Sale sale;
};

}  // namespace

// TEST_P only describes the tests; this line supplies the executors they run on.
INSTANTIATE_ON_BOTH_EXECUTORS(Returns);

TEST_P(Returns, RefundsWhatWasPaidAndRestocks) {
    EXPECT_DOUBLE_EQ(f.stockOf("A1"), 7);
    // The price paid per unit, 55 ÷ 3 = 18.333…, includes the line discount; the list price of 20
    // would refund too much.
    const double unitPaid = SaleRepository().itemsOf(*sale.id).first().unitPaid();
    // The zero-quantity line is dropped instead of refused, so one row is stored and 2 units go
    // back: 7 + 2 = 9.
    const SaleReturn r = give(
        {SalesFixture::returned("A1", 0, unitPaid), SalesFixture::returned("A1", 2, unitPaid)});
    EXPECT_DOUBLE_EQ(r.total, 36.67) << "2 × 55 ÷ 3 to the cent";
    EXPECT_EQ(f.countOf("return_items"), 1);
    EXPECT_DOUBLE_EQ(f.stockOf("A1"), 9);
    EXPECT_TRUE(r.reference.startsWith("D-"));
    EXPECT_EQ(f.meta("return_seq"), "1");
    const Rows move =
        f.db().rawQuery("SELECT kind, reference FROM stock_moves WHERE kind = 'return'");
    ASSERT_EQ(move.size(), 1);
    EXPECT_EQ(move.first().toText("reference"), r.reference + " (de " + sale.reference + ")");
    EXPECT_EQ(f.lastActivity(), "Devolución de la venta " + sale.reference + " por 36.67 — dañado");
    // The last unit refunds 18.33, and 36.67 + 18.33 gives back exactly the 55 charged. With an
    // empty reason the activity text ends at the amount, without the dash.
    give({SalesFixture::returned("A1", 1, unitPaid)}, "Efectivo", "");
    EXPECT_EQ(f.lastActivity(), "Devolución de la venta " + sale.reference + " por 18.33");
    // Quantities add up over both returns, 2 + 1 = 3, and B has no entry because none of it came
    // back.
    EXPECT_EQ(ReturnRepository().returnedQtyBySale(*sale.id), (QMap<QString, double>{{"A1", 3}}));
}

TEST_P(Returns, RefusesAnEmptyListMoreThanIsLeftAndAVoidedSale) {
    EXPECT_TRUE(ReturnRepository().returnedQtyBySale(*sale.id).isEmpty());
    // Once the zero-quantity lines are dropped nothing remains, so this counts as an empty list.
    EXPECT_EQ(messageOf([&] { give({SalesFixture::returned("A1", 0, 10)}); }),
              "No hay productos para devolver.");
    give({SalesFixture::returned("A1", 2, 10)});
    EXPECT_EQ(messageOf([&] {
                  // Of 3 sold, 1 is left. Either line would fit alone, so the check has to add up
                  // lines for the same goods before comparing.
                  give({SalesFixture::returned("A1", 1, 10), SalesFixture::returned("A1", 1, 10)});
              }),
              "No se puede devolver más de lo vendido: de Producto A1 quedan 1 por devolver.");
    EXPECT_EQ(messageOf([&] { give({SalesFixture::returned("ZZ", 1, 10)}); }),
              "No se puede devolver más de lo vendido: de Producto ZZ quedan 0 por devolver.");
    EXPECT_EQ(f.countOf("returns"), 1);
    EXPECT_EQ(f.meta("return_seq"), "1") << "a refused return uses no reference";
    // Voiding restocks the whole sale, so after a partial return the 2 units already back would be
    // counted twice.
    EXPECT_EQ(messageOf([&] { SaleRepository().voidSale("x", *sale.id, 1, "Ana"); }),
              "Esta factura ya tiene devoluciones, así que no se puede anular: esa mercadería ya "
              "volvió al inventario. Registrá una devolución por lo que queda.");
}

TEST_P(Returns, AVoidedSaleHasNothingToReturn) {
    SaleRepository().voidSale("error", *sale.id, 1, "Ana");
    EXPECT_EQ(messageOf([&] { give({SalesFixture::returned("A1", 1, 10)}); }),
              "Esa factura está anulada: su mercadería ya volvió al inventario.");
    // Voiding brought stock from 7 to 10; the refused return must not add the same goods again.
    EXPECT_DOUBLE_EQ(f.stockOf("A1"), 10);
}

TEST_P(Returns, CreditNoteTakesItsNumberOnlyUnderSar) {
    const SaleReturn plain = give({SalesFixture::returned("A1", 1, 10)}, "Nota de crédito");
    EXPECT_TRUE(plain.caiNumber.isEmpty());
    f.setBusiness("sar_enabled", qint64(1));
    // The range ends at 2 and the next number is 2, so exactly one credit note can still be
    // issued.
    f.db().update("fiscal_ranges",
                  {{"cai", "NC-CAI"},
                   {"range_from", qint64(1)},
                   {"range_to", qint64(2)},
                   {"next_number", qint64(2)}},
                  "kind = 'credit_note'");
    const SaleReturn noted = give({SalesFixture::returned("A1", 1, 10)}, "Nota de crédito");
    EXPECT_EQ(noted.caiNumber, "000-001-03-00000002");
    EXPECT_EQ(f.db()
                  .rawQuery("SELECT cai_number FROM returns WHERE id = ?", {*noted.id})
                  .first()
                  .toText("cai_number"),
              "000-001-03-00000002");
    // One of the 3 units is still returnable, so the quantity check passes and the refusal comes
    // from the used-up range. The count of 2 below shows that the failed return was not kept.
    EXPECT_THROW(give({SalesFixture::returned("A1", 1, 10)}, "Nota de crédito"), FiscalException);
    EXPECT_EQ(f.countOf("returns"), 2);
}

TEST_P(Returns, SerialsAndVariantsComeBack) {
    const qint64 id = f.addProduct("CEL", 1);
    // Two serials go in but one is sold, so S2 shows that a return changes the state of the
    // returned serial alone.
    SerialRepository().addToStock("CEL", id, {"S1", "S2"});
    const qint64 variant =
        f.db().insert("product_variants",
                      {{"product_id", id}, {"code", "CEL-R"}, {"name", "Rojo"}, {"stock", 5.0}});
    SaleItem phone = SalesFixture::line("CEL", 1, 100);
    phone.serial = "S1";
    SaleItem red = SalesFixture::line("CEL-R", 2, 100);
    red.variantId = variant;
    const Sale phones = SaleRepository().create(std::nullopt, {phone, red});
    ReturnItem back = SalesFixture::returned("CEL", 1, 100);
    back.serial = "S1";
    ReturnItem redBack = SalesFixture::returned("CEL-R", 2, 100);
    redBack.variantId = variant;
    // A wrong factor on purpose: the variant went from 5 to 3 when sold, and 2 × 6 would raise it
    // to 15 instead of back to 5.
    redBack.unitFactor = 6;
    ReturnRepository().create({back, redBack}, "", "Efectivo", *phones.id, phones.reference, 1,
                              "Ana");
    EXPECT_TRUE(SerialRepository().byExact("S1")->returned());
    EXPECT_TRUE(SerialRepository().byExact("S2")->available());
    EXPECT_DOUBLE_EQ(f.db()
                         .rawQuery("SELECT stock FROM product_variants WHERE id = ?", {variant})
                         .first()
                         .toDouble("stock"),
                     5);
}

TEST_P(Returns, ACashRefundLeavesTheDrawerAndOtherMethodsDoNot) {
    const RegisterRepository registers;
    // The fixture's sale was made before this drawer opened, so its cash is not part of the
    // expected amount.
    const CashRegister open = registers.open(1, "Ana", 100);
    const double before = registers.summary(open).expected;
    const double unitPaid = SaleRepository().itemsOf(*sale.id).first().unitPaid();
    give({SalesFixture::returned("A1", 1, unitPaid)}, "Tarjeta");
    EXPECT_DOUBLE_EQ(registers.summary(open).expected, before);
    const SaleReturn cash = give({SalesFixture::returned("A1", 1, unitPaid)}, "Efectivo");
    // Rounded because subtracting two cent amounts as doubles can miss the exact cent value.
    EXPECT_DOUBLE_EQ(registers.summary(open).expected, Money::roundCents(before - cash.total));
    const QList<CashMovement> moves = registers.movementsSince(open.openedAt);
    // Two returns were made but one movement exists: the card refund wrote none.
    ASSERT_EQ(moves.size(), 1);
    EXPECT_EQ(moves.first().category, "Devolución");
    EXPECT_EQ(moves.first().note, cash.reference);
    EXPECT_EQ(moves.first().registerId, open.id);
    EXPECT_TRUE(moves.first().isExpense());
}

TEST_P(Returns, ARefusedCashRefundTakesNothingFromTheDrawer) {
    const RegisterRepository registers;
    const CashRegister open = registers.open(1, "Ana", 100);
    // 9 units against 3 sold. The refusal has to come before the drawer entry or undo it, or the
    // drawer would be short for goods that never came back.
    EXPECT_THROW(give({SalesFixture::returned("A1", 9, 1)}), UserError);
    EXPECT_TRUE(registers.movementsSince(open.openedAt).isEmpty());
    EXPECT_DOUBLE_EQ(registers.summary(open).expected, 100);
}
