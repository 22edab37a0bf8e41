/*
 * Tests the new-transfer page from its product list to the finished dispatch. Quantities typed
 * into the rows feed the totals, "Mandar traslado" checks them and asks, and a confirmed dispatch
 * runs in the background until the page emits closed. The tests therefore wait on closedWith
 * before they read the transfer history and the stock, which come from the database and not from
 * the page. The last fixture repeats the list checks with hundreds of products.
 */
#include "new_transfer_fixture.h"

#include "core/money.h"
#include "data/company/company_registry.h"
#include "data/stock/transfer_repository.h"
#include "db/app_exec.h"
#include "db/row.h"
#include "support/numbered_products.h"
#include "support/ui_helpers.h"
#include "ui/shared/buttons/app_primary_button.h"
#include "ui/shared/buttons/app_row_action.h"
#include "ui/shared/dialogs/app_modal_overlay.h"
#include "ui/shared/inputs/app_combo_box.h"
#include "ui/shared/inputs/app_search_field.h"
#include "ui/shared/inputs/file_chooser.h"
#include "ui/shared/text/app_label.h"
#include "ui/transfers/new_transfer_line_row.h"
#include "ui/transfers/new_transfer_page.h"
#include "ui/transfers/transfer_file_saver.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

namespace {

// Builds the footer's wording from plain numbers, so that a test states only its arithmetic:
// summaryOf(2, 110) stands for two products that cost 110 together.
QString summaryOf(int lines, double total) {
    return QString::number(lines) + QStringLiteral(" artículo(s) · ") + Money::format(total) +
           QStringLiteral(" al costo");
}

// The same two numbers as the card's heading words them, without "al costo".
QString cardCountOf(int lines, double total) {
    return QString::number(lines) + QStringLiteral(" elegido(s) · ") + Money::format(total);
}

// A port on this PC where nobody answers.
int closedPort() {
    // Listening without a port number lets the system pick a free one. Once the server is closed,
    // a connection to that port is refused.
    QTcpServer server;
    server.listen(QHostAddress::LocalHost);
    const int port = server.serverPort();
    server.close();
    return port;
}

}  // namespace

class NewTransferPageTest : public NewTransferTest {
protected:
    void SetUp() override {
        NewTransferTest::SetUp();
        // The last two numbers are stock and unit cost: 10 at 20, 4 at 25, and 0 at 15 for the
        // product that must never be offered.
        addProduct(QStringLiteral("ARR-1"), QStringLiteral("Arroz Progreso 2 lb"), 10, 20);
        addProduct(QStringLiteral("FRI-1"), QStringLiteral("Frijol rojo"), 4, 25);
        addProduct(QStringLiteral("AZU-1"), QStringLiteral("Azúcar morena"), 0, 15);
    }

    QString summaryText() const {
        return host->findChild<AppLabel*>(QStringLiteral("summary"))->fullText();
    }
    QString cardCount() const {
        return host->findChild<AppLabel*>(QStringLiteral("chosenCount"))->fullText();
    }
    // Reads the transfers this company has recorded, newest first; an empty list means that
    // nothing was dispatched.
    QList<TransferRow> history() { return TransferRepository().history(); }
};

TEST_F(NewTransferPageTest, ListsWhatHasStockHere) {
    showNewTransfer({});
    EXPECT_TRUE(newPage->rowOf(QStringLiteral("ARR-1")));
    EXPECT_TRUE(newPage->rowOf(QStringLiteral("FRI-1")));
    // Azúcar exists as a product but has a stock of 0, so it gets no row.
    EXPECT_FALSE(newPage->rowOf(QStringLiteral("AZU-1")));
    const QString texts = visibleTexts(host);
    EXPECT_TRUE(texts.contains(QStringLiteral("Hay 10 Unidad"))) << texts.toStdString();
    EXPECT_TRUE(texts.contains(QStringLiteral("ARR-1  ·  General")));
    EXPECT_EQ(cardCount(), cardCountOf(0, 0));
    EXPECT_EQ(summaryText(), QStringLiteral("Elegí qué mandar"));
}

TEST_F(NewTransferPageTest, AQuantityIsReadAsTypedAndWhatCannotBeSentIsSaidBesideTheLine) {
    // What is typed, the quantity the line takes from it, and the message beside it. A refused
    // text counts as 0, never as part of what was typed.
    const struct {
        QString typed;
        double qty;
        QString refusal;
    } cases[] = {
        // More than there is is not cut down to the stock: the line says so.
        {QStringLiteral("50"), 0, QStringLiteral("Sólo hay 10 Unidad para mandar.")},
        {QStringLiteral("1,5"), 1.5, {}},  // the comma is the decimal point
        {QStringLiteral("2.5"), 2.5, {}},
        {QStringLiteral("abc"), 0,
         QStringLiteral("Escribí la cantidad sólo con números, como 2 o 1.5.")},
        {QStringLiteral("-3"), 0, QStringLiteral("La cantidad no puede ser negativa.")},
        {QString(), 0, {}},
        {QStringLiteral("10"), 10, {}},
    };
    showNewTransfer({});
    // All cases go through the same row of the same page, so each one also shows that the refusal
    // of the case before it is gone.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        typeQuantity(QStringLiteral("ARR-1"), c.typed);
        const NewTransferLineRow* arroz = row(QStringLiteral("ARR-1"));
        EXPECT_DOUBLE_EQ(arroz->line().qty, c.qty);
        // The field keeps the text as typed: "1,5" is read as 1.5 but not rewritten.
        EXPECT_EQ(arroz->quantityField()->text(), c.typed);
        EXPECT_EQ(arroz->isChosen(), c.qty > 0);
        EXPECT_EQ(arroz->refusal().value_or(QString()), c.refusal);
        EXPECT_EQ(arroz->refusalLabel()->isVisible(), !c.refusal.isEmpty());
        // A refused line can be removed too, although it is not chosen: "50" gives quantity 0 and
        // still shows the button, an empty field does not.
        EXPECT_EQ(arroz->removeButton()->isVisible(), c.qty > 0 || !c.refusal.isEmpty());
        const int lines = c.qty > 0 ? 1 : 0;
        // ARR-1 costs 20, so "1,5" makes 1 line of 30, while "50" makes 0 lines of 0.
        EXPECT_EQ(cardCount(), cardCountOf(lines, c.qty * 20));
        EXPECT_EQ(summaryText(), lines ? summaryOf(1, c.qty * 20)
                                       : QStringLiteral("Elegí qué mandar"));
    }
}

TEST_F(NewTransferPageTest, ALineThatCannotBeSentStopsTheWholeShipment) {
    registerBranch();
    showNewTransfer(TransferRepository::destinations());
    // 500 against a stock of 10 is refused, while the other line is good; the good one must not
    // leave alone.
    typeQuantity(QStringLiteral("ARR-1"), QStringLiteral("500"));
    typeQuantity(QStringLiteral("FRI-1"), QStringLiteral("1"));
    EXPECT_TRUE(pressSend().isEmpty()) << "no question while a line is refused";
    // Only the end of the toast is compared: it must carry the same reason that stands beside the
    // line.
    EXPECT_TRUE(newestToast().endsWith(QStringLiteral("Sólo hay 10 Unidad para mandar.")))
        << newestToast().toStdString();
    // The page leads the user to the field that has to be corrected, with its text untouched.
    EXPECT_TRUE(row(QStringLiteral("ARR-1"))->quantityField()->hasFocus());
    EXPECT_EQ(row(QStringLiteral("ARR-1"))->quantityField()->text(), QStringLiteral("500"));
    EXPECT_TRUE(history().isEmpty());
    EXPECT_DOUBLE_EQ(stockOf(QStringLiteral("ARR-1")), 10);
}

TEST_F(NewTransferPageTest, TotalsAddEveryChosenLineAtCost) {
    showNewTransfer({});
    typeQuantity(QStringLiteral("ARR-1"), QStringLiteral("3"));
    typeQuantity(QStringLiteral("FRI-1"), QStringLiteral("2"));
    // 3 × 20 + 2 × 25 = 60 + 50 = 110.
    EXPECT_EQ(summaryText(), summaryOf(2, 3 * 20 + 2 * 25));
    EXPECT_DOUBLE_EQ(newPage->total(), 110);

    // Removing empties the quantity and keeps the row listed, so only the 50 of FRI-1 remains.
    QTest::mouseClick(row(QStringLiteral("ARR-1"))->removeButton(), Qt::LeftButton);
    EXPECT_TRUE(row(QStringLiteral("ARR-1"))->quantityField()->text().isEmpty());
    EXPECT_FALSE(row(QStringLiteral("ARR-1"))->removeButton()->isVisible());
    EXPECT_EQ(summaryText(), summaryOf(1, 50));
}

TEST_F(NewTransferPageTest, ASearchThatLeavesAChosenProductOutDropsIt) {
    showNewTransfer({});
    typeQuantity(QStringLiteral("ARR-1"), QStringLiteral("3"));
    typeQuantity(QStringLiteral("FRI-1"), QStringLiteral("2"));

    // "frijol" leaves Arroz out of the list, and its 3 units leave the shipment with it. What is
    // sent is always on view: 2 × 25 = 50 remains.
    search(QStringLiteral("frijol"));
    EXPECT_FALSE(newPage->rowOf(QStringLiteral("ARR-1")));
    // What is still listed keeps its choice and its text.
    EXPECT_EQ(row(QStringLiteral("FRI-1"))->quantityField()->text(), QStringLiteral("2"));
    EXPECT_EQ(summaryText(), summaryOf(1, 50));
    EXPECT_EQ(newPage->chosen().size(), 1);

    // Listed again, the dropped product shows no old text while nothing is chosen.
    search(QString());
    // The row is back but its quantity is not; an old "3" here would promise a line that the
    // totals do not count.
    EXPECT_TRUE(row(QStringLiteral("ARR-1"))->quantityField()->text().isEmpty());
    EXPECT_FALSE(row(QStringLiteral("ARR-1"))->isChosen());
    EXPECT_EQ(summaryText(), summaryOf(1, 50));
}

TEST_F(NewTransferPageTest, ASearchWithNothingInStockShowsTheEmptyState) {
    showNewTransfer({});
    // The search matches Azúcar morena by name, but its stock is 0, so the list is still empty.
    search(QStringLiteral("azúcar"));
    const QString texts = visibleTexts(host);
    EXPECT_TRUE(texts.contains(QStringLiteral("No hay existencias para mandar")));
    EXPECT_TRUE(
        texts.contains(QStringLiteral("Sólo se puede trasladar lo que tiene stock en esta sucursal.")));
}

TEST_F(NewTransferPageTest, WithNoOtherCompanyTheBranchIsTypedByName) {
    showNewTransfer({});
    // The free-text entry is there even when no company is registered, so it is the one selected
    // and its field shows.
    EXPECT_EQ(destinationEntries(), QStringList{QStringLiteral("Otra sucursal (otra ciudad)...")});
    EXPECT_TRUE(newPage->branchField()->isVisible());

    // Both the products and the branch are missing; the products are asked for first.
    pressSend();
    EXPECT_EQ(newestToast(), QStringLiteral("Elegí al menos un producto"));
    typeQuantity(QStringLiteral("ARR-1"), QStringLiteral("3"));
    // Blanks alone do not count as a branch name.
    type(newPage->branchField(), QStringLiteral("   "));
    pressSend();
    EXPECT_EQ(newestToast(), QStringLiteral("Decí a qué sucursal va"));
    EXPECT_TRUE(history().isEmpty());
    // A refused press leaves the page open, so closedWith has no value at all, which differs from
    // false.
    EXPECT_FALSE(closedWith);
}

TEST_F(NewTransferPageTest, RegisteredCompaniesComeFirstAndHideTheBranchName) {
    const Company norte = registerBranch();
    showNewTransfer(TransferRepository::destinations());
    EXPECT_EQ(destinationEntries(),
              (QStringList{kBranch + QStringLiteral("  ·  En esta computadora"),
                           QStringLiteral("Otra sucursal (otra ciudad)...")}));
    // The first registered company is selected from the start, so there is no need to type a
    // branch.
    EXPECT_EQ(newPage->destinationName(), norte.name);
    EXPECT_FALSE(newPage->branchField()->isVisible());

    chooseDestination(QStringLiteral("Otra sucursal (otra ciudad)..."));
    EXPECT_TRUE(newPage->branchField()->isVisible());
    // The spaces around the typed name are trimmed.
    type(newPage->branchField(), QStringLiteral(" Sucursal La Ceiba "));
    EXPECT_EQ(newPage->destinationName(), QStringLiteral("Sucursal La Ceiba"));
    // The typed name may still be in its field, but the registered entry decides once it is chosen
    // again.
    chooseDestination(kBranch + QStringLiteral("  ·  En esta computadora"));
    EXPECT_EQ(newPage->destinationName(), kBranch);
}

TEST_F(NewTransferPageTest, ADeclinedQuestionSendsNothing) {
    registerBranch();
    showNewTransfer(TransferRepository::destinations());
    typeQuantity(QStringLiteral("ARR-1"), QStringLiteral("3"));
    typeQuantity(QStringLiteral("FRI-1"), QStringLiteral("1"));
    // The dialog is closed without confirming. Its text counts products, not units: 3 + 1 units
    // are "2 artículo(s)".
    const QString question = pressSend(false);
    EXPECT_TRUE(question.contains(QStringLiteral("Se van a despachar 2 artículo(s) a \"") +
                                  kBranch + QStringLiteral("\".")))
        << question.toStdString();
    EXPECT_TRUE(question.contains(QStringLiteral(
        "La mercadería SALE de esta sucursal y queda en camino. No entra en la otra hasta que "
        "allá cuenten y confirmen qué llegó.")));
    // The goods may leave only after a yes, so there is no record, the stock is still 10 and the
    // page is open.
    EXPECT_TRUE(history().isEmpty());
    EXPECT_DOUBLE_EQ(stockOf(QStringLiteral("ARR-1")), 10);
    EXPECT_FALSE(closedWith);
}

TEST_F(NewTransferPageTest, ADispatchToACompanyHereLeavesTheShipmentThere) {
    const Company norte = registerBranch();
    showNewTransfer(TransferRepository::destinations());
    // The whole stock is sent, a quantity equal to the limit, so 0 must remain.
    typeQuantity(QStringLiteral("ARR-1"), QStringLiteral("10"));
    type(newPage->noteField(), QStringLiteral("  Pedido del sábado "));
    pressSend();

    // The answer comes back through the event loop: until then it runs, and
    // another press does nothing.
    EXPECT_TRUE(newPage->sending());
    EXPECT_EQ(newPage->sendButton()->text(), QStringLiteral("Mandando..."));
    EXPECT_FALSE(newPage->sendButton()->isEnabled());
    EXPECT_FALSE(newPage->backButton()->isEnabled());
    EXPECT_TRUE(pressSend().isEmpty()) << "no second question";
    // closedWith is filled when the dispatch has finished; history and stock can be read only
    // after that.
    ASSERT_TRUE(waitUntil([this] { return closedWith.has_value(); }));
    EXPECT_TRUE(*closedWith);
    const QList<TransferRow> sent = history();
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent.first().otherCompany, kBranch);
    // The note was typed with blanks at both ends and is stored without them.
    EXPECT_EQ(sent.first().note, QStringLiteral("Pedido del sábado"));
    EXPECT_EQ(newestToast(), QStringLiteral("Traslado ") + sent.first().reference +
                                 QStringLiteral(" despachado. En \"") + kBranch +
                                 QStringLiteral("\" ya les aparece para recibir."));
    EXPECT_DOUBLE_EQ(stockOf(QStringLiteral("ARR-1")), 0);

    // The other company's own database must hold the mirror of the transfer under the same
    // reference: incoming, still in transit, and naming this company as the sender.
    const Rows there = openBranch(norte)->rawQuery(
        QStringLiteral("SELECT direction, status, other_company FROM transfers WHERE reference = ?"),
        {sent.first().reference});
    ASSERT_EQ(there.size(), 1);
    EXPECT_EQ(there.first().toText(QStringLiteral("direction")), TransferRow::kIn);
    EXPECT_EQ(there.first().toText(QStringLiteral("status")), TransferRow::kSent);
    EXPECT_EQ(there.first().toText(QStringLiteral("other_company")), kHere);
}

TEST_F(NewTransferPageTest, ACompanyThatCannotBeReachedStillGetsTheTransferRecorded) {
    // The destination is a company on the network whose port is closed, so the shipment cannot be
    // left there.
    const Company lejana = CompanyRegistry::createRemote(
        QStringLiteral("127.0.0.1"), QStringLiteral("Sucursal Lejana"), closedPort(),
        QStringLiteral("clave"));
    showNewTransfer({lejana});
    typeQuantity(QStringLiteral("FRI-1"), QStringLiteral("2"));
    pressSend();
    ASSERT_TRUE(waitUntil([this] { return closedWith.has_value(); }));
    // The dispatch still counts as made: failing to reach the other side does not undo it, and the
    // page closes with true.
    EXPECT_TRUE(*closedWith);
    const QList<TransferRow> sent = history();
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent.first().status, TransferRow::kSent);
    // The toast says that the transfer exists but was not delivered, and points to the history,
    // where the file can be sent by hand.
    EXPECT_EQ(newestToast(), QStringLiteral("Se despachó ") + sent.first().reference +
                                 QStringLiteral(", pero no se pudo dejar en la otra sucursal. "
                                                "Mandales el archivo desde el historial."));
    // The 2 units have left the stock of 4.
    EXPECT_DOUBLE_EQ(stockOf(QStringLiteral("FRI-1")), 2);
}

TEST_F(NewTransferPageTest, ATypedBranchGetsTheShipmentAsAFile) {
    QTemporaryDir folder;
    // The three ways the save dialog can end. "unwritable" points into a folder that was never
    // created, so opening the file fails.
    const struct {
        const char* name;
        QString answer;  // where the save dialog says to write; empty: cancelled
        bool written;
        bool warned;
    } cases[] = {
        {"saved", folder.filePath(QStringLiteral("envio.tavrinenvio")), true, false},
        {"cancelled", QString(), false, false},
        {"unwritable", folder.filePath(QStringLiteral("no/existe/envio.tavrinenvio")), false,
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QString asked;
        // Stands in for the save dialog: it keeps the title it was given and returns this case's
        // path.
        FileChooser::answerForTesting([&](const QString& title) {
            asked = title;
            return c.answer;
        });
        QStringList revealed;
        // Collects the paths to be revealed instead of opening a file manager during the test.
        TransferFileSaver::setRevealer([&](const QString& path) { revealed << path; });
        // The pass before left true here; without the reset the wait below would end at once,
        // before this dispatch is done.
        closedWith.reset();
        showNewTransfer({});
        typeQuantity(QStringLiteral("ARR-1"), QStringLiteral("1"));
        type(newPage->branchField(), QStringLiteral("Sucursal La Ceiba"));
        pressSend();
        ASSERT_TRUE(waitUntil([this] { return closedWith.has_value(); }));
        EXPECT_TRUE(*closedWith);
        // The newest transfer comes first, so this is the one of this pass and not an earlier
        // case's.
        const TransferRow sent = history().first();
        EXPECT_EQ(sent.otherCompany, QStringLiteral("Sucursal La Ceiba"));
        EXPECT_EQ(sent.status, TransferRow::kSent);
        EXPECT_EQ(asked, QStringLiteral("Mandar el traslado ") + sent.reference);
        EXPECT_EQ(QFile::exists(c.answer), c.written);
        // The file has to carry the transfer's reference, and it is shown to the user just once.
        if (c.written) {
            QFile file(c.answer);
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            EXPECT_TRUE(QString::fromUtf8(file.readAll()).contains(sent.reference));
            EXPECT_EQ(revealed, QStringList{c.answer});
        }
        if (c.warned) {
            EXPECT_EQ(newestToast(), QStringLiteral("Se despachó ") + sent.reference +
                                         QStringLiteral(", pero no se pudo guardar el archivo. "
                                                        "Mandalo desde el historial."));
        }
        // The revealer refers to a list that ends with this pass, so it is taken out before that
        // list goes.
        TransferFileSaver::setRevealer({});
        // The next pass builds its own page; this window is deleted and host cleared so that only
        // one is ever in play.
        delete host;
        host = nullptr;
        closeAllWindows();
    }
    // One transfer for each case: cancelling the save, or failing to write, never takes the
    // dispatch back.
    EXPECT_EQ(history().size(), 3);
}

TEST_F(NewTransferPageTest, ARefusedDispatchKeepsThePageWithItsChoices) {
    registerBranch();
    showNewTransfer(TransferRepository::destinations());
    typeQuantity(QStringLiteral("ARR-1"), QStringLiteral("6"));
    // The company file refuses the write, as a full disk would.
    company.db().execute(QStringLiteral("CREATE TRIGGER refuse_transfers BEFORE INSERT ON "
                                        "transfers BEGIN SELECT RAISE(ABORT, 'disk full'); END"));
    // This answers only the question about sending. The handler for the error dialog is registered
    // after it, or it would take the question instead.
    pressSend();
    // The refusal comes back from the worker once the question is answered.
    QString title;
    QString said;
    // The dialog's first line of text is its title; what follows is the reason.
    whenDialogOpens([&](AppModalOverlay* overlay) {
        said = visibleTexts(overlay);
        title = said.split(QLatin1Char('\n')).value(0);
        overlay->close();
    });
    ASSERT_TRUE(waitUntil([&] { return !title.isEmpty(); }));
    EXPECT_EQ(title, QStringLiteral("No se pudo despachar"));
    EXPECT_GT(said.size(), title.size()) << "the dialog says why";
    // Waits for the dispatch to be over, since the send button is checked below and is disabled
    // while one runs.
    EXPECT_TRUE(settleNew());
    // The page stays open with its button and the typed 6 restored, so the user can try again;
    // neither history nor stock has moved.
    EXPECT_FALSE(closedWith);
    EXPECT_TRUE(history().isEmpty());
    EXPECT_TRUE(newPage->sendButton()->isEnabled());
    EXPECT_EQ(newPage->sendButton()->text(), QStringLiteral("Mandar traslado"));
    EXPECT_EQ(row(QStringLiteral("ARR-1"))->quantityField()->text(), QStringLiteral("6"));
    EXPECT_DOUBLE_EQ(stockOf(QStringLiteral("ARR-1")), 10);
}

TEST_F(NewTransferPageTest, BackClosesWithoutADispatch) {
    showNewTransfer({});
    QTest::mouseClick(newPage->backButton(), Qt::LeftButton);
    ASSERT_TRUE(closedWith);
    // Going back also reports through closed, with false: the page did close, but nothing was
    // sent.
    EXPECT_FALSE(*closedWith);
}

// Adds 400 products to the three above, more than one list holds, to test the page with its rows
// at the limit.
class NewTransferLongListTest : public NewTransferPageTest {
protected:
    void SetUp() override {
        NewTransferPageTest::SetUp();
        // 5 is the stock of each one and 0 its cost, so choosing them adds lines but no money.
        addNumberedProducts(company.db(), 400, 5, 0);
    }

    // Whether the page shows a row for each of `lines` and for nothing else.
    ::testing::AssertionResult showsExactly(const QList<TransferLine>& lines) const {
        for (const TransferLine& line : lines)
            if (!newPage->rowOf(line.code))
                return ::testing::AssertionFailure() << "no row " << line.code.toStdString();
        const auto shown = newPage->findChildren<NewTransferLineRow*>();
        const auto visible = std::count_if(shown.begin(), shown.end(), [](const QWidget* row) {
            return row->isVisible();
        });
        if (visible != lines.size())
            return ::testing::AssertionFailure() << visible << " rows shown for " << lines.size();
        return ::testing::AssertionSuccess();
    }
};

TEST_F(NewTransferLongListTest, AFullListShowsEveryProductAndKeepsWhatWasChosen) {
    showNewTransfer({});
    // The list stops at 300, however many products have stock.
    const QList<TransferLine> everything = TransferRepository().available(QString());
    ASSERT_EQ(everything.size(), TransferRepository::kAvailableLimit);
    EXPECT_TRUE(showsExactly(everything));
    // The last product is the hardest to reach: it has a row only if the list was built to its
    // end.
    const QString last = everything.last().code;
    ASSERT_TRUE(newPage->rowOf(last));
    typeQuantity(last, QStringLiteral("3"));
    // One line and a total of 0, because 3 units at no cost add nothing.
    EXPECT_EQ(summaryText(), summaryOf(1, 0));

    // Searching by its own code keeps the product listed, so its 3 stays.
    search(last);
    EXPECT_EQ(row(last)->quantityField()->text(), QStringLiteral("3"));
    // Nothing matches "zz", so the choice is dropped, and it stays dropped when the full list
    // returns below.
    search(QStringLiteral("zz"));
    EXPECT_TRUE(newPage->chosen().isEmpty());
    search(QString());
    EXPECT_TRUE(showsExactly(everything));
    EXPECT_TRUE(row(last)->quantityField()->text().isEmpty());
}

TEST_F(NewTransferLongListTest, ASearchTypedBeforeTheFirstListArrivesIsTheOneShown) {
    // The page is built by hand because showNewTransfer waits for the first list, and this search
    // must be typed before that list arrives.
    newPage = new NewTransferPage({});
    host = showHost(newPage, 1366, 768);
    type(newPage->searchField(), QStringLiteral("NP-1"));
    EXPECT_TRUE(waitUntil([this] { return !newPage->loading(); }));
    EXPECT_TRUE(settleNew());
    // The expected rows come from the same query the repository answers, so the test does not
    // depend on how many codes match.
    const QList<TransferLine> matches = TransferRepository().available(QStringLiteral("NP-1"));
    // Makes sure that the search matches a long list; a handful of rows would prove little.
    ASSERT_GT(matches.size(), 100);
    EXPECT_TRUE(showsExactly(matches));
    // ARR-1 has stock but does not match, so a row for it would mean that the unfiltered list had
    // replaced the search.
    EXPECT_FALSE(newPage->rowOf(QStringLiteral("ARR-1")));
}
