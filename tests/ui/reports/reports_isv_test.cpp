/*
 * Checks the ISV report and the CSV file exported from it, which must agree on the tax charged,
 * the tax paid and the balance. IsvSave stands in for the file dialog: a test sets `chosen`,
 * clicks the export button, and the file lands in a temporary folder where it can be read back.
 * Tests seed the database before showing the page, then compare cards, statement lines, toasts and
 * file contents. Failed and cancelled saves and a rate of zero are covered as well.
 */
#include "reports_page_fixture.h"

#include "data/reports/isv_rate_notice.h"
#include "db/app_exec.h"
#include "support/ui_helpers.h"
#include "ui/reports/report_isv_view.h"
#include "ui/reports/reports_page.h"
#include "ui/shared/inputs/file_chooser.h"
#include "ui/shared/text/app_label.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>

namespace {

// Saves through the page's ISV export as the dialog answers `chosen`.
class IsvSave {
public:
    // The answer is installed for the whole FileChooser class and captures `this`, so the object
    // must stay where it was built. `chosen` is read when the dialog is asked for, not here, which
    // lets a test change it between clicks. An empty `chosen` returns an empty path, as a
    // cancelled dialog would.
    IsvSave() {
        FileChooser::answerForTesting([this](const QString& title) {
            askedTitle = title;
            return chosen.isEmpty() ? QString() : folder.filePath(chosen);
        });
    }
    // Takes the answer back, since it would otherwise point at a destroyed object when a later
    // test opens the chooser.
    ~IsvSave() { FileChooser::answerForTesting({}); }

    // A missing file and an empty one both come back as an empty array; tests that need to tell
    // them apart use QFile::exists.
    QByteArray saved(const QString& name) const {
        QFile file(folder.filePath(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QTemporaryDir folder;
    QString chosen;
    QString askedTitle;
};

// A missing label yields a text that matches no expectation, so the check fails with a readable
// message and no null pointer is followed.
QString textOf(QWidget* view, const char* name) {
    auto* label = view->findChild<AppLabel*>(QString::fromLatin1(name));
    return label ? label->fullText() : QStringLiteral("(none)");
}

}  // namespace

class ReportsIsvOnBoth : public ReportsPageOnBoth {
protected:
    void exportIsv(const QString& chosen) {
        // Set before the click, because the dialog's answer is taken while the click is handled.
        save.chosen = chosen;
        click(page->view()->findChild<QPushButton*>(QStringLiteral("exportIsv")));
    }

    IsvSave save;
};

TEST_P(ReportsIsvOnBoth, TheCardAndTheFileReadTheSameCents) {
    seedDay();
    seedPurchase();
    showPage();
    clickTab(QStringLiteral("isv"));
    QWidget* view = page->view();
    ASSERT_NE(qobject_cast<ReportIsvView*>(view), nullptr);
    // The card, the statement and the file must all come from the same figures: 590 at 15 % is
    // 88.50 charged, 120 at 15 % is 18.00 paid, and 70.50 is left to pay. The credit carries a
    // minus sign here but none in the file.
    EXPECT_EQ(statementLines(view),
              (QStringList{"ISV cobrado en ventas (débito fiscal) | L 88.50",
                           "ISV pagado en compras (crédito fiscal) | − L 18.00"}));
    EXPECT_EQ(textOf(view, "isvResultLabel"), "ISV a pagar");
    EXPECT_EQ(textOf(view, "isvResultAmount"), "L 70.50");
    EXPECT_EQ(figureOf("ISV cobrado"), "ISV cobrado, Lo que tenés que declarar: L 88.50");
    // The base, its tax and the exempt sales add up to the total sold checked further down: 590.00
    // + 88.50 + 45.00 = 723.50.
    EXPECT_EQ(figureOf("Base gravable"), "Base gravable, Ventas gravadas sin ISV: L 590.00");
    EXPECT_EQ(figureOf("Ventas exentas"), "Ventas exentas, No pagan impuesto: L 45.00");
    const QString texts = visibleTexts(view);
    EXPECT_TRUE(texts.contains("ISV cobrado (15%)\nL 88.50")) << texts.toStdString();
    EXPECT_TRUE(texts.contains("1 línea(s) de compra no están ligadas a un producto"));
    // What was sold, taxed and exempt, is the statement's gross sales.
    EXPECT_EQ(textOf(view, "totalSold"), "L 723.50");

    // The name has no ending, and the file is then looked for as isv.csv, so the export has to add
    // it.
    exportIsv(QStringLiteral("isv"));
    EXPECT_EQ(save.askedTitle, "Guardar para el contador");
    EXPECT_EQ(FileChooser::lastSuggestedName(), "declaracion_isv_2026-03-01_a_2026-03-10.csv");
    EXPECT_EQ(newestToast(), "Informe guardado.");
    const QByteArray file = save.saved(QStringLiteral("isv.csv"));
    // The file opens with the UTF-8 byte order mark, which spreadsheet programs use to recognise
    // the encoding and show the accents correctly.
    ASSERT_TRUE(
        file.startsWith("\xEF\xBB\xBF"
                        "Resumen de ISV para la declaraci\xC3\xB3n mensual\n"))
        << file.toStdString();
    // The line breaks around each entry pin a whole line, so 18.00 cannot match inside a longer
    // number. The literals are split after \xA9 because a hex escape takes in every hex digit that
    // follows, and the b of "bito" or the d of "dito" would become part of it.
    for (const char* line : {"\nVentas gravadas (sin ISV);590.00\n", "\nVentas exentas;45.00\n",
                             "\nISV cobrado (d\xC3\xA9"
                             "bito fiscal);88.50\n",
                             "\nCompras gravadas (sin ISV);120.00\n", "\nCompras exentas;50.00\n",
                             "\nISV pagado (cr\xC3\xA9"
                             "dito fiscal);18.00\n",
                             "\n\nISV A PAGAR;70.50\n\n",
                             "\nAviso: 1 l\xC3\xAD"
                             "nea(s) de compra sin producto"})
        EXPECT_TRUE(file.contains(line)) << line;
}

TEST_P(ReportsIsvOnBoth, MorePaidOnPurchasesThanChargedIsABalanceInFavour) {
    seedDay();
    seedPurchase(1150);  // ISV 150 paid against 88.50 charged
    showPage();
    clickTab(QStringLiteral("isv"));
    EXPECT_EQ(textOf(page->view(), "isvResultLabel"), "Saldo a favor");
    // The label gives the direction and the amount has no sign. 64.50 on top of the 88.50 charged
    // means 153.00 paid in all, so the purchase holds 3.00 of ISV besides the 150.
    EXPECT_EQ(textOf(page->view(), "isvResultAmount"), "L 64.50");
    exportIsv(QStringLiteral("isv.csv"));
    EXPECT_TRUE(save.saved(QStringLiteral("isv.csv")).contains("\n\nSALDO A FAVOR;64.50\n\n"));
}

// A TEST_P runs only once its suite is instantiated, so the tests above depend on this line.
INSTANTIATE_ON_BOTH_EXECUTORS(ReportsIsvOnBoth);

class ReportsIsvTest : public ReportsPageTest {
protected:
    IsvSave save;
};

TEST_F(ReportsIsvTest, AnEmptyPeriodShowsZerosAndTheBusinessRate) {
    // Changed before the page is shown, so the report is worked out at the new rate. 12.5 also
    // shows the two formats: 12.5% on the card and 12.50% in the note.
    company.db().update(QStringLiteral("business"), {{QStringLiteral("tax_rate"), 12.5}},
                        QStringLiteral("id = 1"));
    showPage();
    clickTab(QStringLiteral("isv"));
    const QString texts = visibleTexts(page->view());
    EXPECT_TRUE(texts.contains("ISV cobrado (12.5%)\nL 0.00")) << texts.toStdString();
    EXPECT_TRUE(texts.contains("Calculado con ISV 12.50%"));
    EXPECT_FALSE(texts.contains("línea(s) de compra"));
    // A credit of zero has no minus sign, unlike the − L 18.00 of a period with purchases.
    EXPECT_EQ(statementLines(page->view()),
              (QStringList{"ISV cobrado en ventas (débito fiscal) | L 0.00",
                           "ISV pagado en compras (crédito fiscal) | L 0.00"}));
    // With both sides at zero the result counts as something to pay, not as a balance in favour.
    EXPECT_EQ(textOf(page->view(), "isvResultLabel"), "ISV a pagar");
    EXPECT_EQ(textOf(page->view(), "totalSold"), "L 0.00");
}

TEST_F(ReportsIsvTest, SavingKeepsTheEndingAddsAMissingOneAndSaysWhatWentWrong) {
    showPage();
    clickTab(QStringLiteral("isv"));
    QPushButton* button = page->view()->findChild<QPushButton*>(QStringLiteral("exportIsv"));
    // An ending is recognised whatever its case, so ISV.CSV is kept as typed, while "marzo" gets
    // .csv. The cancelled save must leave no toast, which can only be seen while none has been
    // shown yet.
    const struct {
        const char* chosen;
        const char* file;  // none when nothing is written
        const char* toast;
    } cases[] = {
        {"", nullptr, ""},  // first: no toast before it
        {"ISV.CSV", "ISV.CSV", "Informe guardado."},
        {"marzo", "marzo.csv", "Informe guardado."},
        {"no-existe/isv.csv", nullptr, "No se pudo guardar: La carpeta elegida no existe."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.chosen);
        save.chosen = QString::fromLatin1(c.chosen);
        click(button);
        EXPECT_EQ(newestToast(), QString::fromUtf8(c.toast));
        if (c.file) {
            EXPECT_TRUE(save.saved(QString::fromLatin1(c.file))
                            .startsWith("\xEF\xBB\xBF"
                                        "Resumen de ISV"));
            // Guards against a doubled ending such as marzo.csv.csv.
            EXPECT_FALSE(QFile::exists(save.folder.filePath(QString::fromLatin1(c.file) + ".csv")));
        }
    }
    // Directories are listed too, so this also proves that the failed save did not create the
    // folder "no-existe".
    EXPECT_EQ(QDir(save.folder.path()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot),
              (QStringList{"ISV.CSV", "marzo.csv"}));
}

TEST_F(ReportsIsvTest, ABusinessThatCannotBeReadIsToldAndNothingIsAsked) {
    showPage();
    clickTab(QStringLiteral("isv"));
    // Dropped only after the tab is open: the page loads normally and it is the export that meets
    // the missing table.
    company.db().execute(QStringLiteral("DROP TABLE business"));
    save.chosen = QStringLiteral("isv.csv");
    click(page->view()->findChild<QPushButton*>(QStringLiteral("exportIsv")));
    EXPECT_TRUE(newestToast().startsWith("No se pudo guardar: ")) << newestToast().toStdString();
    // The title is recorded when the dialog opens, so an empty one proves that the business is
    // read before the user is asked for a file.
    EXPECT_TRUE(save.askedTitle.isEmpty());
    EXPECT_FALSE(QFile::exists(save.folder.filePath(QStringLiteral("isv.csv"))));
}

// A business starts at an ISV rate of 0: while it is 0 and the period sold
// something, the tab and the file say so once and the tab leads to "Config".
// At 15, or without sales, neither says a word of it.
TEST_F(ReportsIsvTest, SalesAtARateOfZeroSaySoOnTheTabAndInTheFile) {
    const QString sentence = IsvRateNotice::sentence();
    // The cases share one database and build on each other. The sales seeded by the second are
    // still there in the third, which is why that one does not sell again and why the order
    // matters.
    const struct {
        const char* label;
        double rate;
        bool sell;  // the day of sales, sold at that rate
        bool told;
    } cases[] = {
        {"rate 0 without sales", 0, false, false},
        {"rate 0 with sales", 0, true, true},
        {"rate 15 with those sales", 15, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        company.db().update(QStringLiteral("business"), {{QStringLiteral("tax_rate"), c.rate}},
                            QStringLiteral("id = 1"));
        if (c.sell)
            seedDay();
        // Removes the previous case's page and its recorded module calls, so the checks below see
        // only the page opened next.
        closeAllWindows();
        moduleCalls.clear();
        showPage();
        clickTab(QStringLiteral("isv"));
        QWidget* view = page->view();
        auto* notice = view->findChild<QWidget*>(QStringLiteral("isvRateNotice"));
        EXPECT_EQ(notice != nullptr, c.told);
        // Counting, rather than just searching, also catches the sentence being shown twice.
        EXPECT_EQ(visibleTexts(view).count(sentence), c.told ? 1 : 0);
        if (notice) {
            click(notice->findChild<QPushButton*>(QStringLiteral("isvRateSettings")));
            EXPECT_EQ(moduleCalls, QStringList{"Config"});
        }

        // Named after the case, so each export writes its own file and cannot be mistaken for an
        // earlier one.
        save.chosen = QString::fromLatin1(c.label) + QStringLiteral(".csv");
        click(view->findChild<QPushButton*>(QStringLiteral("exportIsv")));
        const QString file = QString::fromUtf8(save.saved(save.chosen));
        // An export that failed would read as empty and pass the count of 0 below, so the file
        // must first prove that it has content.
        ASSERT_TRUE(file.contains(QStringLiteral("Calculado con ISV"))) << file.toStdString();
        EXPECT_EQ(file.count(sentence), c.told ? 1 : 0) << file.toStdString();
    }
}
