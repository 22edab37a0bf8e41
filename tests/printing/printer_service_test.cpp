/*
 * Runs the printer service from the print call to the delivered bytes, against a fake network
 * printer, plain TCP servers and a recording spooler. The expected tickets come from the same
 * builders the application uses, so what is tested is delivery: which destination is chosen, how
 * many copies go out, and which of printed, confirmed, preview and error the result carries.
 * Configuration, print settings, layout and logo are shared state that must be set before a print
 * call, and the fixture puts back what would disturb the next test. Several tests also run a timer
 * on the calling thread to prove that waiting for a printer does not block it.
 */
#include "printing/printer_service.h"
#include "core/global_store.h"
#include "data/company/local_db.h"
#include "data/models/product.h"
#include "data/sales/sale_repository.h"
#include "data/settings/print_settings.h"
#include "db/app_exec.h"
#include "platform/raw_spooler.h"
#include "printing/esc_pos.h"
#include "printing/kitchen_order_builder.h"
#include "printing/print_queue.h"
#include "printing/receipt_builder.h"
#include "printing/ticket_layout.h"
#include "printing/ticket_logo.h"
#include "support/fake_printer.h"
#include "support/sample_tickets.h"
#include "support/temp_company.h"

#include <QElapsedTimer>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>

namespace {

// Connection failures start with this text; the tests add the address and the reason, so they also
// pin which failure was recognised.
const QString kPrefix = QStringLiteral("No se pudo conectar a la impresora: ");

// Stands in for the spooler: records each job from the print worker.
class RecordingSpooler : public RawSpooler {
public:
    QStringList list() override { return {}; }
    // Records the job before answering, so a refused job appears in the lists too. There is no
    // lock: the tests read the lists once the print future has finished.
    std::optional<QString> printRaw(const QString& printer, const QByteArray& bytes) override {
        printers << printer;
        jobs << bytes;
        return answer;
    }

    QStringList printers;
    QByteArrayList jobs;
    // None means the job was taken; a text is the reason for refusal and becomes the error of the
    // print result.
    std::optional<QString> answer;
};

// Called once to print and again to build the expected ticket, so both calls must give the same
// data.
ReceiptData sale() {
    return sampleReceipt(QStringLiteral("Café molido 400 g"));
}

KitchenOrderData order() {
    return sampleKitchenOrder(QStringLiteral("Baleada sencilla"));
}

// A timer on the UI thread, as the till's screen keeps running.
struct Till {
    // The count grows only while this thread's event loop runs, so a print call that blocked the
    // thread would leave it at 0. The handler holds this object's address; the timer is a member,
    // so the connection ends with the object.
    Till() {
        QObject::connect(&timer, &QTimer::timeout, [this] { ++ticks; });
        timer.start(10);
    }
    int ticks = 0;
    QTimer timer;
};

PrinterService& service() {
    return PrinterService::instance();
}

class PrinterServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        PrintSettings::load();
        TicketLayout::current = TicketLayout::standard();
        service().setSpooler(&spooler);
        // Milliseconds: the first limit is for connecting, the second for sending the ticket.
        service().setNetworkLimits({2000, 5000});
    }

    void TearDown() override {
        // The service holds a plain pointer to a member of the fixture, so it must be cleared
        // before the fixture is destroyed.
        service().setSpooler(nullptr);
        service().setNetworkLimits({});
        TicketLogo::enabled = false;
        TicketLogo::bytes.clear();
        // Drops the raster makeTicketHuge may have stored; left in place, it would hold its memory
        // and could enlarge the tickets of later tests.
        TicketLogo::setRaster(TicketLogo::kNarrowDots, {});
    }

    // The width keeps its default of 32, which is why the expected receipts here are built for 32
    // columns.
    static void useNetwork(quint16 port, const QString& ip = QStringLiteral("127.0.0.1")) {
        PrinterConfig config;
        config.type = QStringLiteral("network");
        config.ip = ip;
        config.port = port;
        service().saveConfig(config);
    }

    static void useWindows(const QString& name) {
        PrinterConfig config;
        config.type = QStringLiteral("windows");
        config.name = name;
        service().saveConfig(config);
    }

    // A ticket far larger than the socket buffers: the sender cannot finish
    // it until the printer reads.
    static void makeTicketHuge() {
        // The logo prints only with its block shown, the switch on, image bytes present and a
        // raster for the width in use. The bytes only have to be non-empty, as the raster is
        // supplied ready made. Just the narrow raster is filled, so the ticket must be printed at
        // 32 columns. Its size is 48 << 20, or 50,331,648 bytes.
        TicketLayout::current.show(TicketBlock::logo);
        TicketLogo::enabled = true;
        TicketLogo::bytes = "PNG";
        TicketLogo::setRaster(TicketLogo::kNarrowDots, QByteArray(48 << 20, '\x55'));
    }

    TempCompany company;
    RecordingSpooler spooler;
};

TEST_F(PrinterServiceTest, CopiesReachThePrinterByteForByte) {
    struct Case {
        const char* label;
        int copies;
        int connections;
    };
    // The number of copies is held between 1 and 5: asking for 0 still prints one ticket, and
    // asking for 9 prints five. Each copy travels over its own connection.
    const Case cases[] = {{"three copies", 3, 3}, {"none asked", 0, 1}, {"nine asked", 9, 5}};
    PrintSettings::openDrawer = true;
    PrintSettings::cutPaper = true;
    // Built after the drawer and cut settings are changed, since the builder takes the settings in
    // force.
    const QByteArray expected = ReceiptBuilder::withCurrentSettings(sale(), 32).toEscPos();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        FakePrinter printer;
        useNetwork(printer.port());
        PrintSettings::copies = c.copies;
        const PrintResult result = finish(service().printReceipt(sale()));
        EXPECT_TRUE(result.printed);
        EXPECT_FALSE(result.preview || result.error);
        ASSERT_TRUE(printer.waitForJobs(c.connections));
        // The wait is for the expected number of jobs; this check catches an extra one.
        EXPECT_EQ(printer.jobs.size(), c.connections);
        for (const QByteArray& job : printer.jobs) {
            EXPECT_EQ(job, expected);
            // Copies are identical, so the drawer kick and the cut are in every one of them, not
            // just in the first or last.
            EXPECT_TRUE(job.contains(EscPos::kDrawerKick));
            EXPECT_TRUE(job.endsWith(EscPos::kPartialCut));
        }
    }
}

// The second argument, false, overrides the openDrawer setting for this one ticket; the setting
// itself stays on.
TEST_F(PrinterServiceTest, AReprintNeverOpensTheDrawer) {
    PrintSettings::openDrawer = true;
    FakePrinter printer;
    useNetwork(printer.port());
    EXPECT_TRUE(finish(service().printReceipt(sale(), false)).printed);
    ASSERT_TRUE(printer.waitForJobs(1));
    EXPECT_EQ(printer.jobs.first(),
              ReceiptBuilder::withCurrentSettings(sale(), 32, false).toEscPos());
    EXPECT_FALSE(printer.jobs.first().contains(EscPos::kDrawerKick));
}

// The ticket is too large to be sent before the printer reads it, which keeps the first copy under
// way while the printer turns to refusing connections. The second copy then fails, the third is
// not tried, and the result is an error even though one complete ticket came out.
TEST_F(PrinterServiceTest, APrinterRefusingFromTheSecondCopyGetsOneTicketAndNoThirdTry) {
    makeTicketHuge();
    PrintSettings::copies = 3;
    FakePrinter printer;
    printer.refuseAfterFirst();
    // Kept in a variable because the message is checked after the printer has stopped accepting
    // connections.
    const quint16 port = printer.port();
    useNetwork(port);
    const QByteArray expected = ReceiptBuilder::withCurrentSettings(sale(), 32).toEscPos();

    const PrintResult result = finish(service().printReceipt(sale()));
    EXPECT_FALSE(result.printed);
    EXPECT_FALSE(result.preview);
    // A missing error is compared as an empty text, so it shows up as an ordinary mismatch.
    // Standard strings make the failure output readable.
    EXPECT_EQ(result.error.value_or("").toStdString(),
              QString(kPrefix + QStringLiteral("127.0.0.1:%1 rechazó la conexión.").arg(port))
                  .toStdString());
    ASSERT_TRUE(printer.waitForJobs(1));
    EXPECT_EQ(printer.jobs.size(), 1);
    EXPECT_TRUE(printer.jobs.first() == expected);
}

TEST_F(PrinterServiceTest, WithoutAPrinterOnePreviewAndNothingSent) {
    PrintSettings::copies = 3;
    const QFuture<PrintResult> future = service().printReceipt(sale());
    // With no printer the answer is ready when the call returns, so result() below does not wait.
    // The three copies asked for still give one preview.
    ASSERT_TRUE(future.isFinished()) << "no worker is involved";
    const PrintResult result = future.result();
    EXPECT_FALSE(result.printed);
    EXPECT_EQ(result.preview, ReceiptBuilder::withCurrentSettings(sale(), 32).toPlainText());
    EXPECT_FALSE(result.error);
    EXPECT_EQ(service().receiptPreviewText(sale()), *result.preview);
    EXPECT_TRUE(spooler.jobs.isEmpty());
}

// An expected error of none means the receipt falls back to a preview. A type that is recognised
// but has a blank destination is an error instead, so the user learns that the setup is
// incomplete.
TEST_F(PrinterServiceTest, TypeIsComparedExactlyAndEmptyDestinationsAreRefused) {
    struct Case {
        const char* label;
        PrinterConfig config;
        std::optional<QString> error;
    };
    PrinterConfig capital;
    // The address is filled in, so only the capital letter keeps this from being taken for a
    // network printer.
    capital.type = "Network";
    capital.ip = "127.0.0.1";
    PrinterConfig noIp;
    noIp.type = "network";
    // Spaces count as empty: the address is refused before any connection is tried.
    noIp.ip = "  ";
    PrinterConfig blankName;
    blankName.type = "windows";
    blankName.name = "   ";
    const Case cases[] = {
        {"capital N is no printer", capital, std::nullopt},
        {"network without IP", noIp,
         QStringLiteral("No hay IP de impresora configurada (Configuración → Impresora).")},
        {"windows name of spaces", blankName,
         QStringLiteral("Elegí la impresora de Windows en Configuración → Impresora.")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        service().saveConfig(c.config);
        const PrintResult result = finish(service().printReceipt(sale()));
        EXPECT_FALSE(result.printed);
        EXPECT_EQ(result.error, c.error);
        // Preview and error exclude each other: exactly one of them is present in each case.
        EXPECT_EQ(result.preview.has_value(), !c.error.has_value());
    }
    EXPECT_TRUE(spooler.jobs.isEmpty()) << "the spooler is never called";
}

TEST_F(PrinterServiceTest, TheSpoolerGetsTheNameAndTheBytesAndItsAnswerStands) {
    useWindows("EPSON TM-T20");
    const PrintResult taken = finish(service().printReceipt(sale()));
    EXPECT_TRUE(taken.printed);
    EXPECT_TRUE(taken.confirmed) << "the spooler taking the job is all an installed printer says";
    // From here the spooler refuses, and its text must reach the caller unchanged, without the
    // network prefix.
    spooler.answer = RawSpooler::openFailure("EPSON TM-T20");
    const PrintResult refused = finish(service().printReceipt(sale()));
    EXPECT_EQ(refused.error, "No se pudo abrir la impresora \"EPSON TM-T20\".");
    // Two entries, because the refused job was handed to the spooler as well.
    EXPECT_EQ(spooler.printers, QStringList({"EPSON TM-T20", "EPSON TM-T20"}));
    EXPECT_EQ(spooler.jobs.first(), ReceiptBuilder::withCurrentSettings(sale(), 32).toEscPos());
}

TEST_F(PrinterServiceTest, ConfigDefaultsAndLenientNumbers) {
    EXPECT_EQ(service().getConfig(), PrinterConfig());
    EXPECT_EQ(service().getConfig().type, "preview");
    EXPECT_EQ(service().getConfig().width, 32);
    EXPECT_EQ(service().getConfig().port, 9100);
    // Written straight to the store, because saveConfig takes numbers and could not leave such
    // text there. A value that is not a number and an empty one both fall back to the defaults,
    // 9100 and 32.
    GlobalStore::set("printer_port", "abc");
    GlobalStore::set("printer_width", "");
    EXPECT_EQ(service().getConfig().port, 9100);
    EXPECT_EQ(service().getConfig().width, 32);
    PrinterConfig config;
    config.type = "network";
    config.ip = "192.168.1.50";
    config.port = 9101;
    config.width = 48;
    config.name = "Caja";
    service().saveConfig(config);
    EXPECT_EQ(service().getConfig(), config);
    // Numbers are stored as text under the same keys that were filled with bad values above.
    EXPECT_EQ(GlobalStore::get("printer_port"), "9101");
}

// The first getConfig call copies the printer keys found in the company database to the global
// store and sets a marker there. Later calls see the marker and use the global store alone.
TEST_F(PrinterServiceTest, OlderCompanyKeysMoveToThisPcOnce) {
    LocalDb::instance().setMeta("printer_type", "network");
    LocalDb::instance().setMeta("printer_ip", "192.168.1.50");
    // An empty value is not carried over, so the width is later read as the default of 32.
    LocalDb::instance().setMeta("printer_width", "");
    const PrinterConfig moved = service().getConfig();
    EXPECT_EQ(moved.type, "network");
    EXPECT_EQ(moved.ip, "192.168.1.50");
    EXPECT_EQ(moved.width, 32);
    EXPECT_EQ(GlobalStore::get("printer_movido"), "1");
    EXPECT_TRUE(GlobalStore::get("printer_width").isNull()) << "empty values are not copied";

    // Whatever company is open later, its printer keys are never looked at.
    LocalDb::instance().setMeta("printer_type", "windows");
    LocalDb::instance().setMeta("printer_name", "Otra");
    LocalDb::instance().setMeta("printer_width", "48");
    // Type, name and width now differ in the company database, so reading any of them again would
    // break the equality.
    EXPECT_EQ(service().getConfig(), moved);
}

TEST_F(PrinterServiceTest, KitchenTicketsPickTheirPrinterAndWidth) {
    // Differs from the till printer's 32 columns, so the comparison below shows that kitchen
    // tickets use their own width even on the till's printer.
    PrintSettings::kitchenWidth = 40;
    FakePrinter printer;
    useNetwork(printer.port());
    EXPECT_TRUE(finish(service().printKitchenOrder(order())).printed);
    ASSERT_TRUE(printer.waitForJobs(1));
    EXPECT_EQ(printer.jobs.first(), KitchenOrderBuilder(order(), 40).toEscPos());

    // Back to no till printer: a named kitchen printer goes through the spooler on its own,
    // whatever the till is set to.
    service().saveConfig(PrinterConfig());
    PrintSettings::printerKitchen = "Cocina";
    EXPECT_TRUE(finish(service().printKitchenOrder(order())).printed);
    EXPECT_EQ(spooler.printers, QStringList({"Cocina"}));
    EXPECT_EQ(spooler.jobs.last(), KitchenOrderBuilder(order(), 40).toEscPos());

    // A name of one space counts as not set. The bar order is refused rather than sent to the
    // kitchen printer, as the list of names at the end confirms.
    PrintSettings::printerBar = " ";
    const PrintResult noBar = finish(service().printBarOrder(order()));
    EXPECT_EQ(noBar.error, "No hay impresora de barra configurada (Configuración → Impresión).");
    PrintSettings::printerBar = "Barra";
    EXPECT_TRUE(finish(service().printBarOrder(order())).printed);
    EXPECT_EQ(spooler.printers, QStringList({"Cocina", "Barra"}));
}

// The printer's answer to the status query sent behind the ticket is what
// tells a printed ticket from one only sent: a printer that never reads or
// never answers may have taken it, one that hangs up before answering did not.
TEST_F(PrinterServiceTest, OnlyAPrinterAnsweringBehindTheWholeTicketConfirmsIt) {
    const QByteArray ticket = ReceiptBuilder::withCurrentSettings(sale(), 32).toEscPos();
    // Guards the case that hangs up after 64 bytes: a shorter ticket would already be complete by
    // then.
    ASSERT_GT(ticket.size(), 64);
    struct Case {
        const char* label;
        std::function<void(FakePrinter&)> behave;
        bool printed;
        bool confirmed;
        std::optional<QByteArray> received;  // none: the connection was never read
    };
    // A printer that reports itself off line has still received the whole ticket, so the result is
    // printed but not confirmed. The one that never reads also counts as printed, because this
    // small ticket fits in the socket buffers and the sender can finish writing it.
    const QList<Case> cases = {
        {"answers on line", [](FakePrinter&) {}, true, true, ticket},
        {"answers off line", [](FakePrinter& p) { p.answerStatusWith(FakePrinter::kOffLine); },
         true, false, ticket},
        {"reads and never answers", [](FakePrinter& p) { p.neverAnswer(); }, true, false, ticket},
        {"never reads", [](FakePrinter& p) { p.neverRead(); }, true, false, std::nullopt},
        {"hangs up after 64 bytes", [](FakePrinter& p) { p.hangUpAfter(64); }, false, false,
         ticket.left(64)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        FakePrinter printer;
        // The behaviour must be set before printing starts, as it governs the connection the
        // ticket comes in on.
        c.behave(printer);
        useNetwork(printer.port());
        const Till till;
        const PrintResult result = finish(service().printReceipt(sale()));
        EXPECT_EQ(result.printed, c.printed);
        EXPECT_EQ(result.confirmed, c.confirmed);
        EXPECT_FALSE(result.preview);
        if (c.printed)
            EXPECT_FALSE(result.error);
        else
            EXPECT_EQ(result.error, kPrefix + QStringLiteral("127.0.0.1:%1 cerró la conexión "
                                                             "antes de recibir todo el ticket.")
                                                  .arg(printer.port()));
        EXPECT_GT(till.ticks, 0) << "the UI thread kept running";
        // A received value of none means the job list must stay empty, so there is nothing to wait
        // for.
        if (c.received) {
            ASSERT_TRUE(printer.waitForJobs(1));
            EXPECT_EQ(printer.jobs, QByteArrayList({*c.received}));
        } else {
            EXPECT_TRUE(printer.jobs.isEmpty());
        }
    }
}

// The result of several copies joins their answers: both tickets count as printed, but the missing
// status answers leave the whole job unconfirmed.
TEST_F(PrinterServiceTest, CopiesAreConfirmedOnlyWhenEveryOneIs) {
    FakePrinter printer;
    printer.neverAnswer();
    useNetwork(printer.port());
    PrintSettings::copies = 2;
    const PrintResult result = finish(service().printReceipt(sale()));
    EXPECT_TRUE(result.printed);
    EXPECT_FALSE(result.confirmed);
    ASSERT_TRUE(printer.waitForJobs(2)) << "an unconfirmed copy does not stop the next";
}

// A sale already stored must survive a failed print. The sale takes 2 units from a stock of 10, so
// 8 must remain, with one payment and the same total, after the printer has timed out.
TEST_F(PrinterServiceTest, AWaitingPrinterEndsWithinItsBoundWhileTheTillRuns) {
    Product product;
    product.code = "A";
    product.name = "Producto A";
    product.stock = 10;
    product.price = 50;
    company.db().insert("products", product.toMap());
    SaleItem item;
    item.code = "A";
    item.name = "Producto A";
    item.qty = 2;
    item.price = 50;
    const Sale committed = SaleRepository().create(std::nullopt, {item});

    makeTicketHuge();
    // The ticket limit of 1500 ms appears in the message as 2 s, since the text gives whole
    // seconds.
    service().setNetworkLimits({1000, 1500});
    QTcpServer silent;
    silent.listen(QHostAddress::LocalHost, 0);
    // The system still completes connections for a listening socket, so the sender connects, but
    // nobody reads. The huge ticket then fills the buffers and the sending limit runs out.
    silent.pauseAccepting();
    useNetwork(silent.serverPort());
    const Till till;

    const PrintResult result = finish(service().printReceipt(sale()));
    EXPECT_FALSE(result.printed);
    EXPECT_EQ(result.error,
              kPrefix + QStringLiteral("127.0.0.1:%1 no recibió el ticket completo en 2 s.")
                            .arg(silent.serverPort()));
    EXPECT_GT(till.ticks, 0) << "the UI thread kept running while the printer waited";

    const Sale stored = SaleRepository().recent(1).first();
    EXPECT_EQ(stored.id, committed.id);
    EXPECT_DOUBLE_EQ(stored.total, committed.total);
    EXPECT_EQ(SaleRepository().paymentsOf(*committed.id).size(), 1);
    EXPECT_DOUBLE_EQ(company.db()
                         .rawQuery("SELECT stock FROM products WHERE code = 'A'")
                         .first()
                         .toDouble("stock"),
                     8);
}

TEST_F(PrinterServiceTest, APrinterThatNeverAnswersTheConnectionTimesOut) {
    QTcpServer full;
    // Asks for the shortest queue of waiting connections. It must be set before listen() to have
    // an effect.
    full.setListenBacklogSize(0);
    full.listen(QHostAddress::LocalHost, 0);
    full.pauseAccepting();
    // Fill the accept queue: the connection that no longer completes marks it full.
    std::vector<std::unique_ptr<QTcpSocket>> fillers;
    // How many connections a system takes beyond the requested queue varies, so up to eight are
    // tried, and the first that does not connect within 500 ms ends the loop.
    for (int i = 0; i < 8; ++i) {
        fillers.push_back(std::make_unique<QTcpSocket>());
        fillers.back()->connectToHost(QHostAddress::LocalHost, full.serverPort());
        if (!fillers.back()->waitForConnected(500))
            break;
    }
    // If even the last one connected, the queue is not full and the rest of the test would prove
    // nothing.
    ASSERT_NE(fillers.back()->state(), QAbstractSocket::ConnectedState);

    // Only the connection limit, 1000 ms, can run out here, hence the 1 s in the message.
    service().setNetworkLimits({1000, 5000});
    useNetwork(full.serverPort());
    const Till till;
    const PrintResult result = finish(service().printReceipt(sale()));
    EXPECT_EQ(result.error,
              kPrefix + QStringLiteral("127.0.0.1:%1 no respondió en 1 s.").arg(full.serverPort()));
    EXPECT_GT(till.ticks, 0);
}

TEST_F(PrinterServiceTest, TheAnswerReachesOnlyACallerStillShown) {
    FakePrinter printer;
    useNetwork(printer.port());
    QObject shown;
    auto* closed = new QObject;
    std::optional<PrintResult> toShown;
    bool toClosed = false;
    const QFuture<PrintResult> first = service().printReceipt(sale());
    const QFuture<PrintResult> second = service().printReceipt(sale());
    // The callback must run on the thread of the object passed in, although the printing is done
    // by a worker.
    PrintQueue::whenDone(first, &shown, [&](const PrintResult& result) {
        EXPECT_EQ(QThread::currentThread(), shown.thread());
        toShown = result;
    });
    PrintQueue::whenDone(second, closed, [&](const PrintResult&) { toClosed = true; });
    // Deleted before this thread processes events again. The callback captures a local variable,
    // but what matters is that it is tied to this object and must be dropped with it.
    delete closed;
    ASSERT_TRUE(QTest::qWaitFor([&] { return toShown.has_value(); }, 30000));
    // Finishing the second job and processing its events gives a stray callback the chance to run;
    // without this, the last check could pass merely because it came too early.
    finish(second);
    QCoreApplication::processEvents();
    EXPECT_TRUE(toShown->printed);
    EXPECT_FALSE(toClosed);
}

// The ticket has to be huge: a small one could sit entirely in the socket buffers before the
// connection is dropped, and would then look sent.
TEST_F(PrinterServiceTest, APrinterHangingUpMidTicketIsNotPrinted) {
    makeTicketHuge();
    QTcpServer hangsUp;
    hangsUp.listen(QHostAddress::LocalHost, 0);
    // The server lives on this thread, so its handler runs only while finish() lets events
    // through. abort() drops the connection at once, without reading.
    QObject::connect(&hangsUp, &QTcpServer::newConnection, [&] {
        while (QTcpSocket* socket = hangsUp.nextPendingConnection())
            socket->abort();
    });
    useNetwork(hangsUp.serverPort());
    const PrintResult result = finish(service().printReceipt(sale()));
    EXPECT_FALSE(result.printed);
    EXPECT_EQ(result.error.value_or("").toStdString(),
              QString(kPrefix + QStringLiteral("127.0.0.1:%1 cerró la conexión antes de recibir "
                                               "todo el ticket.")
                                    .arg(hangsUp.serverPort()))
                  .toStdString());
}

TEST_F(PrinterServiceTest, AnUnknownHostIsNamedInTheMessage) {
    // The .invalid ending is reserved and never resolves, so the lookup fails whatever network the
    // tests run on.
    useNetwork(9100, "impresora.invalid");
    const PrintResult result = finish(service().printReceipt(sale()));
    EXPECT_EQ(result.error, kPrefix + "no se encontró la dirección impresora.invalid:9100.");
}

}  // namespace
