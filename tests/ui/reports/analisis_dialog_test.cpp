/*
 * Drives the findings dialog through the reports page with a replaced loader, so each test decides
 * what the load returns, when it ends and whether it throws. The loader is set first, then the
 * page is shown, then openWith registers a handler and clicks the findings button. The handler
 * waits for loading to finish, reads the visible texts and may click a report button, whose effect
 * is checked afterwards in the page's state. The period text is tested by itself, without a page.
 */
#include "reports_page_fixture.h"

#include "core/user_error.h"
#include "support/ui_helpers.h"
#include "support/wait_until.h"
#include "ui/reports/analisis_dialog.h"
#include "ui/reports/reports_page.h"
#include "ui/shared/dialogs/app_modal_overlay.h"

#include <QMutex>
#include <QPushButton>
#include <QTest>
#include <QWaitCondition>

namespace {

// The amount is the same in each finding, so a test can look for "1234" in the dialog's text to
// prove that no amount leaks into a card. A null tab makes a finding without a report to open.
Hallazgo finding(Gravedad severity, const QString& title, std::optional<QString> tab) {
    Hallazgo h;
    h.gravedad = severity;
    h.monto = 1234.56;
    h.titulo = title;
    h.detalle = QStringLiteral("Detalle de ") + title;
    h.consejo = QStringLiteral("Consejo de ") + title;
    h.informe = std::move(tab);
    return h;
}

}  // namespace

class AnalisisDialogTest : public ReportsPageTest {
protected:
    ~AnalisisDialogTest() override {
        // The loader is set through a static call and would outlive the test, along with its
        // references to locals of a test body that has returned.
        AnalisisDialog::setLoadForTesting({});
        forgetDialogWaits();
    }

    // Opens the dialog from the page and lets `act` handle it once it is up.
    void openWith(const std::function<void(AnalisisDialog*)>& act) {
        // The handler has to be registered before the click that opens the dialog. A failed ASSERT
        // inside it leaves just the lambda, so the test body goes on after openWith.
        whenDialogOpens([act](AppModalOverlay* overlay) {
            auto* dialog = qobject_cast<AnalisisDialog*>(overlay);
            ASSERT_NE(dialog, nullptr);
            act(dialog);
        });
        click(page->findingsButton());
    }

    static void waitForCards(AnalisisDialog* dialog) {
        // A timeout is recorded as a failure but does not stop the caller, which then reads
        // whatever the dialog shows.
        EXPECT_TRUE(waitUntil([dialog] { return !dialog->loading(); }));
        settleLayouts();
    }
};

TEST_F(AnalisisDialogTest, ShowsTheSpinnerThenTheCardsAndAReportOpensItsTab) {
    QMutex mutex;
    QWaitCondition released;
    bool go = false;
    AnalisisDialog::setLoadForTesting([&](AppExec&, const QDate&, const QDate&) {
        QMutexLocker lock(&mutex);
        // The loop checks the flag again after each wake-up, since a wait condition may return
        // without a real signal. While it waits, the mutex is free for the handler to take.
        while (!go)
            released.wait(&mutex);
        return QList<Hallazgo>{
            finding(Gravedad::alerta, QStringLiteral("Vendiste bajo costo"), QStringLiteral("isv")),
            finding(Gravedad::bien, QStringLiteral("Vendiste más"), std::nullopt)};
    });
    showPage();
    QString spinnerSeen;
    QStringList cards;
    int buttons = -1;
    openWith([&](AnalisisDialog* dialog) {
        // The loader is still blocked here, so the spinner is looked up in a dialog that is
        // certain to be loading.
        spinnerSeen = dialog->findChild<QWidget*>(QStringLiteral("analisisSpinner")) ? "yes" : "no";
        EXPECT_EQ(visibleTexts(dialog).contains("1 de mar al 10 de mar"), true)
            << visibleTexts(dialog).toStdString();
        {
            // The lock ends with this block, before the wait for the cards. Held any longer, it
            // would keep the loader from waking up and the load would never finish.
            QMutexLocker lock(&mutex);
            go = true;
            released.wakeAll();
        }
        waitForCards(dialog);
        for (QWidget* card : dialog->findChildren<QWidget*>(QStringLiteral("hallazgo")))
            cards << visibleTexts(card);
        const auto open = dialog->findChildren<QPushButton*>(QStringLiteral("verInforme"));
        buttons = int(open.size());
        EXPECT_FALSE(visibleTexts(dialog).contains("1234"));  // the amount is never shown
        // Clicking is skipped when there is no button, so a missing one shows up as a failed count
        // below instead of a crash.
        if (!open.isEmpty())
            open.first()->click();
    });
    ASSERT_TRUE(waitUntil([this] { return page->state().shownKey() == "isv"; }))
        << page->state().shownKey().toStdString();
    EXPECT_EQ(spinnerSeen, "yes");
    ASSERT_EQ(cards.size(), 2);
    EXPECT_TRUE(cards[0].startsWith("Te está costando plata\nVendiste bajo costo\n"))
        << cards[0].toStdString();
    EXPECT_TRUE(cards[1].startsWith("Salió bien\nVendiste más\n"));
    EXPECT_EQ(buttons, 1);
}

TEST_F(AnalisisDialogTest, AFailedLoadAndAnEmptyPeriodSaySo) {
    const struct {
        const char* label;
        bool fails;
        const char* title;
    } cases[] = {
        {"failing", true, "No se pudo armar el análisis"},
        {"empty", false, "No hay nada que marcar"},
    };
    showPage();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // A plain copy for the loader to capture by value, so that it holds no reference to the
        // loop's case.
        const bool fails = c.fails;
        AnalisisDialog::setLoadForTesting([fails](AppExec&, const QDate&, const QDate&) {
            if (fails)
                throw UserError(QStringLiteral("disco lleno"));
            return QList<Hallazgo>{};
        });
        QString shown;
        openWith([&shown](AnalisisDialog* dialog) {
            waitForCards(dialog);
            shown = visibleTexts(dialog);
            dialog->closeButton()->click();
        });
        EXPECT_TRUE(shown.contains(QString::fromUtf8(c.title))) << shown.toStdString();
        // The text of the thrown error must not reach the dialog, which shows its own title for a
        // failed load.
        EXPECT_FALSE(shown.contains("disco lleno"));
    }
    EXPECT_EQ(page->state().shownKey(), "resumen");
}

TEST_F(AnalisisDialogTest, AKeyThePageDoesNotOfferChangesNothing) {
    AnalisisDialog::setLoadForTesting([](AppExec&, const QDate&, const QDate&) {
        return QList<Hallazgo>{
            finding(Gravedad::atencion, QStringLiteral("Insumos"), QStringLiteral("insumos"))};
    });
    showPage();
    clickTab(QStringLiteral("gastos"));
    openWith([](AnalisisDialog* dialog) {
        waitForCards(dialog);
        dialog->findChild<QPushButton*>(QStringLiteral("verInforme"))->click();
    });
    // Nothing is expected to change, so there is no condition to wait for. The pause gives a wrong
    // tab switch time to happen before the check.
    QTest::qWait(50);
    EXPECT_EQ(page->state().shownKey(), "gastos");
}

TEST(AnalisisDialogPeriod, OneDayShowsOneDate) {
    EXPECT_EQ(AnalisisDialog::periodText(QDate(2026, 3, 5), QDate(2026, 3, 5)), "5 de mar");
    EXPECT_EQ(AnalisisDialog::periodText(QDate(2026, 2, 1), QDate(2026, 3, 5)),
              "1 de feb al 5 de mar");
}
