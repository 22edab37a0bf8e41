/*
 * Takes a sale request through its JSON form and back, spoils it one member at a time to check the
 * wording of each refusal, and then posts bad sales to a running principal over HTTP. All three
 * tests start from the same complete request and change only what they are about. The last one
 * also tells a request that cannot be read from one that is read and then refused, and checks that
 * neither leaves a sale in the database.
 */
#include "support/lan_company.h"
#include "support/message_of.h"
#include "support/temp_company.h"

#include "data/cash/register_repository.h"
#include "db/sqlite_db.h"
#include "selling/lan_sale_operation.h"
#include "selling/lan_sale_request.h"

#include <QUuid>

#include <httplib.h>

#include <gtest/gtest.h>

#include <functional>

// The sale a register sends in one request: what the principal reads back,
// and what it refuses before anything is recorded.
namespace {

using Json = LanCodec::Json;

// Gives nearly every member a value of its own, so one that is lost or swapped on the way shows
// up. The refusal cases rely on its shape: they index the second item, the second payment and the
// second stock need, so each list must keep two entries.
SaleRequest fullRequest() {
    SaleRequest request;
    // Every call makes a new key. Reading demands a UUID, as the first refusal case shows.
    request.key = QUuid::createUuid().toString(QUuid::WithoutBraces);
    request.customerId = 7;
    request.fiscalInvoice = true;
    SaleItem item;
    item.productId = 3;
    item.variantId = 4;
    item.code = QStringLiteral("CEL-1");
    item.name = QStringLiteral("Teléfono «azul»");
    item.qty = 1.5;
    item.price = 3000.25;
    item.listPrice = 3100;
    item.discount = 10;
    item.exempt = true;
    item.promo = QStringLiteral("2x1");
    item.unitName = QStringLiteral("Caja");
    item.unitFactor = 12;
    item.serial = QStringLiteral("S1");
    // The second item is left at its defaults to show that a line without a product comes back
    // without one, not with an id of zero.
    request.items = {item, SaleItem{}};
    SaleOptions& options = request.options;
    options.customerName = QStringLiteral("Ferretería Sol");
    options.customerRtn = QStringLiteral("08011990123456");
    options.userId = 2;
    options.userName = QStringLiteral("Ana");
    options.discount = 5.5;
    options.tip = 12;
    options.pointsRedeemed = 40;
    options.paid = 0;
    options.change = 47.5;
    options.note = QStringLiteral("Entregar mañana");
    options.payments = {{QStringLiteral("Tarjeta"), 100, QStringLiteral("**** 1234")},
                        {QStringLiteral("Efectivo"), 50.75, QString()}};
    // The guarded quantity is in single units, not presentations: 1.5 of a unit with factor 12 is
    // 18.
    request.stockGuard.add({3, 4, QStringLiteral("Teléfono «azul»"), 18});
    request.stockGuard.add({5, std::nullopt, QStringLiteral("Funda"), 2.5});
    return request;
}

}  // namespace

TEST(LanSaleRequest, ThePrincipalReadsBackWhatTheRegisterSent) {
    const SaleRequest sent = fullRequest();
    // Goes through dump and parse instead of handing the object over, so accents and quotation
    // marks have to survive as text too.
    const SaleRequest read = LanSaleRequest::fromJson(
        Json::parse(LanSaleRequest::toJson(LanSaleOperation::kOp, sent).dump()));
    EXPECT_EQ(read.key, sent.key);
    EXPECT_EQ(read.customerId, sent.customerId);
    EXPECT_EQ(read.fiscalInvoice, sent.fiscalInvoice);
    ASSERT_EQ(read.items.size(), 2);
    const SaleItem& item = read.items.first();
    const SaleItem& was = sent.items.first();
    EXPECT_EQ(item.productId, was.productId);
    EXPECT_EQ(item.variantId, was.variantId);
    EXPECT_EQ(item.code, was.code);
    EXPECT_EQ(item.name, was.name);
    EXPECT_DOUBLE_EQ(item.qty, was.qty);
    EXPECT_DOUBLE_EQ(item.price, was.price);
    EXPECT_DOUBLE_EQ(item.listPrice, was.listPrice);
    EXPECT_DOUBLE_EQ(item.discount, was.discount);
    EXPECT_EQ(item.exempt, was.exempt);
    EXPECT_EQ(item.promo, was.promo);
    EXPECT_EQ(item.unitName, was.unitName);
    EXPECT_DOUBLE_EQ(item.unitFactor, was.unitFactor);
    EXPECT_EQ(item.serial, was.serial);
    EXPECT_FALSE(read.items.last().productId);
    const SaleOptions& options = read.options;
    EXPECT_EQ(options.customerName, sent.options.customerName);
    EXPECT_EQ(options.customerRtn, sent.options.customerRtn);
    EXPECT_EQ(options.userId, sent.options.userId);
    EXPECT_EQ(options.userName, sent.options.userName);
    EXPECT_DOUBLE_EQ(options.discount, sent.options.discount);
    EXPECT_DOUBLE_EQ(options.tip, sent.options.tip);
    EXPECT_EQ(options.pointsRedeemed, sent.options.pointsRedeemed);
    EXPECT_EQ(options.paid, sent.options.paid);
    EXPECT_DOUBLE_EQ(options.change, 47.5);
    EXPECT_EQ(options.note, sent.options.note);
    ASSERT_EQ(options.payments.size(), 2);
    EXPECT_EQ(options.payments.first().method, QStringLiteral("Tarjeta"));
    EXPECT_DOUBLE_EQ(options.payments.last().amount, 50.75);
    EXPECT_EQ(options.payments.first().note, QStringLiteral("**** 1234"));
    EXPECT_TRUE(options.caiNumber.isEmpty()) << "the fiscal number is never the register's";
    const QList<StockGuard::Need>& needs = read.stockGuard.needs();
    ASSERT_EQ(needs.size(), 2);
    EXPECT_EQ(needs.first().productId, 3);
    EXPECT_EQ(needs.first().variantId, 4);
    EXPECT_EQ(needs.first().name, QStringLiteral("Teléfono «azul»"));
    EXPECT_DOUBLE_EQ(needs.first().quantity, 18);
    EXPECT_FALSE(needs.last().variantId);
    EXPECT_DOUBLE_EQ(needs.last().quantity, 2.5);

    // Leaving these two members out is accepted and gives a change of 0 and an empty guard.
    // Sending them with the wrong kind is refused, as the next test shows, so absent and malformed
    // must stay apart when reading.
    Json older = LanSaleRequest::toJson(LanSaleOperation::kOp, sent);
    older.erase("change");
    older.erase("stockGuard");
    const SaleRequest fromOlder = LanSaleRequest::fromJson(older);
    EXPECT_DOUBLE_EQ(fromOlder.options.change, 0)
        << "a register of an older version sends no change";
    EXPECT_TRUE(fromOlder.stockGuard.isEmpty()) << "nor any stock to guard";
}

TEST(LanSaleRequest, AMemberOfTheWrongKindOrSizeIsNamedInTheRefusal) {
    struct Case {
        const char* label;
        // Gets the whole request by reference, so a case can change one member, erase it, or
        // replace the request itself with an array.
        std::function<void(Json&)> spoil;
        // Only the middle of the message. The loop adds the common opening and the final full
        // stop.
        QString says;
    };
    const Case cases[] = {
        {"key", [](Json& j) { j["key"] = "V-1"; }, "su clave no es un UUID"},
        {"no lines", [](Json& j) { j.erase("items"); }, "«items» en la venta debe ser una lista"},
        {"qty as text", [](Json& j) { j["items"][0]["qty"] = "2"; },
         "«qty» en la línea 1 debe ser un número"},
        {"line", [](Json& j) { j["items"][1] = 5; }, "la línea 2 no es un objeto"},
        {"customer", [](Json& j) { j["customerId"] = 0; },
         "«customerId» en la venta debe ser mayor que cero"},
        {"user", [](Json& j) { j["userId"] = 1.5; },
         "«userId» en la venta debe ser un número entero"},
        {"long name", [](Json& j) { j["items"][0]["name"] = std::string(501, 'x'); },
         "«name» en la línea 1 pasa de 500 caracteres"},
        {"long note", [](Json& j) { j["note"] = std::string(4001, 'x'); },
         "«note» en la venta pasa de 4000 caracteres"},
        {"many lines",
         [](Json& j) {
             j["items"] = Json::array();
             // Runs up to and including 2000, which makes 2001 lines, one more than allowed.
             for (int i = 0; i <= 2000; ++i)
                 j["items"].push_back(Json::object());
         },
         "«items» en la venta pasa de 2000 elementos"},
        {"change", [](Json& j) { j["change"] = "47.50"; },
         "«change» en la venta debe ser un número"},
        {"amount", [](Json& j) { j["payments"][1]["amount"] = nullptr; },
         "«amount» en el pago 2 debe ser un número"},
        {"fiscal choice", [](Json& j) { j["fiscalInvoice"] = 1; },
         "«fiscalInvoice» en la venta debe ser true o false"},
        {"points", [](Json& j) { j["pointsRedeemed"] = -1; },
         "«pointsRedeemed» está fuera de rango"},
        {"whole request", [](Json& j) { j = Json::array(); }, "la venta no es un objeto"},
        {"guard", [](Json& j) { j["stockGuard"] = Json::object(); },
         "«stockGuard» en la venta debe ser una lista"},
        {"guarded quantity", [](Json& j) { j["stockGuard"][1]["quantity"] = "2"; },
         "«quantity» en la existencia 2 debe ser un número"},
        {"guarded product", [](Json& j) { j["stockGuard"][0]["productId"] = nullptr; },
         "la existencia 1 no nombra su producto"},
    };
    for (const Case& c : cases) {
        // Built again for each case because spoil changes it in place. A shared request would
        // carry the damage of one case into the next, and the refusal could name the wrong member.
        Json request = LanSaleRequest::toJson(LanSaleOperation::kOp, fullRequest());
        c.spoil(request);
        const QString refusal = messageOf([&] { LanSaleRequest::fromJson(request); });
        // Compares the full text, so a case passes only when the refusal names its own member and
        // place.
        EXPECT_EQ(refusal,
                  QStringLiteral("La venta que mandó la caja no es válida: ") + c.says + u'.')
            << c.label;
    }
}

// The same sale is posted twice. With a bad key it cannot be read and the answer is status 500
// with an error. With a good key it is read, and the refusal comes back as a normal result with
// status 200.
TEST(LanSaleRequest, ThePrincipalAnswersABadRequestWithAnErrorAndRecordsNothing) {
    // The executor is chosen before the company is built and set back to local right after, so the
    // construction has to stay between the two calls.
    TempCompany::useExecutor(TempCompany::Executor::lan);
    TempCompany company;
    TempCompany::useExecutor(TempCompany::Executor::local);
    RegisterRepository().open(std::nullopt, QStringLiteral("Ana"), 0);
    SaleRequest negative = fullRequest();
    // Drops the customer, points, serial and product ids, for which this test creates no rows, so
    // that the refusal is about the price and not about them.
    negative.customerId.reset();
    negative.options.pointsRedeemed = 0;
    negative.items = {negative.items.first()};
    negative.items.first().serial.clear();
    negative.items.first().productId.reset();
    negative.items.first().variantId.reset();
    // A negative price is still a number, so it gets past the reading of the request and is
    // refused only by the sale operation.
    negative.items.first().price = -1;
    Json unreadable = LanSaleRequest::toJson(LanSaleOperation::kOp, negative);
    // The price is still negative here, yet the answer names the key: the shape is checked before
    // the sale is.
    unreadable["key"] = "V-1";
    httplib::Client principal("127.0.0.1", LanServer::instance().port());
    const httplib::Headers code{{"x-tavrin-token", LanCompany::kCode.toStdString()}};

    const auto badShape = principal.Post("/db", code, unreadable.dump(), "application/json");
    // The result is false when no response arrived at all, and reading its status would then be
    // invalid, so the test stops here.
    ASSERT_TRUE(badShape);
    EXPECT_EQ(badShape->status, 500);
    EXPECT_EQ(Json::parse(badShape->body)["error"],
              "La venta que mandó la caja no es válida: su clave no es un UUID.");

    const auto refused =
        principal.Post("/db", code, LanSaleRequest::toJson(LanSaleOperation::kOp, negative).dump(),
                       "application/json");
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->status, 200);
    const Json answer = Json::parse(refused->body)["result"];
    EXPECT_EQ(answer["refused"], "El precio de Teléfono «azul» no puede ser negativo.");
    EXPECT_EQ(answer["fiscal"], false);
    // Decodes the same answer the way a register would, to show that the refusal arrives as an
    // outcome and not as a failed call.
    const SaleOutcome read = LanSaleOperation::readAnswer(answer);
    EXPECT_EQ(read.kind, SaleOutcome::Kind::refused);

    // Counts through a connection of its own on the company's database file, after both posts, so
    // a single zero covers the unreadable request and the refused one.
    EXPECT_EQ(SqliteDb(company.dbPath())
                  .rawQuery(QStringLiteral("SELECT COUNT(*) AS n FROM sales"))
                  .first()
                  .toInt(QStringLiteral("n")),
              0);
}
