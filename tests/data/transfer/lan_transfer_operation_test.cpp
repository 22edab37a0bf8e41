/*
 * Checks that stock transfers made from a register over the LAN give the same result whether the
 * principal serves the operation or the register has to do the work itself. The first two tests
 * run the same steps twice, the second time with operations withdrawn from LanServer, and expect
 * identical rows, stock and messages. The last two call the serving functions directly with
 * malformed JSON, which must be refused with a message meant for the user.
 */
#include "data/stock/lan_transfer_operation.h"
#include "core/user_error.h"
#include "data/stock/transfer_repository.h"
#include "net/lan_server.h"
#include "support/message_of.h"
#include "support/temp_company.h"
#include "transfer_records_fixture.h"

#include <gtest/gtest.h>

namespace {

using namespace TransferRecords;

const TransferActor kAna{.companyName = QStringLiteral("La Esquina"),
                         .userName = QStringLiteral("Ana")};

// A register dispatches, cancels and confirms through the principal's own ops,
// or statement by statement where the principal does not offer them: the same
// rows, stock, movements and refusals either way.
TEST(LanTransferOperation, ARegisterMovesTransfersWithOrWithoutThePrincipalsOps) {
    for (const bool offered : {true, false}) {
        SCOPED_TRACE(offered ? "offered" : "older principal");
        // The executor choice applies to the company built next, so it is set to lan just for that
        // line and put back to local, keeping later tests off the network.
        TempCompany::useExecutor(TempCompany::Executor::lan);
        TempCompany company;
        TempCompany::useExecutor(TempCompany::Executor::local);
        if (!offered) {
            for (const QString& op : {LanTransferOperation::kSend, LanTransferOperation::kCancel,
                                      LanTransferOperation::kConfirm})
                LanServer::instance().withdraw(op);
        }
        AppDb& db = company.db();
        addProduct(db, "ARZ", "Arroz", 10);
        addProduct(db, "FRJ", "Frijol", 4);
        const TransferRepository transfers;

        // Sending takes the stock at once: FRJ goes from 4 to 1.5. The destination is kept with
        // its spaces, hence the double space in the log. A further 2 of FRJ is then more than the
        // 1.50 left and is refused.
        const TransferRow sent = transfers.send(
            " Centro ", {picked(db, "ARZ", 5), picked(db, "FRJ", 2.5)}, "Pedido", kAna);
        EXPECT_EQ(sent.reference, "LAE-00001");
        EXPECT_EQ(sent.otherCompany, " Centro ");
        EXPECT_EQ(*stockOf(db, "FRJ"), 1.5);
        EXPECT_EQ(transferLog(db).last(), "Despachó 2 producto(s) (7.50 unidades) a  Centro ");
        EXPECT_EQ(messageOf<UserError>(
                      [&] { transfers.send("Centro", {picked(db, "FRJ", 2)}, {}, kAna); }),
                  "De \"Frijol\" sólo hay 1.50 y querés mandar 2.");

        // Cancelling returns the goods, so ARZ is back at 10. Once cancelled the transfer is no
        // longer on its way, and a second cancel is refused instead of returning the stock twice.
        EXPECT_TRUE(transfers.cancel(sent.id, "no salió", "Ana").isCancelled());
        EXPECT_EQ(*stockOf(db, "ARZ"), 10);
        EXPECT_EQ(messageOf<UserError>([&] { transfers.cancel(sent.id, "otra vez", "Ana"); }),
                  "Sólo se puede cancelar lo que todavía va en camino.");

        const qint64 incoming = addIncoming(db, "CEN-00001", "Centro",
                                            {shipped("ARZ", "Arroz", 3), shipped("SAL", "Sal", 2)});
        // Damaged units are part of the received ones and do not enter stock: SAL gets 1.5 - 0.5 =
        // 1 although 2 were shipped. SAL has no product here before this, and receiving creates
        // it. Unlike the destination name, the note is trimmed.
        const TransferRow received = transfers.confirmReceipt(
            incoming, {{"ARZ", 3}, {"SAL", 1.5}}, {{"SAL", 0.5}}, "  caja abierta ", "Beto");
        EXPECT_TRUE(received.isReceived());
        EXPECT_EQ(received.note, "caja abierta");
        EXPECT_EQ(*stockOf(db, "ARZ"), 13);
        EXPECT_EQ(*stockOf(db, "SAL"), 1);
        EXPECT_EQ(
            messageOf<UserError>([&] { transfers.confirmReceipt(incoming, {}, {}, {}, "Beto"); }),
            "Ese traslado ya está recibido.");
    }
}

// A principal of a version that would drop the serial numbers does not offer
// the op that brings them: the register then stores them itself.
TEST(LanTransferOperation, ARegisterConfirmsSerialNumbersWithOrWithoutThePrincipalsOp) {
    for (const bool offered : {true, false}) {
        SCOPED_TRACE(offered ? "offered" : "older principal");
        TempCompany::useExecutor(TempCompany::Executor::lan);
        TempCompany company;
        TempCompany::useExecutor(TempCompany::Executor::local);
        if (!offered)
            LanServer::instance().withdraw(LanTransferOperation::kConfirmWithSerials);
        AppDb& db = company.db();
        addProduct(db, "TEL", "Galaxy A15", 0, 3000);
        db.execute("UPDATE products SET has_serials = 1 WHERE code = 'TEL'");
        const qint64 incoming =
            addIncoming(db, "CEN-00002", "Centro", {shipped("TEL", "Galaxy A15", 2, 3000)});
        const TransferRepository transfers;

        // The repeated number is refused before anything is stored, so the same transfer can still
        // be confirmed below with A1 and A2.
        EXPECT_EQ(messageOf<UserError>([&] {
                      transfers.confirmReceipt(incoming, {{"TEL", 2}}, {}, {}, "Beto",
                                               {{"TEL", {"A1", "A1"}}});
                  }),
                  "El número A1 está dos veces en este mismo traslado (en Galaxy A15).");
        transfers.confirmReceipt(incoming, {{"TEL", 2}}, {}, {}, "Beto", {{"TEL", {"A1", "A2"}}});
        EXPECT_EQ(*stockOf(db, "TEL"), 2);
        QStringList stored;
        for (const Row& row : db.rawQuery("SELECT serial FROM serials ORDER BY serial"))
            stored << row.toText("serial");
        EXPECT_EQ(stored, (QStringList{"A1", "A2"}));
    }
}

TEST(LanTransferOperation, APrincipalRefusesARequestItCannotRead) {
    TempCompany company;
    // An empty object lacks the fields each operation needs. The refusal must be a UserError and
    // not a raw JSON exception.
    for (const auto& serve : {&LanTransferOperation::serveSend, &LanTransferOperation::serveCancel,
                              &LanTransferOperation::serveConfirm})
        EXPECT_TRUE(messageOf<UserError>([&] {
                        serve(company.db(), LanCodec::Json::object());
                    }).startsWith("La solicitud de la caja no es válida"));
}

TEST(LanTransferOperation, APrincipalRefusesSerialNumbersItCannotRead) {
    TempCompany company;
    // Serials must be an object of lists of texts. The cases break one level each: a text instead
    // of the object, a text instead of a list, and a number inside the list. The other fields are
    // well formed and no transfer 1 was created, so this message shows that the request is checked
    // before the transfer is looked up.
    for (const char* serials : {R"("A1")", R"({"TEL": "A1"})", R"({"TEL": [1]})"}) {
        SCOPED_TRACE(serials);
        LanCodec::Json request = LanCodec::Json::parse(
            R"({"transferId": 1, "received": {}, "damaged": {}, "serials": )" +
            std::string(serials) + "}");
        EXPECT_EQ(messageOf<UserError>(
                      [&] { LanTransferOperation::serveConfirm(company.db(), request); }),
                  "La solicitud de la caja no es válida.");
    }
}

}  // namespace
