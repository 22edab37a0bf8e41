/*
 * Exercises what can be done with a finished sale from the sales page and its detail window:
 * invoice PDF, WhatsApp message, reprint, void and return. The fixture replaces the outside world
 * with recorders, so opened files and links land in lists and PDFs in a temporary folder. Dialogs
 * are answered by handlers armed before the action that opens them, nested when one dialog leads
 * to another. Tests then compare the newest toast with what was really stored, written or printed,
 * since a message alone proves nothing. The page must be shown before its actions are called.
 */
#include "auth/auth_service.h"
#include "core/whatsapp.h"
#include "data/people/user_repository.h"
#include "data/sales/return_repository.h"
#include "data/sales/sale_repository.h"
#include "data/settings/print_settings.h"
#include "db/app_exec.h"
#include "invoice/invoice_service.h"
#include "printing/printer_service.h"
#include "support/fake_printer.h"
#include "support/pdf_reader.h"
#include "support/test_users.h"
#include "support/ui_helpers.h"
#include "ui/shared/buttons/app_primary_button.h"
#include "ui/shared/dialogs/app_dialog.h"
#include "ui/shared/dialogs/ticket_preview_dialog.h"
#include "ui/shared/feedback/app_toast.h"
#include "ui/shared/feedback/toast_host.h"
#include "ui/shared/inputs/app_option_tile.h"
#include "ui/shared/text/app_label.h"
#include "ui/ventas/sale_detail_dialog.h"
#include "ui/ventas/ventas_page.h"
#include "ventas_fixture.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QUrlQuery>

namespace {

class SaleDetailTest : public VentasPageTest {
protected:
    void SetUp() override {
        VentasPageTest::SetUp();
        // The services are singletons, so these settings reach the page without being passed to
        // it. Both recorders return true, which the code under test takes as a successful opening.
        InvoiceService::instance().useDocumentsRoot(documents.path());
        InvoiceService::instance().useLauncher([this](const QString& path) {
            opened << path;
            return true;
        });
        WhatsApp::setOpener([this](const QUrl& link) {
            links << link;
            return true;
        });
        addProduct("A", 100);
    }
    // The launcher and opener capture this fixture, and the singletons outlive it, so they must be
    // replaced before it is destroyed. The link opener is swapped for one that refuses instead of
    // an empty one, and the printer goes back to a default configuration so the next test starts
    // without one.
    void TearDown() override {
        InvoiceService::instance().useDocumentsRoot({});
        InvoiceService::instance().useLauncher({});
        WhatsApp::setOpener([](const QUrl&) { return false; });
        PrinterService::instance().saveConfig(PrinterConfig{});
        VentasPageTest::TearDown();
    }

    // Reloads the page first, so a sale made after the page was shown is found too. It reports
    // with ADD_FAILURE because the ASSERT macros cannot be used in a function that returns a
    // value; the caller then goes on with an empty row.
    DetailedSale rowOf(const Sale& sale) {
        page->load();
        for (const DetailedSale& row : page->history().rows()) {
            if (row.sale.id == sale.id)
                return row;
        }
        ADD_FAILURE() << "not listed";
        return {};
    }

    // A folder that was never created lists as empty, so this also works when no invoice was
    // written.
    QStringList pdfsWritten() const {
        return QDir(documents.path() + "/Tavrin/Facturas").entryList({"*.pdf"}, QDir::Files);
    }

    // Reads the row again, because the Sale held by a test keeps the state it had when sold. The
    // id must exist: first() is taken without a check.
    Sale storedSale(qint64 id) {
        return Sale::fromMap(
            company.db().rawQuery("SELECT * FROM sales WHERE id = ?", {id}).first());
    }

    QTemporaryDir documents;
    QStringList opened;
    QList<QUrl> links;
};

// Tiles are picked by their position among the dialog's children, so reordering them changes which
// paper the tests choose.
void pressTile(AppModalOverlay* dialog, int tile) {
    QTest::mouseClick(dialog->findChildren<AppOptionTile*>().at(tile), Qt::LeftButton);
}

}  // namespace

TEST_F(SaleDetailTest, TheFiscalPdfCarriesTheRtnTypedAtCheckout) {
    // The customer record holds a different name and RTN from those typed at checkout, so finding
    // the typed ones in the PDF shows which source won.
    const qint64 ana = addCustomer("Ana Reyes", "9999-0000", "08011990123456");
    SaleOptions options;
    options.caiNumber = "000-001-01-00000077";
    options.customerName = "Constructora Lenca";
    options.customerRtn = "05019000111222";
    const Sale sale = sell({line("A", 1, 100)}, options, ana);
    showPage();
    whenDialogOpens([](AppModalOverlay* chooser) { pressTile(chooser, 0); });
    page->factura(rowOf(sale));
    // An ASSERT, because the lines below take the first element of the list.
    ASSERT_EQ(opened.size(), 1);
    EXPECT_TRUE(opened.first().endsWith("Factura_000-001-01-00000077.pdf"));
    QFile file(opened.first());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString text = PdfReader::text(file.readAll());
    EXPECT_TRUE(text.contains("05019000111222")) << text.toStdString();
    EXPECT_TRUE(text.contains("Constructora Lenca"));
    EXPECT_EQ(newestToast(), "Factura guardada y abierta");
}

TEST_F(SaleDetailTest, TheDetailTheReprintAndThePdfNameTheBuyerAsTyped) {
    // The lowercase "de" and the dotted "R.L." are there to expose any recasing of the name, which
    // would print "De R.L.". The linked record has the same RTN but another name, so only the name
    // tells the two sources apart.
    const QString buyer = "Ferretería López S. de R.L.";
    const qint64 record = addCustomer("Otro Nombre Del Registro", {}, "08011999123456");
    SaleOptions options;
    options.caiNumber = "000-001-01-00000078";
    options.customerName = buyer;
    options.customerRtn = "08011999123456";
    const Sale sale = sell({line("A", 1, 100)}, options, record);
    showPage();
    QStringList shown;
    QString reprinted;
    throughDetail(sale, [&](AppModalOverlay* detail) {
        for (const AppLabel* label : detail->findChildren<AppLabel*>())
            shown << label->text();
        // No printer is configured, so the reprint opens a preview whose text can be read. The
        // handler is armed inside the detail's own, just before the click that leads to it.
        whenDialogOpens([&](AppModalOverlay* preview) {
            reprinted = static_cast<TicketPreviewDialog*>(preview)->sheet()->toPlainText();
            preview->reject();
        });
        QTest::mouseClick(buttonWithText(detail, "Reimprimir"), Qt::LeftButton);
    });
    EXPECT_TRUE(shown.contains(sale.date.toString("dd/MM/yyyy HH:mm") + "  ·  " + buyer +
                               "  ·  RTN\u00A008011999123456"))
        << shown.join('|').toStdString();
    // The preview may come up after throughDetail has returned, so the text is waited for.
    EXPECT_TRUE(waitUntil([&] { return !reprinted.isEmpty(); }));
    // The ticket breaks the name between words: "Cliente: Ferretería López S. de" takes 31
    // characters and "R.L." would make it 36, so it drops to the next line. The surrounding line
    // breaks pin down exactly where each line starts and ends.
    EXPECT_TRUE(reprinted.contains("\nCliente: Ferretería López S. de\nR.L.\n"
                                   "RTN Cliente: 08011999123456\n"))
        << reprinted.toStdString();

    whenDialogOpens([](AppModalOverlay* chooser) { pressTile(chooser, 0); });
    page->factura(rowOf(sale));
    ASSERT_EQ(opened.size(), 1);
    QFile file(opened.first());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray pdf = file.readAll();
    const QString text = PdfReader::text(pdf, false);
    EXPECT_TRUE(text.contains("Cliente: " + buyer)) << text.toStdString();
    EXPECT_TRUE(text.contains("RTN: 08011999123456"));
    EXPECT_FALSE(text.contains("De R.L.")) << "never title-cased";
    // Writes an image to look at; it checks nothing.
    PdfReader::renderToGallery(pdf, "sale-invoice-buyer-as-typed", 1);
}

TEST_F(SaleDetailTest, CancellingThePaperWritesNoPdf) {
    const Sale sale = sell({line("A", 1, 100)});
    showPage();
    whenDialogOpens([](AppModalOverlay* chooser) { chooser->reject(); });
    page->factura(rowOf(sale));
    // The folder and the launcher are checked separately, since a file could be written without
    // being opened.
    EXPECT_TRUE(pdfsWritten().isEmpty());
    EXPECT_TRUE(opened.isEmpty());
}

TEST_F(SaleDetailTest, WhatsAppOpensTheChatWithTheEncodedText) {
    const qint64 ana = addCustomer("Ana Reyes", "9999-0000");
    const Sale sale = sell({line("A", 2, 100)}, {}, ana);
    showPage();
    page->whatsapp(rowOf(sale));
    ASSERT_EQ(links.size(), 1);
    EXPECT_EQ(links.first().host(), "wa.me");
    // "9999-0000" loses its dash and gains the 504 country code, giving 50499990000.
    EXPECT_TRUE(links.first().path().endsWith("50499990000"));
    const QString text = QUrlQuery(links.first()).queryItemValue("text", QUrl::FullyDecoded);
    EXPECT_TRUE(text.contains(sale.reference)) << text.toStdString();
    // Looked for in the encoded form, because the decoded text above would read the same however
    // the spaces had travelled.
    EXPECT_TRUE(links.first().toEncoded().contains("%20")) << "the text travels encoded";
    EXPECT_EQ(pdfsWritten().size(), 1) << "the PDF to attach";
    EXPECT_EQ(newestToast(), "WhatsApp abierto · adjuntá el PDF que se abrió");
}

TEST_F(SaleDetailTest, APhoneOfSpacesAsksAndCancellingSendsNothing) {
    // A phone made only of spaces has to count as no phone: the number is asked for instead of
    // building a link without one.
    const qint64 ana = addCustomer("Ana Reyes", "   ");
    const Sale sale = sell({line("A", 1, 100)}, {}, ana);
    showPage();
    bool asked = false;
    whenDialogOpens([&](AppModalOverlay* dialog) {
        for (QLabel* label : dialog->findChildren<QLabel*>())
            asked = asked || label->text() == "Número de WhatsApp";
        dialog->reject();
    });
    page->whatsapp(rowOf(sale));
    EXPECT_TRUE(asked);
    // Giving up at the question must stop everything, including the PDF that would go with the
    // message.
    EXPECT_TRUE(links.isEmpty());
    EXPECT_TRUE(pdfsWritten().isEmpty());
}

TEST_F(SaleDetailTest, RefusedVoidsLeaveTheSaleAsItWas) {
    struct Case {
        const char* label;
        std::function<Sale()> make;
        QString refusal;
    };
    // Each case holds a function instead of a sale, so the sale is made in its own pass of the
    // loop, right before its stock is read. One has 30 already paid on a credit of 100; the other
    // has one of its two units returned.
    const Case cases[] = {
        {"credit with a payment",
         [&] {
             SaleOptions credit;
             credit.paid = 30;
             return sell({line("A", 1, 100)}, credit, addCustomer("Beto"));
         },
         "Esta factura ya tiene abonos recibidos"},
        {"with a return",
         [&] {
             const Sale sale = sell({line("A", 2, 100)});
             ReturnItem back;
             back.code = "A";
             back.name = "Producto A";
             back.qty = 1;
             back.price = 100;
             ReturnRepository().create({back}, {}, "Tarjeta", *sale.id, sale.reference,
                                       std::nullopt, {});
             return sale;
         },
         "Esta factura ya tiene devoluciones"},
    };
    showPage();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const Sale sale = c.make();
        // Read after the sale is made, so it is the reduced figure: 99 in the first case, after
        // selling 1 of 100. A void that put goods back before being refused would change it.
        const double stock = stockOf("A");
        // The refusal is expected after the reason has been typed and confirmed, so the whole path
        // is walked: detail, void button, prompt, confirm.
        throughDetail(sale, [](AppModalOverlay* detail) {
            whenDialogOpens([](AppModalOverlay* prompt) {
                auto* dialog = static_cast<AppDialog*>(prompt);
                QTest::keyClicks(dialog->findChild<QLineEdit*>(), "cobro doble");
                QTest::mouseClick(dialog->actionButton(), Qt::LeftButton);
            });
            QTest::mouseClick(buttonWithText(detail, "Anular esta factura"), Qt::LeftButton);
        });
        // Only the start is compared, so the message may go on to explain more.
        EXPECT_TRUE(newestToast().startsWith(c.refusal)) << newestToast().toStdString();
        EXPECT_FALSE(storedSale(*sale.id).isVoided());
        EXPECT_DOUBLE_EQ(stockOf("A"), stock);
    }
}

TEST_F(SaleDetailTest, AVoidGoesThroughTheReasonAndReloads) {
    const Sale sale = sell({line("A", 3, 100)});
    showPage();
    throughDetail(sale, [](AppModalOverlay* detail) {
        whenDialogOpens([](AppModalOverlay* prompt) {
            auto* dialog = static_cast<AppDialog*>(prompt);
            QTest::keyClicks(dialog->findChild<QLineEdit*>(), "cliente equivocado");
            QTest::mouseClick(dialog->actionButton(), Qt::LeftButton);
        });
        QTest::mouseClick(buttonWithText(detail, "Anular esta factura"), Qt::LeftButton);
    });
    EXPECT_EQ(newestToast(), "Factura anulada. La mercadería volvió al inventario.");
    EXPECT_TRUE(storedSale(*sale.id).isVoided());
    // Selling 3 left 97; the void returns them and makes it 100 again.
    EXPECT_DOUBLE_EQ(stockOf("A"), 100);
    // Nothing in this test calls load after the void, so a voided first row means the page
    // refreshed itself.
    EXPECT_TRUE(page->history().rows().first().sale.isVoided()) << "reloaded";

    // Both start as true so that a detail that never opens fails the test instead of passing it.
    bool offersReturn = true;
    bool offersVoid = true;
    // The sale is read again because the local copy still says it is not voided.
    throughDetail(storedSale(*sale.id), [&](AppModalOverlay* detail) {
        offersReturn = buttonWithText(detail, "Devolver") != nullptr;
        offersVoid = buttonWithText(detail, "Anular esta factura") != nullptr;
        detail->reject();
    });
    EXPECT_FALSE(offersReturn);
    EXPECT_FALSE(offersVoid);
}

TEST_F(SaleDetailTest, WithoutTheRefundPermissionNothingIsAsked) {
    // Sold before the session changes to Carla, whose permissions include reports but not refunds.
    const Sale sale = sell({line("A", 1, 100)});
    addTestUser("Carla", AppUser::kCajero, "864219", {"view_reports"});
    AuthService::instance().resetForTesting();
    ASSERT_TRUE(AuthService::instance().loginConPin("864219").has_value());
    showPage();
    // No handler is armed for a dialog here: the refusal has to come before any reason or quantity
    // is asked for.
    page->anular(sale);
    const QString refusal =
        "Solo un administrador o un cajero con permiso para hacer devoluciones "
        "y anulaciones puede hacer esto.";
    EXPECT_EQ(newestToast(), refusal);
    // Both refusals have the same wording, so the text of the newest toast could not show that a
    // second one appeared. The count does.
    const qsizetype toasts = AppToast::live().size();
    page->openReturn(sale, SaleRepository().itemsOf(*sale.id));
    EXPECT_EQ(AppToast::live().size(), toasts + 1) << "the return is refused in a toast of its own";
    EXPECT_EQ(newestToast(), refusal);
    EXPECT_FALSE(storedSale(*sale.id).isVoided());
}

TEST_F(SaleDetailTest, AReprintWithoutPrinterPreviewsAndARefusalSaysSo) {
    const Sale sale = sell({line("A", 1, 100)});
    showPage();
    QString subtitle;
    throughDetail(sale, [&](AppModalOverlay* detail) {
        whenDialogOpens([&](AppModalOverlay* preview) {
            for (QLabel* label : preview->findChildren<QLabel*>()) {
                if (label->text().startsWith("Reimpresión de "))
                    subtitle = label->text();
            }
            preview->reject();
        });
        QTest::mouseClick(buttonWithText(detail, "Reimprimir"), Qt::LeftButton);
    });
    EXPECT_TRUE(waitUntil([&] { return !subtitle.isEmpty(); }));
    EXPECT_EQ(subtitle, "Reimpresión de " + sale.reference);

    // Listening and closing again yields a local port that was free a moment ago and now has
    // nobody behind it, so the connection is refused at once instead of running into a timeout.
    QTcpServer closed;
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
    const quint16 port = closed.serverPort();
    closed.close();
    PrinterConfig config;
    config.type = "network";
    config.ip = "127.0.0.1";
    config.port = port;
    PrinterService::instance().saveConfig(config);
    page->reprint(rowOf(sale), SaleRepository().itemsOf(*sale.id));
    // The print result arrives later through the event loop. Waiting for any toast is enough, as
    // the preview path above leaves none of its own.
    EXPECT_TRUE(waitUntil([] { return !newestToast().isEmpty(); }));
    EXPECT_TRUE(newestToast().contains("rechazó")) << newestToast().toStdString();
    bool titled = false;
    // The title is a separate label from the message that newestToast gives, so it is searched
    // among the toast's children.
    for (QLabel* label : AppToast::live().last()->findChildren<QLabel*>())
        titled = titled || label->text() == "No se pudo imprimir";
    EXPECT_TRUE(titled);
}

TEST_F(SaleDetailTest, AReprintSaysReimpresoOnlyWhenThePrinterConfirmedIt) {
    const Sale sale = sell({line("A", 1, 100)});
    showPage();
    FakePrinter confirming;
    useNetworkPrinter(confirming.port());
    page->reprint(rowOf(sale), SaleRepository().itemsOf(*sale.id));
    EXPECT_TRUE(waitUntil([] { return !newestToast().isEmpty(); }));
    EXPECT_EQ(newestToast(), "Recibo de " + sale.reference + " reimpreso");

    // This printer accepts the job but never confirms it, so the page may say the ticket was sent
    // but not that it was reprinted.
    FakePrinter silent;
    silent.neverAnswer();
    useNetworkPrinter(silent.port());
    page->reprint(rowOf(sale), SaleRepository().itemsOf(*sale.id));
    // Waits for the exact text, because the toast of the first reprint is already there and would
    // satisfy a wait for any toast.
    EXPECT_TRUE(waitUntil(
        [] { return newestToast() == "El ticket se mandó pero la impresora no confirmó"; }));
    QPushButton* again = buttonWithText(AppToast::live().last(), "Reimprimir");
    ASSERT_TRUE(again);
    QTest::mouseClick(again, Qt::LeftButton);
    // Two jobs: the reprint from the page and the one asked for from the toast's own button.
    EXPECT_TRUE(silent.waitForJobs(2));
}

TEST_F(SaleDetailTest, ACashSaleWithChangeShowsAndReprintsTheCashHandedOver) {
    SaleOptions options;
    // A total of 2000 with 100 of change means 2100 was handed over, and that is the amount to
    // show as paid.
    options.change = 100;
    const Sale sale = sell({line("A", 1, 2000)}, options);
    showPage();
    QStringList shown;
    QStringList reprinted;
    throughDetail(sale, [&](AppModalOverlay* detail) {
        for (const AppLabel* label : detail->findChildren<AppLabel*>())
            shown << label->text();
        whenDialogOpens([&](AppModalOverlay* preview) {
            const QString ticket =
                static_cast<TicketPreviewDialog*>(preview)->sheet()->toPlainText();
            // The ticket pads its columns with spaces; collapsing them lets a whole line be
            // compared without depending on the paper width.
            for (const QString& printed : ticket.split('\n'))
                reprinted << printed.simplified();
            preview->reject();
        });
        QTest::mouseClick(buttonWithText(detail, "Reimprimir"), Qt::LeftButton);
    });
    EXPECT_TRUE(waitUntil([&] { return !reprinted.isEmpty(); }));
    const qsizetype paid = shown.indexOf("Pagado");
    ASSERT_GE(paid, 0);
    // The amount is the label right after its caption in the order of the children. value() gives
    // an empty string past the end, so a missing amount fails the comparison instead of stopping
    // the run. The screen groups thousands, 2,100.00, while the ticket prints 2100.00.
    EXPECT_EQ(shown.value(paid + 1), "L 2,100.00");
    const qsizetype change = shown.indexOf("Cambio");
    ASSERT_GE(change, 0) << shown.join('|').toStdString();
    EXPECT_EQ(shown.value(change + 1), "L 100.00");
    const qsizetype cash = reprinted.indexOf("Efectivo L 2100.00");
    ASSERT_GE(cash, 0) << reprinted.join('\n').toStdString();
    EXPECT_EQ(reprinted.value(cash + 1), "Cambio L 100.00");
}

TEST_F(SaleDetailTest, AnActionChosenAsTheWindowClosesDoesNothing) {
    const Sale sale = sell({line("A", 1, 100)});
    showPage();
    bool asked = false;
    throughDetail(sale, [&](AppModalOverlay* detail) {
        whenDialogOpens([&](AppModalOverlay* prompt) {
            asked = true;
            prompt->reject();
        });
        QTest::mouseClick(buttonWithText(detail, "Anular esta factura"), Qt::LeftButton);
        // The window goes away in the same handler as the click, before an action left for later
        // can run. The fixture's pointer is cleared because the page is destroyed with its window.
        delete page->window();
        page = nullptr;
    });
    // Gives a postponed action time to run; without it the test would pass before anything had a
    // chance to go wrong.
    QTest::qWait(50);
    EXPECT_FALSE(asked);
    EXPECT_FALSE(storedSale(*sale.id).isVoided());
}

namespace {

// Stands in for the desktop's viewer of files.
class FileViewer : public QObject {
    Q_OBJECT
public:
    QList<QUrl> shown;

public Q_SLOTS:
    // Called by name through the meta-object system, so it must stay a slot called "show" to match
    // the string given to setUrlHandler. Q_OBJECT in a .cpp file is also why the .moc file is
    // included at the end.
    void show(const QUrl& file) { shown << file; }
};

}  // namespace

TEST_F(SaleDetailTest, TheInvoiceIsSaidOpenedOnlyWhenAViewerOpenedItElseWhereItWasSaved) {
    SaleOptions options;
    options.caiNumber = "000-001-01-00000079";
    const Sale sale = sell({line("A", 1, 100)}, options);
    showPage();
    const QString path = QDir::toNativeSeparators(
        documents.path() + "/Tavrin/Facturas/Factura_000-001-01-00000079.pdf");

    // The desktop's own way of opening files, as the program uses it.
    FileViewer viewer;
    // An empty launcher drops the fixture's recorder and brings back the default, which goes
    // through QDesktopServices.
    InvoiceService::instance().useLauncher({});
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &viewer, "show");
    whenDialogOpens([](AppModalOverlay* chooser) { pressTile(chooser, 0); });
    page->factura(rowOf(sale));
    // The handler applies to the whole process and points at a local object, so it is removed
    // before the ASSERT below, which could leave the test early.
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    ASSERT_EQ(viewer.shown.size(), 1);
    EXPECT_EQ(QDir::toNativeSeparators(viewer.shown.first().toLocalFile()), path);
    EXPECT_EQ(newestToast(), "Factura guardada y abierta");

    // No viewer took it: the toast says where the file is.
    InvoiceService::instance().useLauncher([](const QString&) { return false; });
    // Each call to factura asks for the paper again, so the chooser needs a new handler.
    whenDialogOpens([](AppModalOverlay* chooser) { pressTile(chooser, 0); });
    page->factura(rowOf(sale));
    EXPECT_EQ(newestToast(), "Factura guardada en " + path);
    // Failing to open the file must not undo the saving of it, and the toast has just told the
    // user to look there.
    EXPECT_TRUE(QFile::exists(path));
}

#include "sale_detail_test.moc"
