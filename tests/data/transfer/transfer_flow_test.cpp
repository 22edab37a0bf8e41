/*
 * Follows one transfer from branch A to branch B and back, once through exported documents, once
 * into a company file on the same computer and once over the LAN. Each route runs the same steps
 * in the same order: dispatch at A, receiveAtB on B's executor, acknowledgeAtA with the receipt
 * that step returned, and expectTheSameShortages on both sides. The helpers hold the expected
 * figures, so the routes have to end in the same state. A last test makes deliveries fail and
 * checks that A is unchanged and B holds nothing.
 */
#include "transfer_records_fixture.h"

#include "core/clock.h"
#include "data/company/local_db.h"
#include "data/models/company.h"
#include "data/stock/transfer_repository.h"
#include "db/app_exec.h"
#include "net/lan_server.h"
#include "net/lan_settings.h"

#include "support/lan_company.h"
#include "support/message_of.h"
#include "support/temp_company.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace TransferRecords;

namespace {

const TransferActor kSender{QStringLiteral("A"), QStringLiteral("Ana")};
const QString kReceiver = QStringLiteral("Beto");

// The files of the process's open descriptors that belong to `dbFile`: the
// database itself, its journal or its write-ahead log.
QStringList openHandlesOf(const QString& dbFile) {
    // Links under /proc hold resolved paths, hence the canonical one here. The file must exist:
    // otherwise the path is empty, and every name starts with an empty text. Matching by prefix
    // also catches the journal and log, whose names extend the database's.
    const QString target = QFileInfo(dbFile).canonicalFilePath();
    QStringList open;
    for (const QFileInfo& fd : QDir(QStringLiteral("/proc/self/fd")).entryInfoList(QDir::Files))
        if (const QString file = fd.symLinkTarget(); file.startsWith(target))
            open << file;
    return open;
}

// B's file served on loopback by the LAN server, as a principal PC serves
// it, and the company registered at A pointing at it.
class ServedBranch {
public:
    // The token is set before the server starts, and the company receives the same one. Its port
    // is read back after the start because the server was started with port 0.
    explicit ServedBranch(const QString& file) {
        LanSettings::setToken(LanCompany::kCode);
        LanServer& server = LanServer::instance();
        server.setNetwork(LanCompany::loopback());
        server.start(0, file, QStringLiteral("B"));
        company_.id = QStringLiteral("b");
        company_.name = QStringLiteral("B");
        company_.kind = CompanyKind::remote;
        company_.host = QStringLiteral("127.0.0.1");
        company_.port = server.port();
        company_.token = LanCompany::kCode;
    }
    // Server and token belong to the process, not to this object, so they are cleared for the
    // tests that follow.
    ~ServedBranch() {
        LanServer::instance().stop();
        LanSettings::setToken({});
    }
    // A copy's destructor would stop the shared server while the first object still relies on it.
    ServedBranch(const ServedBranch&) = delete;
    ServedBranch& operator=(const ServedBranch&) = delete;

    bool isRunning() const { return LanServer::instance().isRunning(); }
    const Company& company() const { return company_; }

private:
    Company company_;
};

// Two branches: A, the open company, and B, a company file of its own in A's
// data folder. A sends Arroz (5 of 10 at cost 4) and Frijol (2.5 of 5 at
// cost 6) to B, which has never had either.
class TransferFlowTest : public ::testing::Test {
protected:
    TransferFlowTest() {
        // Creates B's file and closes it at once, so that the tests decide when it is open.
        LocalDb::openSecondary(bFile_)->close();
        addProduct(a_.db(), "T-ARZ", "Arroz", 10, 4);
        addProduct(a_.db(), "T-FRJ", "Frijol", 5, 6);
    }

    TransferRow dispatch() {
        const TransferRow row = TransferRepository().send(
            "B", {picked(a_.db(), "T-ARZ", 5), picked(a_.db(), "T-FRJ", 2.5)}, "Para la semana",
            kSender);
        // Number 1 holds for the first dispatch of a fresh company, so a test can call this helper
        // once.
        EXPECT_EQ(row.reference, "AXX-00001");
        EXPECT_EQ(stockOf(a_.db(), "T-ARZ"), 5);
        EXPECT_EQ(movesOf(a_.db(), "T-FRJ"), QStringList{"transfer_out|-2.5|Hacia B|AXX-00001"});
        EXPECT_EQ(transferLog(a_.db()), QStringList{"Despachó 2 producto(s) (7.50 unidades) a B"});
        return row;
    }

    // B finds the shipment recorded, counts 1 Arroz missing and 0.5 Frijol
    // broken, and answers with the acknowledgement for a chat message.
    QString receiveAtB(AppExec& b, const TransferRow& sent) {
        const TransferRepository there(&b);
        const std::optional<TransferRow> incoming = there.byReference(sent.reference, "in");
        // Keeps the code below from dereferencing an empty optional; a helper that returns a value
        // cannot use a fatal assertion.
        if (!incoming) {
            ADD_FAILURE() << "B holds no incoming " << sent.reference.toStdString();
            return {};
        }
        EXPECT_TRUE(incoming->isInTransit());
        EXPECT_EQ(incoming->otherCompany, "A");
        EXPECT_EQ(incoming->userName, "Ana");
        EXPECT_EQ(incoming->note, "Para la semana");
        EXPECT_EQ(incoming->date, sent.date);
        EXPECT_DOUBLE_EQ(incoming->units, 7.5);
        // 5 Arroz at 4 plus 2.5 Frijol at 6: 20 + 15 = 35.
        EXPECT_DOUBLE_EQ(incoming->value, 35);
        EXPECT_FALSE(stockOf(b, "T-ARZ")) << "recording a shipment moves no stock";
        EXPECT_FALSE(stockOf(b, "T-FRJ"));

        // Frijol counts as 2.5 received with 0.5 of it broken, so 2 enter stock. The logged
        // difference of 1 is the missing Arroz alone; breakage is not part of it.
        const TransferRow received = there.confirmReceipt(
            incoming->id, {{"T-ARZ", 4}, {"T-FRJ", 2.5}}, {{"T-FRJ", 0.5}}, "", kReceiver);
        EXPECT_TRUE(received.isReceived());
        EXPECT_EQ(stockOf(b, "T-ARZ"), 4);
        EXPECT_EQ(stockOf(b, "T-FRJ"), 2);
        EXPECT_EQ(movesOf(b, "T-FRJ"),
                  QStringList{"transfer_in|2|Desde A (0.50 llegó quebrado)|AXX-00001"});
        EXPECT_EQ(transferLog(b),
                  QStringList{"Recibió el traslado AXX-00001 con 1 unidad(es) de diferencia"});

        const QString receipt = there.exportReceipt(incoming->id, true);
        // Compact means no line breaks and no blank after a colon or comma. The test for ", "
        // works because the texts in this receipt contain none.
        EXPECT_FALSE(receipt.contains(u'\n') || receipt.contains("\": ") || receipt.contains(", "))
            << receipt.toStdString();
        return receipt;
    }

    // A takes the acknowledgement: its row is received, its stock as it was.
    void acknowledgeAtA(const QString& receipt, const TransferRow& sent) {
        // Taken before the import to show that an acknowledgement updates the transfer and its
        // lines but books nothing: the goods left A's stock at dispatch.
        const QString stockBefore = stockAndMoves(a_.db());
        const TransferRow row = TransferRepository().importReceipt(receipt);
        EXPECT_EQ(row.id, sent.id);
        EXPECT_TRUE(row.isReceived());
        EXPECT_EQ(row.receivedBy, kReceiver);
        EXPECT_EQ(stockAndMoves(a_.db()), stockBefore);
        const QList<TransferLine> lines = TransferRepository().itemsOf(sent.id);
        // A fatal failure here leaves this helper, not the test that called it.
        ASSERT_EQ(lines.size(), 2);
        EXPECT_EQ(lines[0].receivedQty, 4);
        EXPECT_EQ(lines[1].receivedQty, 2.5);
        EXPECT_EQ(lines[1].damagedQty, 0.5);
    }

    // Both sides report the same losses, each from its own direction.
    void expectTheSameShortages(AppExec& b) {
        // The window reaches a day to each side of now, so the transfer falls well inside it.
        const QDateTime from = Clock::now().addDays(-1);
        const QDateTime to = Clock::now().addDays(1);
        const QList<TransferShortage> atA = TransferRepository().shortages(from, to);
        const QList<TransferShortage> atB = TransferRepository(&b).shortages(from, to);
        ASSERT_EQ(atA.size(), 1);
        ASSERT_EQ(atB.size(), 1);
        const TransferShortage& out = atA.first();
        const TransferShortage& in = atB.first();
        EXPECT_EQ(out.branch, "B");
        EXPECT_TRUE(out.isOut());
        EXPECT_EQ(in.branch, "A");
        EXPECT_EQ(in.direction, "in");
        // Sent 5 + 2.5 = 7.5 and received 4 + 2.5 = 6.5. One Arroz missing is worth 4, and 0.5
        // Frijol broken is worth 3. The loss rate counts both: 1.5 of 7.5 is 20 percent.
        for (const TransferShortage* side : {&out, &in}) {
            EXPECT_EQ(side->transfers, 1);
            EXPECT_DOUBLE_EQ(side->sent, 7.5);
            EXPECT_DOUBLE_EQ(side->received, 6.5);
            EXPECT_DOUBLE_EQ(side->damaged, 0.5);
            EXPECT_DOUBLE_EQ(side->missingValue, 4);
            EXPECT_DOUBLE_EQ(side->brokenValue, 3);
            EXPECT_EQ(side->inTransitCount, 0);
            EXPECT_NEAR(side->lossRate(), 20, 1e-9);
        }
    }

    // Condenses stock and the number of moves into one text that can be compared before and after;
    // ordering by code keeps it stable.
    static QString stockAndMoves(AppExec& exec) {
        QStringList text;
        for (const Row& row : exec.rawQuery("SELECT code, stock FROM products ORDER BY code"))
            text << row.toText("code") + '=' + row.toText("stock");
        return text.join(',') + " moves " + QString::number(countOf(exec, "stock_moves"));
    }

    Company localB() const {
        Company b;
        b.id = QStringLiteral("b");
        b.name = QStringLiteral("B");
        b.dbPath = bFile_;
        return b;
    }

    // Must stay ahead of bFile_, whose initializer asks a_ for the data folder.
    TempCompany a_;
    const QString bFile_ = a_.data().filePath(QStringLiteral("sucursal_b.db"));
};

TEST_F(TransferFlowTest, ThroughTheDocuments) {
    const TransferRow sent = dispatch();
    const std::unique_ptr<AppDb> b = LocalDb::openSecondary(bFile_);
    const TransferRow recorded = TransferRepository(b.get()).importDocument(
        TransferRepository().exportDocument(sent.id, "A"));
    EXPECT_EQ(recorded.reference, sent.reference);

    // The inner call runs first: B confirms and exports, then A imports that receipt.
    acknowledgeAtA(receiveAtB(*b, sent), sent);
    expectTheSameShortages(*b);
    b->close();
}

TEST_F(TransferFlowTest, DeliveredIntoACompanyOnThisComputer) {
    const TransferRow sent = dispatch();
    TransferRepository().deliverLocally(sent.id, localB(), "A");
    EXPECT_EQ(openHandlesOf(bFile_), QStringList{}) << "closed after the delivery";
    EXPECT_EQ(messageOf([&] { TransferRepository().deliverLocally(sent.id, localB(), "A"); }),
              "El traslado AXX-00001 ya estaba en esa sucursal.");
    EXPECT_EQ(openHandlesOf(bFile_), QStringList{}) << "closed after a refusal";
    // Delivery alone does not change A's row; it stays in transit until the receipt is imported.
    EXPECT_TRUE(TransferRepository().byId(sent.id)->isInTransit());

    // Opened after the handle checks above, because this connection would show up in them.
    const std::unique_ptr<AppDb> b = LocalDb::openSecondary(bFile_);
    EXPECT_EQ(countOf(*b, "transfers"), 1);
    acknowledgeAtA(receiveAtB(*b, sent), sent);
    expectTheSameShortages(*b);
    // Shows that the probe can find an open file; without this the empty lists above would prove
    // nothing.
    EXPECT_FALSE(openHandlesOf(bFile_).isEmpty()) << "the probe sees an open file";
    b->close();
}

TEST_F(TransferFlowTest, DeliveredIntoABranchOnTheLan) {
    const TransferRow sent = dispatch();
    const ServedBranch served(bFile_);
    ASSERT_TRUE(served.isRunning());
    TransferRepository().deliverLocally(sent.id, served.company(), "A");
    EXPECT_EQ(
        messageOf([&] { TransferRepository().deliverLocally(sent.id, served.company(), "A"); }),
        "El traslado AXX-00001 ya estaba en esa sucursal.");

    // B is reached through the served company this time, so receiving also runs over the LAN.
    // Being declared after `served`, the connection is destroyed before the server stops.
    const std::unique_ptr<AppDb> b = LocalDb::openSecondary(served.company());
    EXPECT_EQ(countOf(*b, "transfers"), 1);
    acknowledgeAtA(receiveAtB(*b, sent), sent);
    expectTheSameShortages(*b);
    b->close();
}

TEST_F(TransferFlowTest, AFailedDeliveryLeavesTheTransferTravellingAndShowsNoPairingCode) {
    const TransferRow sent = dispatch();
    const ServedBranch served(bFile_);
    ASSERT_TRUE(served.isRunning());
    const QString before = fingerprint(a_.db());

    // Three ways to fail: a server that gets the wrong code, a port where nobody answers, and a
    // file in a folder that does not exist.
    Company wrongCode = served.company();
    wrongCode.token = QStringLiteral("CLAVE-SECRETA-99");
    Company nobodyListens = served.company();
    nobodyListens.port = 1;
    Company noFolder = localB();
    noFolder.dbPath = a_.data().filePath(QStringLiteral("no/existe/b.db"));
    for (const Company& destination : {wrongCode, nobodyListens, noFolder}) {
        SCOPED_TRACE(destination.isRemote() ? "port " + std::to_string(destination.port)
                                            : destination.dbPath.toStdString());
        QString error;
        try {
            TransferRepository().deliverLocally(sent.id, destination, "A");
        } catch (const std::exception& e) {
            error = QString::fromUtf8(e.what());
        }
        EXPECT_FALSE(error.isEmpty()) << "the delivery went through";
        // Both codes are looked for in each message, since the error text may end up in front of
        // the user.
        for (const QString& code : {wrongCode.token, LanCompany::kCode})
            EXPECT_FALSE(error.contains(code)) << error.toStdString();
        EXPECT_EQ(fingerprint(a_.db()), before);
    }
    // Opened with the right code, B answers and holds no transfer, so no failed attempt was
    // recorded there.
    const std::unique_ptr<AppDb> b = LocalDb::openSecondary(served.company());
    EXPECT_EQ(countOf(*b, "transfers"), 0);
    b->close();
}

}  // namespace
