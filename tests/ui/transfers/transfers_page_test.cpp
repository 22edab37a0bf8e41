/*
 * Drives the transfers page the way a user does, by tapping rows and pressing buttons by their
 * text, and compares what it shows with what the repository holds. Transfers are made first, then
 * the page is shown, because it reads them in the background and shows a later change only after
 * another load. Dialogs also open later through the event loop, so a test registers a callback for
 * the next dialog before the press that opens it, copies what it needs into locals, closes the
 * dialog and then waits. Tests that show several pages delete the host between them.
 */
#include "transfers_fixture.h"

#include "core/money.h"
#include "core/whatsapp.h"
#include "core/whatsapp_messages.h"
#include "data/company/database_task.h"
#include "data/settings/business_repository.h"
#include "data/stock/transfer_repository.h"
#include "support/ui_helpers.h"
#include "support/wait_until.h"
#include "ui/shared/dialogs/app_modal_overlay.h"
#include "ui/shared/layout/app_empty_state.h"
#include "ui/transfers/new_transfer_page.h"
#include "ui/transfers/transfer_cancel_dialog.h"
#include "ui/transfers/transfer_detail_dialog.h"
#include "ui/transfers/transfer_phone_dialog.h"
#include "ui/transfers/transfer_pills.h"
#include "ui/transfers/transfer_tiles.h"
#include "ui/transfers/transfers_page.h"

#include <QApplication>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QThreadPool>
#include <QTimer>

namespace {

class TransfersPageTest : public TransfersTest {
protected:
    void SetUp() override {
        TransfersTest::SetUp();
        // The costs are chosen to give different totals: 10, 20 and 2.5 a unit let a caption's
        // amount tell which transfers were added up.
        addProduct(QStringLiteral("A1"), QStringLiteral("Arroz"), 100, 10);
        addProduct(QStringLiteral("F1"), QStringLiteral("Frijol"), 50, 20);
        addProduct(QStringLiteral("C1"), QStringLiteral("Café"), 30, 2.5);
    }
    void TearDown() override {
        // A test may install an opener that refers to its own locals. Those are gone once the test
        // body ends, so the opener is removed before the rest of the clean-up runs.
        WhatsApp::setOpener({});
        TransfersTest::TearDown();
    }

    // Runs `act` on the next dialog opened over `below`.
    static void thenOver(QWidget* below, std::function<void(AppModalOverlay*)> act) {
        whenDialogOpens(std::move(act), below);
    }

    // The acknowledgement message the page makes for a received transfer.
    QString whatsAppMessageOf(const TransferRow& transfer) {
        const TransferRepository transfers;
        QList<WhatsAppMessages::LineaTraslado> lines;
        for (const TransferLine& line : transfers.itemsOf(transfer.id))
            lines.append({line.name, line.qty, line.receivedQty, line.damagedQty});
        return WhatsAppMessages::acuseTraslado(transfers.exportReceipt(transfer.id, true), lines,
                                               BusinessRepository().get().name, transfer.reference);
    }

    // Lengthens the business name until the transfer's message is `length` long.
    void makeMessageLong(const TransferRow& transfer, int length) {
        Business business = BusinessRepository().get();
        const int missing = length - static_cast<int>(whatsAppMessageOf(transfer).length());
        ASSERT_GE(missing, 0);
        business.name += QString(missing, u'x');
        BusinessRepository().update(business);
        ASSERT_EQ(whatsAppMessageOf(transfer).length(), length);
    }
};

}  // namespace

TEST_F(TransfersPageTest, WithNothingTransferredTheCardShowsTheEmptyStateAndTheTilesNothing) {
    showPage();
    const QList<AppEmptyState*> empty = page->historyCard()->findChildren<AppEmptyState*>();
    ASSERT_EQ(empty.size(), 1);
    EXPECT_TRUE(empty.first()->isVisible());
    EXPECT_FALSE(page->list()->isVisible());
    EXPECT_TRUE(visibleTexts(page->historyCard()).contains("Todavía no has trasladado nada"));

    const QList<TransferFigure>& figures = page->tiles()->figures();
    ASSERT_EQ(figures.size(), 3);
    for (const TransferFigure& figure : figures)
        EXPECT_EQ(figure.count, 0) << figure.label.toStdString();
    // The figures are read by position: 0 is what is on the road, 1 what was sent and 2 what was
    // received.
    EXPECT_EQ(figures.at(0).caption, "Nada viajando");
    EXPECT_EQ(figures.at(0).ink.role, AppColorRole::muted);
    EXPECT_EQ(figures.at(1).caption, "Nada ha salido");
    EXPECT_EQ(figures.at(2).caption, "Nada ha entrado");
    const QString tiles = visibleTexts(page->tiles());
    for (const char* shown : {"En camino", "Enviados", "Recibidos", "Nada viajando"})
        EXPECT_TRUE(tiles.contains(QString::fromUtf8(shown))) << shown;
}

TEST_F(TransfersPageTest, EachTileCountsOnlyTheTransfersOfItsStateAndDirection) {
    // Must be counted by none of the tiles: the goods came back, so they are neither on the road
    // nor sent.
    cancelledOut({{"A1", 2}}, QStringLiteral("No salió el camión"));
    receivedOut({{"F1", 3}});                          // 60 at cost
    // Still to be counted here, so its 4 × 2.5 = 10 belong to the goods on the road and not to the
    // received ones.
    sentIn(QStringLiteral("NOR-00001"), {{"C1", 4}});  // 10 at cost
    showPage();

    const QList<TransferFigure>& figures = page->tiles()->figures();
    ASSERT_EQ(figures.size(), 3);
    EXPECT_EQ(figures.at(0).count, 1);
    EXPECT_EQ(figures.at(0).caption, Money::format(10) + " fuera de las dos tiendas");
    EXPECT_EQ(figures.at(0).ink.role, AppColorRole::warning);
    EXPECT_EQ(figures.at(1).count, 1);
    // A transfer sent from here counts under "Enviados" once it has arrived there too: 3 × 20 =
    // 60. The cancelled one would have added 20.
    EXPECT_EQ(figures.at(1).caption, "Por " + Money::format(60));
    EXPECT_EQ(figures.at(2).count, 0);
    EXPECT_EQ(figures.at(2).caption, "Nada ha entrado");

    receivedIn(QStringLiteral("NOR-00002"), {{"C1", 2}});
    // The page does not notice a transfer made behind its back. The load runs in the background,
    // so the figures are read only after settling: the 2 × 2.5 = 5 just confirmed, while NOR-00001
    // stays out.
    page->load();
    ASSERT_TRUE(settle());
    EXPECT_EQ(page->tiles()->figures().at(2).count, 1);
    EXPECT_EQ(page->tiles()->figures().at(2).caption, "Por " + Money::format(5));
}

TEST_F(TransfersPageTest, TheTilesStandThreeTwoOrOneInARowByWidth) {
    const struct {
        int width;
        int perRow;
    } cases[] = {{1366, 3}, {800, 2}, {480, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width);
        showPage(c.width, 768);
        EXPECT_EQ(page->tiles()->perRow(), c.perRow);
        // The host goes with each case, so the next width is laid out from scratch and not by
        // resizing.
        delete host;
        host = nullptr;
    }
}

TEST_F(TransfersPageTest, DaysOnTheRoadShowInThePillAndTurnItAndTheNoticeRedFromFour) {
    // Day 3 and day 4 stand on either side of the change from warning to danger. On day 0 the pill
    // and the notice leave out the number of days.
    const struct {
        int days;
        const char* pill;
        AppColorRole role;
        const char* notice;
    } cases[] = {
        {0, "En camino", AppColorRole::warning, "Va en camino. Esta mercadería"},
        {3, "En camino (3d)", AppColorRole::warning, "Va en camino hace 3 día(s). Esta"},
        {4, "En camino (4d)", AppColorRole::danger, "Va en camino hace 4 día(s). Esta"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.days);
        const TransferRow sent = sentOut({{"A1", 1}}, c.days);
        showPage();
        EXPECT_EQ(cellText(sent.reference, "Estado"), c.pill);
        // Transfers of earlier cases stay in the company, so the first row must be the one just
        // made, even though its dispatch day is older than theirs. Ordered by that day, the 4-day
        // case would find the transfer of day 0 here and see a warning colour.
        EXPECT_EQ(TransferPills::status(page->transfers().first()).ink.role, c.role);
        // Copied out of the dialog, which is closed before the checks run.
        std::optional<TransferNotice> notice;
        ASSERT_TRUE(inDetail(sent.reference, [&](TransferDetailDialog* detail) {
            notice = detail->notice();
            detail->close();
        }));
        ASSERT_TRUE(notice);
        EXPECT_EQ(notice->role, c.role);
        EXPECT_TRUE(notice->text.startsWith(QString::fromUtf8(c.notice)))
            << notice->text.toStdString();
        // One A1 at a cost of 10 is what is on the road in each case.
        EXPECT_TRUE(notice->text.endsWith(Money::format(10) + " fuera de las dos tiendas."));
        delete host;
        host = nullptr;
    }
}

TEST_F(TransfersPageTest, AStatusThePageDoesNotKnowReadsRecibidoAndShowsAsStoredInTheDetail) {
    const TransferRow sent = sentOut({{"A1", 1}});
    // Written past the repository's own operations, before the page reads it. The history falls
    // back to "Recibido", the detail shows the stored word, and no action is offered for a state
    // whose rules are not known.
    setStatus(sent.id, QStringLiteral("extraviado"));
    showPage();
    EXPECT_EQ(cellText(sent.reference, "Estado"), "Recibido");
    EXPECT_EQ(cellText(sent.reference, "Movimiento"), "Enviado");
    QString subtitle;
    QStringList buttons;
    ASSERT_TRUE(inDetail(sent.reference, [&](TransferDetailDialog* detail) {
        subtitle = visibleTexts(detail);
        buttons = buttonTexts(detail);
        detail->close();
    }));
    // The date is kNow, as the transfer was dispatched zero days before it. `subtitle` holds all
    // the visible text of the dialog, hence the search within it.
    EXPECT_TRUE(subtitle.contains("A Sucursal Norte · 18/12/2026 10:30 · extraviado"))
        << subtitle.toStdString();
    EXPECT_TRUE(buttons.isEmpty());
}

TEST_F(TransfersPageTest, TheDetailOffersTheActionsOfItsDirectionAndState) {
    const TransferRow sentAway = sentOut({{"A1", 1}});
    // Everything sent has arrived, so there is no difference to report and the detail has no
    // notice.
    const TransferRow arrivedThere = receivedOut({{"A1", 1}});
    const TransferRow takenBack = cancelledOut({{"A1", 1}}, QStringLiteral("Se dañó el camión"));
    const TransferRow coming = sentIn(QStringLiteral("NOR-00001"), {{"F1", 2}}, 1);
    const TransferRow arrivedHere = receivedIn(QStringLiteral("NOR-00002"), {{"F1", 2}});
    showPage();
    // The buttons are compared as a whole list, so an extra one or a changed order fails too.
    // Subtitle and notice are matched only in part, and a null notice means that none may be
    // shown.
    const struct {
        TransferRow transfer;
        QStringList buttons;
        const char* subtitle;
        const char* notice;
    } cases[] = {
        {sentAway,
         {"Mandar el archivo a la otra sucursal", "No llegó: devolver la mercadería"},
         "A Sucursal Norte",
         "Va en camino."},
        {arrivedThere, {}, "A Sucursal Norte", nullptr},
        {takenBack,
         {},
         "A Sucursal Norte",
         "Cancelado: Se dañó el camión. La mercadería volvió a esta sucursal."},
        {coming,
         {"Contar y confirmar lo que llegó"},
         "De Sucursal Norte",
         "Todavía no entró al inventario. Contá la mercadería y confirmá qué llegó de verdad."},
        {arrivedHere,
         {"Avisarles por WhatsApp qué llegó", "Mandarles el acuse como archivo"},
         "De Sucursal Norte",
         nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.transfer.reference.toStdString() + " " + c.transfer.status.toStdString());
        QStringList buttons;
        QString texts;
        std::optional<TransferNotice> notice;
        ASSERT_TRUE(inDetail(c.transfer.reference, [&](TransferDetailDialog* detail) {
            buttons = buttonTexts(detail);
            texts = visibleTexts(detail);
            notice = detail->notice();
            detail->close();
        }));
        EXPECT_EQ(buttons, c.buttons);
        EXPECT_TRUE(texts.contains(QString::fromUtf8(c.subtitle))) << texts.toStdString();
        EXPECT_EQ(notice.has_value(), c.notice != nullptr);
        // A failed EXPECT does not stop the test, so both sides are checked again before they are
        // read.
        if (notice && c.notice) {
            EXPECT_TRUE(notice->text.startsWith(QString::fromUtf8(c.notice)))
                << notice->text.toStdString();
        }
    }
}

TEST_F(TransfersPageTest, AReceivedTransferWithDifferencesShowsWhatWasMissingAndBroken) {
    // A1 lacks 1 of 3, C1 arrived in full with 0.5 broken, and F1 arrived whole. That makes 2
    // lines with a difference out of 3, and 3 + 2.5 + 1 = 6.50 units sent.
    const TransferRow received = receivedOut({{"A1", 3, 2}, {"C1", 2.5, 2.5, 0.5}, {"F1", 1}});
    showPage();
    QString texts;
    std::optional<TransferNotice> notice;
    ASSERT_TRUE(inDetail(received.reference, [&](TransferDetailDialog* detail) {
        texts = visibleTexts(detail);
        notice = detail->notice();
        detail->close();
    }));
    ASSERT_TRUE(notice);
    EXPECT_EQ(notice->role, AppColorRole::danger);
    EXPECT_EQ(notice->text,
              "Llegó con diferencia en 2 artículo(s). Salió lo de la izquierda y "
              "llegó lo de la derecha.");
    // Split into single labels so that "3" and "2" have to stand alone. Searched in the whole
    // text, "2" would also be found within "2.50".
    const QStringList shown = texts.split('\n');
    for (const char* expected : {"faltó 1", "0.50 quebrado", "2.50", "3", "2"})
        EXPECT_TRUE(shown.contains(QString::fromUtf8(expected))) << expected;
    EXPECT_FALSE(texts.contains("faltó 0")) << "a line that arrived whole has no shortfall";
    EXPECT_TRUE(texts.contains("3 artículos · 6.50 unidades"));
}

TEST_F(TransfersPageTest, AWhatsAppMessageOf1800GoesOnToThePhoneAndOneOf1801IsTooLong) {
    QStringList lines;
    for (int i = 0; i < 12; ++i) {
        addProduct(QStringLiteral("P%1").arg(i), QStringLiteral("Producto de prueba %1").arg(i),
                   10);
        lines << QStringLiteral("P%1").arg(i);
    }
    QList<SeedLine> seeds;
    // Each line says 2 were sent and 1 arrived. With all twelve lines the message must still be no
    // longer than 1800, because makeMessageLong cannot shorten it.
    for (const QString& code : lines)
        seeds << SeedLine{code, 2, 1};
    const TransferRow received = receivedIn(QStringLiteral("NOR-00001"), seeds);
    const struct {
        int length;
        bool phoneAsked;
    } cases[] = {{1800, true}, {1801, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.length);
        // The second case starts from the message left by the first, so it adds a single letter to
        // go from 1800 to 1801. Done before the page is shown, so the page works with the new
        // name.
        makeMessageLong(received, c.length);
        showPage();
        QString phoneTitle, info;
        bool detailOpenAfterPhone = false;
        ASSERT_TRUE(inDetail(received.reference, [&](TransferDetailDialog* detail) {
            thenOver(detail, [&, detail](AppModalOverlay* next) {
                // Either dialog may come next, depending on the length, so the type decides which
                // text is filled. The one left empty shows which way the page went.
                if (qobject_cast<TransferPhoneDialog*>(next)) {
                    phoneTitle = visibleTexts(next);
                    next->close();
                    // Looks at the detail one turn of the event loop later, after the phone
                    // dialog's closing has been dealt with. With `detail` as its context, the call
                    // is dropped if the detail has been destroyed by then.
                    QTimer::singleShot(0, detail, [&, detail] {
                        detailOpenAfterPhone = detail->isVisible();
                        detail->close();
                    });
                } else {
                    info = visibleTexts(next);
                    next->close();
                }
            });
            press(detail, "Avisarles por WhatsApp qué llegó");
        }));
        // The dialog may open after inDetail has returned, and the callbacks write into these
        // locals, so the test waits for one of the texts before going on.
        ASSERT_TRUE(waitUntil([&] { return !phoneTitle.isEmpty() || !info.isEmpty(); }));
        ASSERT_TRUE(settle());
        if (c.phoneAsked) {
            EXPECT_TRUE(phoneTitle.contains("Número de Sucursal Norte"));
            EXPECT_TRUE(detailOpenAfterPhone) << "cancelling the phone keeps the detail";
            EXPECT_TRUE(info.isEmpty());
        } else {
            EXPECT_TRUE(phoneTitle.isEmpty());
            EXPECT_TRUE(info.contains("Muy largo para WhatsApp"));
            EXPECT_TRUE(info.contains("Mandales el acuse como archivo"));
        }
        delete host;
        host = nullptr;
    }
}

TEST_F(TransfersPageTest, ThePhoneIsKeptForTheBranchEvenWhenWhatsAppDoesNotOpen) {
    const TransferRow received = receivedIn(QStringLiteral("NOR-00001"), {{"A1", 2, 1}});
    QList<QUrl> links;
    bool opens = false;
    // Stands in for opening the real WhatsApp. It reads `opens` by reference, so setting it to
    // true further down changes the answer without installing it again.
    WhatsApp::setOpener([&](const QUrl& link) {
        links << link;
        return opens;
    });
    showPage();

    // First a number WhatsApp cannot use: the dialog stays; then a good one.
    QString subtitle, info;
    bool stayedOpen = false;
    ASSERT_TRUE(inDetail(received.reference, [&](TransferDetailDialog* detail) {
        thenOver(detail, [&, detail](AppModalOverlay* phone) {
            subtitle = visibleTexts(phone);
            auto* field = static_cast<TransferPhoneDialog*>(phone)->field();
            EXPECT_TRUE(field->text().isEmpty());
            field->setText(QStringLiteral("12"));
            press(phone, "Abrir WhatsApp");
            // Read right after the press and before the field is corrected, so it tells what the
            // refused number alone did to the dialog.
            stayedOpen = phone->isVisible();
            // Registered from inside the phone dialog's callback, before the second press, to
            // catch the message that WhatsApp did not open.
            thenOver(detail, [&](AppModalOverlay* notOpened) {
                info = visibleTexts(notOpened);
                notOpened->close();
            });
            field->setText(QStringLiteral("  9876-5432 "));
            press(phone, "Abrir WhatsApp");
        });
        press(detail, "Avisarles por WhatsApp qué llegó");
    }));
    ASSERT_TRUE(waitUntil([&] { return !info.isEmpty(); }));
    ASSERT_TRUE(settle());
    EXPECT_TRUE(stayedOpen);
    EXPECT_TRUE(subtitle.contains("Se guarda para la próxima vez."));
    EXPECT_TRUE(info.contains("No se abrió WhatsApp"));
    // The number is kept although the opener answered false, and as typed apart from the outer
    // spaces. Only the link takes the bare digits, with 504 in front: "9876-5432" becomes
    // 50498765432.
    EXPECT_EQ(TransferRepository().phoneOf(kBranch), "9876-5432");
    // One link for two presses: the number "12" was refused before the opener was asked.
    ASSERT_EQ(links.size(), 1);
    EXPECT_TRUE(links.first().toString().contains("50498765432"));

    // The next time the number is there, and WhatsApp opening closes the detail.
    opens = true;
    QString prefilled;
    TransferDetailDialog* shown = nullptr;
    ASSERT_TRUE(inDetail(received.reference, [&](TransferDetailDialog* detail) {
        shown = detail;
        thenOver(detail, [&](AppModalOverlay* phone) {
            subtitle = visibleTexts(phone);
            prefilled = static_cast<TransferPhoneDialog*>(phone)->field()->text();
            // Nothing here closes the detail. This time the opener answers true, and the page has
            // to close the detail by itself, as checked below.
            press(phone, "Abrir WhatsApp");
        });
        press(detail, "Avisarles por WhatsApp qué llegó");
    }));
    ASSERT_TRUE(waitUntil([&] { return links.size() == 2; }));
    ASSERT_TRUE(settle());
    EXPECT_TRUE(subtitle.contains("Es el que usaste la última vez."));
    EXPECT_EQ(prefilled, "9876-5432");
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "the detail closes once it opened";
    // The message travels percent-encoded in the link, so it is decoded before its text is
    // searched.
    const QString link = QUrl::fromPercentEncoding(links.last().toString().toUtf8());
    EXPECT_TRUE(link.contains(WhatsAppMessages::kInicioPegado)) << link.toStdString();
    EXPECT_TRUE(link.contains(received.reference));
}

TEST_F(TransfersPageTest, TakingBackWithoutAReasonIsRefusedAndKeepsTheDetailThenWithOneItIsDone) {
    const TransferRow sent = sentOut({{"A1", 4}});
    // Dispatching takes the goods out of stock at once: 100 - 4 = 96. Taking the transfer back has
    // to bring it to 100 again.
    ASSERT_EQ(stockOf("A1"), 96);
    showPage();

    QString refusal;
    bool detailStayed = false;
    ASSERT_TRUE(inDetail(sent.reference, [&](TransferDetailDialog* detail) {
        thenOver(detail, [&, detail](AppModalOverlay* ask) {
            EXPECT_TRUE(visibleTexts(ask).contains(sent.reference));
            // Registered before the press below, while the question is still open, since the
            // refusal is the next dialog to come over the detail.
            thenOver(detail, [&, detail](AppModalOverlay* said) {
                refusal = visibleTexts(said);
                said->close();
                QTimer::singleShot(0, detail, [&, detail] {
                    detailStayed = detail->isVisible();
                    detail->close();
                });
            });
            // The reason field is left untouched, so this press asks to take the goods back with
            // no reason.
            press(ask, "Devolver a esta sucursal");
        });
        press(detail, "No llegó: devolver la mercadería");
    }));
    ASSERT_TRUE(waitUntil([&] { return !refusal.isEmpty(); }));
    ASSERT_TRUE(settle());
    EXPECT_TRUE(refusal.contains("Escribí por qué se cancela: después nadie se acuerda."));
    EXPECT_TRUE(detailStayed);
    // Read from the repository and not from the page, to show that the refusal changed neither the
    // stored status nor the stock.
    EXPECT_EQ(TransferRepository().byId(sent.id)->status, TransferRow::kSent);
    EXPECT_EQ(stockOf("A1"), 96);

    // Cancelling the question leaves everything too.
    bool askedAgain = false;
    ASSERT_TRUE(inDetail(sent.reference, [&](TransferDetailDialog* detail) {
        thenOver(detail, [&, detail](AppModalOverlay* ask) {
            askedAgain = true;
            ask->close();
            QTimer::singleShot(0, detail, [&, detail] {
                detailStayed = detail->isVisible();
                detail->close();
            });
        });
        press(detail, "No llegó: devolver la mercadería");
    }));
    ASSERT_TRUE(waitUntil([&] { return askedAgain; }));
    ASSERT_TRUE(settle());
    EXPECT_TRUE(detailStayed);

    ASSERT_TRUE(inDetail(sent.reference, [&](TransferDetailDialog* detail) {
        thenOver(detail, [&](AppModalOverlay* ask) {
            static_cast<TransferCancelDialog*>(ask)->reasonField()->setText(
                QStringLiteral("La camioneta no salió"));
            press(ask, "Devolver a esta sucursal");
        });
        press(detail, "No llegó: devolver la mercadería");
    }));
    // The toast comes when the work is done, so it is waited for before stock and history are
    // read; settling then lets the page finish its reload.
    ASSERT_TRUE(waitUntil([&] { return newestToast() == "La mercadería volvió a esta sucursal"; }));
    ASSERT_TRUE(settle());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_EQ(stockOf("A1"), 100);
    EXPECT_EQ(cellText(sent.reference, "Estado"), "Cancelado");
    // The cancelled transfer no longer counts as sent, and it was the only one going out.
    EXPECT_EQ(page->tiles()->figures().at(1).count, 0);
}

TEST(TransfersPageRouting, ADocumentGoesToTheAcknowledgementsByItsTipo) {
    // When the text reads as a JSON object, its "tipo" decides, even if "acuse" turns up
    // elsewhere, as in the product's name. When it does not, as with a cut text or a list, finding
    // the quoted word "acuse" is enough.
    const struct {
        const char* what;
        const char* text;
        bool receipt;
    } cases[] = {
        {"an acknowledgement", R"({"tipo":"acuse","formato":1,"referencia":"BOD-00001"})", true},
        {"a shipment with a product named acuse",
         R"({"tipo":"envio","formato":1,"lineas":[{"nombre":"acuse"}]})", false},
        {"a shipment", R"({"tipo":"envio","formato":1})", false},
        {"a cut text that names an acknowledgement", R"({"tipo":"acuse","referencia":)", true},
        {"a cut text of a shipment", R"({"tipo":"envio","referencia":)", false},
        {"a JSON list is no document: the quoted word decides", R"(["acuse"])", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TransfersPage::isReceipt(QString::fromUtf8(c.text)), c.receipt) << c.what;
}

TEST_F(TransfersPageTest, AnAnswerForAPageThatIsGoneIsDropped) {
    const TransferRow sent = sentOut({{"A1", 1}});
    showPage();
    clickRow(sent.reference);
    // Makes sure that the read is still out when the page is deleted; otherwise the test would
    // pass without trying anything.
    ASSERT_FALSE(page->settled()) << "the detail's lines are being read";
    delete host;
    host = nullptr;
    page = nullptr;
    // Lets the background read finish first, so that its answer is already queued. The event loop
    // then runs twice, so that an event posted while handling the first ones is delivered as well.
    DatabaseTasks::pool().waitForDone();
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(TransfersPageTest, OnlyTheFirstReadShowsTheSpinnerAndAReloadKeepsTheList) {
    const TransferRow sent = sentOut({{"A1", 1}});
    // Built by hand because showPage returns only after waiting for the first read, when the
    // spinner is already gone.
    page = new TransfersPage;
    const auto spinners = [this] {
        int shown = 0;
        for (const QProgressBar* bar : page->historyCard()->findChildren<QProgressBar*>())
            shown += bar->isVisibleTo(page) ? 1 : 0;
        return shown;
    };
    // Its answer comes through the event loop, which has not run yet.
    EXPECT_EQ(spinners(), 1);
    EXPECT_FALSE(page->list()->isVisibleTo(page));
    host = showHost(page, 1366, 768);
    ASSERT_TRUE(waitUntil([this] { return !page->loading(); }));
    ASSERT_TRUE(settle());
    EXPECT_EQ(spinners(), 0);

    sentOut({{"F1", 1}});
    page->load();
    EXPECT_EQ(spinners(), 0);
    // The event loop has not run since load was called, so the list still holds the 1 row of
    // before, although the company already has 2 transfers.
    EXPECT_EQ(page->list()->rows().size(), 1) << "the old list stays until the new one is read";
    ASSERT_TRUE(settle());
    EXPECT_EQ(page->list()->rows().size(), 2);
    EXPECT_EQ(page->list()->rows().last().reference, sent.reference) << "the newest first";
}

TEST_F(TransfersPageTest, TheNewTransferPageShowsOverTheListAndADispatchReloadsIt) {
    showPage();
    for (const bool dispatched : {false, true}) {
        SCOPED_TRACE(dispatched);
        press(page, "Nuevo traslado");
        NewTransferPage* shown = page->newTransferPage();
        ASSERT_NE(shown, nullptr);
        EXPECT_TRUE(shown->isVisible());
        EXPECT_FALSE(page->list()->isVisible() || page->historyCard()->isVisible());
        const QPointer<NewTransferPage> gone(shown);
        // Made through the repository, so the page does not know of it until it reloads.
        sentOut({{"A1", 1}});
        const qsizetype before = page->transfers().size();
        // Emits the signal in place of the user leaving the new transfer page, with `dispatched`
        // saying whether something was sent.
        Q_EMIT shown->closed(dispatched);
        ASSERT_TRUE(settle());
        EXPECT_EQ(page->newTransferPage(), nullptr);
        EXPECT_TRUE(page->historyCard()->isVisible());
        // The page forgets the closed widget at once, but the widget itself may be destroyed later
        // by the event loop, hence the wait on the guarded pointer.
        EXPECT_TRUE(waitUntil([&] { return gone.isNull(); }));
        // The first pass closes without a dispatch: one transfer exists, but the list keeps its 0
        // rows. The second adds another and reloads, so both appear together: 0 + 2.
        EXPECT_EQ(page->transfers().size(), dispatched ? before + 2 : before);
    }
}
