// The product import card of the data page: the file it asks for, the page
// busy while a file imports, the result dialog and the template.
#include "datos_fixture.h"

#include "data/import/product_importer.h"
#include "support/ui_helpers.h"
#include "ui/datos/datos_page.h"
#include "ui/datos/import_result_dialog.h"
#include "ui/shared/buttons/app_primary_button.h"
#include "ui/shared/dialogs/app_dialog.h"
#include "ui/shared/layout/app_stat_card.h"
#include "ui/shared/text/app_fit_text.h"
#include "ui/shared/text/app_label.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// The rows catalogue() writes follow this column order. A case that passes a shorter header keeps
// the same seven values in its rows, so the header alone is what differs.
const QString kHeader = QStringLiteral("nombre,codigo,categoria,unidad,costo,precio,stock\n");

// `goodRows` products coded `prefix`1, `prefix`2, ..., then `codelessRows`
// rows without a code.
QByteArray catalogue(int goodRows, int codelessRows = 0, const QString& prefix = "P",
                     const QString& header = kHeader) {
    // The header becomes row 1 of the file, so good product i sits on row i + 1.
    QByteArray csv = header.toUtf8();
    // The first arg() fills both %1 with the prefix and the second fills both %2 with the number.
    // Equal arguments give equal bytes: catalogue(4) is P1 to P4 every time, which lets a second
    // import meet codes that already exist.
    for (int i = 1; i <= goodRows; ++i)
        csv += QStringLiteral("Producto %1%2,%1%2,Abarrotes,Unidad,10,15,5\n")
                   .arg(prefix)
                   .arg(i)
                   .toUtf8();
    // The empty second field is the missing code. After 3 good rows on rows 2 to 4, the first of
    // these lands on row 5 and the thirtieth on row 34.
    for (int i = 0; i < codelessRows; ++i)
        csv += QStringLiteral("Sin codigo %1,,Abarrotes,Unidad,10,15,5\n").arg(i).toUtf8();
    return csv;
}

// What the result dialog showed.
struct Shown {
    bool namesTheFile = false;
    QString created;
    QString updated;
    QString errorCount;  // empty when the dialog has no error line
    QStringList errorLines;
    bool saysSomeAreNotListed = false;
    bool pageBusy = false;
    // Starts as true, the opposite of what the test expects, so a dialog that never opened cannot
    // pass for one without an action button.
    bool hasAction = true;
};

// A missing card gives "(none)", which matches no expected count and shows up in the failure
// message. A card that is found must hold an AppFitText, since its text is read straight away.
QString statValue(QWidget* dialog, const QString& name) {
    auto* card = dialog->findChild<AppStatCard*>(name);
    return card ? card->findChild<AppFitText*>()->text() : QStringLiteral("(none)");
}

class DatosImportTest : public DatosFixture {
protected:
    // Opening with WriteOnly empties a file that was already there. The QFile closes as the method
    // returns, so the content is on disk before a caller hands the path to the page.
    QString writeFile(const QString& name, const QByteArray& bytes) {
        const QString path = company_.data().filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    // Imports the file through the card, reads the result dialog and closes
    // it with "Cerrar".
    Shown importAndRead(const QString& path) {
        fileAnswer_ = path;
        Shown shown;
        // Set up before the click because the result dialog opens while clickAndWait() is still
        // waiting. The handler fills `shown` by reference, and that works because the wait ends
        // after the dialog closes.
        whenDialogOpens([this, &shown, path](AppModalOverlay* overlay) {
            auto* dialog = static_cast<AppDialog*>(overlay);
            for (const QLabel* label : dialog->findChildren<QLabel*>())
                shown.namesTheFile |= label->text() == QFileInfo(path).fileName();
            shown.created = statValue(dialog, "createdCount");
            shown.updated = statValue(dialog, "updatedCount");
            // Without an error line the text stays empty, which is how the cases below spell "no
            // errors".
            if (auto* count = dialog->findChild<AppLabel*>("errorCount"))
                shown.errorCount = count->text();
            // The order of the lines is the one findChildren() gives, and the checks on the first
            // and last line rest on it.
            for (AppLabel* line : dialog->findChildren<AppLabel*>("importError"))
                shown.errorLines << line->text();
            shown.saysSomeAreNotListed = dialog->findChild<AppLabel*>("unlistedErrors") != nullptr;
            shown.pageBusy = page_->busy();
            // isVisibleTo() asks whether the button would show along with its dialog, so the
            // answer does not hang on the dialog's own state on screen.
            shown.hasAction = dialog->actionButton()->isVisibleTo(dialog);
            EXPECT_EQ(dialog->closeButton()->text(), "Cerrar");
            QTest::mouseClick(dialog->closeButton(), Qt::LeftButton);
        });
        clickAndWait("Importar archivo");
        // The handler refers to a local of this method, so no wait for it may remain once the
        // method returns.
        forgetDialogWaits();
        return shown;
    }
};

}  // namespace

// Backing out of either file dialog leaves the page as it was: not busy, not
// drawn again, nothing said.
TEST_F(DatosImportTest, CancellingTheFileDialogChangesNothing) {
    struct Case {
        QString button;
        QString title;
    };
    const QList<Case> cases{{"Importar archivo", "Elegí el archivo a importar"},
                            {"Descargar plantilla", "Guardar plantilla"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button.toStdString());
        DatosPage* page = showPage();
        QSignalSpy idle(page, &DatosPage::idle);
        // A QPointer turns null when its button is destroyed. That is how a redraw of the page is
        // noticed, where a plain pointer would be left dangling.
        const QPointer<QPushButton> button = buttonWithText(page, c.button);
        ASSERT_TRUE(button);
        fileAnswer_.clear();
        // A plain click, as backing out starts no long work whose end could be awaited.
        QTest::mouseClick(button, Qt::LeftButton);
        settleLayouts();
        // Proves that the click reached its file dialog; otherwise an unchanged page would say
        // nothing.
        EXPECT_EQ(askedTitles_.last().toStdString(), c.title.toStdString());
        EXPECT_FALSE(page->busy());
        EXPECT_EQ(idle.count(), 0);
        EXPECT_TRUE(button) << "the page was drawn again";
        EXPECT_EQ(lastToast().toStdString(), "");
        closeAllWindows();
    }
}

// What the dialog shows for files of good rows, of refused rows and of a
// header without its code column; more than 30 refused rows are counted but
// only the first 30 listed.
TEST_F(DatosImportTest, TheResultDialogCountsWhatTheFileDid) {
    struct Case {
        QString name;
        QByteArray bytes;
        QString created;
        QString updated;
        QString errorCount;
        // At most 30, even where the count is higher: 45 refused rows give 30 lines, from row 5 to
        // row 5 + 29 = 34, and a note that some are not listed.
        int listed;
        // How the first and the last listed lines begin.
        QString first;
        QString last;
    };
    // The header is the file's row 1.
    const QList<Case> cases{
        {"buenos.csv", catalogue(4), "4", "0", "", 0, "", ""},
        {"otra-vez.csv", catalogue(4), "0", "4", "", 0, "", ""},
        {"sin-codigo.csv", catalogue(3, 45, "S"), "3", "0", "45 fila(s) con error", 30,
         "Fila 5:", "Fila 34:"},
        {"sin-columna.csv", catalogue(2, 0, "C", "nombre,categoria,precio\n"), "0", "0",
         "1 fila(s) con error", 1, "Faltan columnas obligatorias", "Faltan columnas obligatorias"},
    };
    // One page and one company serve all the cases, so their order matters: the second file
    // repeats codes P1 to P4 of the first and must count as 4 updated, 0 created.
    DatosPage* page = showPage();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        QSignalSpy idle(page, &DatosPage::idle);
        const Shown shown = importAndRead(writeFile(c.name, c.bytes));
        EXPECT_EQ(shown.created.toStdString(), c.created.toStdString());
        EXPECT_EQ(shown.updated.toStdString(), c.updated.toStdString());
        EXPECT_EQ(shown.errorCount.toStdString(), c.errorCount.toStdString());
        // Stops the test on a wrong size, because first() and last() below need a list that is not
        // empty.
        ASSERT_EQ(shown.errorLines.size(), c.listed);
        EXPECT_EQ(shown.saysSomeAreNotListed, c.errorCount.startsWith("45"));
        if (c.listed > 0) {
            EXPECT_TRUE(shown.errorLines.first().startsWith(c.first))
                << shown.errorLines.first().toStdString();
            EXPECT_TRUE(shown.errorLines.last().startsWith(c.last))
                << shown.errorLines.last().toStdString();
        }
        EXPECT_TRUE(shown.namesTheFile);
        EXPECT_TRUE(shown.pageBusy) << "busy until the dialog closes";
        EXPECT_FALSE(shown.hasAction);
        EXPECT_FALSE(page->busy());
        // The spy is new for each file, so this is one idle signal per import, also for a file
        // with refused rows.
        EXPECT_EQ(idle.count(), 1);
    }
    // 4 products from the first file and 3 from the third. The repeated file updates and the one
    // without its code column adds nothing.
    EXPECT_EQ(count("SELECT COUNT(*) AS n FROM products"), 7);
}

// An unreadable file ends in a toast instead of the result dialog, and the page must still leave
// its busy state and draw level with a normal end: one idle signal per file.
TEST_F(DatosImportTest, AFileThatCannotBeReadIsRefusedWithItsReason) {
    struct Case {
        QString name;
        QByteArray bytes;
    };
    const QList<Case> cases{
        {"viejo.xls", QByteArray::fromHex("D0CF11E0A1B11AE1") + QByteArray(600, 'x')},
        {"roto.xlsx", QByteArray("PK esto no es un libro")},
    };
    DatosPage* page = showPage();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        QSignalSpy idle(page, &DatosPage::idle);
        fileAnswer_ = writeFile(c.name, c.bytes);
        clickAndWait("Importar archivo");
        EXPECT_TRUE(lastToast().startsWith("No se pudo importar: ")) << lastToast().toStdString();
        // The prefix alone would pass the check above, so the longer text shows that a reason
        // follows it.
        EXPECT_GT(lastToast().size(), QString("No se pudo importar: ").size());
        EXPECT_FALSE(page->busy());
        EXPECT_EQ(idle.count(), 1);
    }
    EXPECT_EQ(count("SELECT COUNT(*) AS n FROM products"), 0);
}

// A large file imports on a worker: the window goes on answering, the bar
// counts the rows, and the page's other long actions wait.
TEST_F(DatosImportTest, ALargeFileImportsWhileTheWindowAnswers) {
    const QString path = writeFile("grande.csv", catalogue(20000));
    DatosPage* page = showPage();
    const QStringList longActions{"Respaldar ahora",
                                  "Guardar en USB",
                                  "Mudarme a otra computadora",
                                  "Restaurar desde un archivo",
                                  "Borrar los datos y empezar de cero",
                                  "Importar archivo",
                                  "Descargar plantilla"};
    int ticks = 0;
    int lastValueSeen = 0;
    int maximum = 0;
    QStringList enabledWhileRunning;
    QTimer sampler;
    // The timer fires when the UI thread gets back to its event loop, so the number of ticks
    // measures whether the window still answers. Samples outside the busy time are dropped, as the
    // buttons are rightly enabled then.
    QObject::connect(&sampler, &QTimer::timeout, [&] {
        if (!page->busy())
            return;
        ++ticks;
        if (auto* bar = page->findChild<QProgressBar*>("importProgress"); bar && bar->isVisible()) {
            // Keeps the highest value seen, so a bar that is reset at the end does not wipe out
            // the progress already noted.
            lastValueSeen = std::max(lastValueSeen, bar->value());
            maximum = bar->maximum();
        }
        for (const QString& text : longActions)
            if (QPushButton* button = buttonWithText(page, text); button && button->isEnabled())
                enabledWhileRunning << text;
    });
    sampler.start(5);
    // The page stays busy until the result dialog is closed, so without this answer the wait below
    // would run to its limit.
    whenDialogOpens([](AppModalOverlay* dialog) { dialog->reject(); });
    fileAnswer_ = path;
    QTest::mouseClick(buttonWithText(page, "Importar archivo"), Qt::LeftButton);
    // A generous bound: a loaded machine writes 20,000 rows slowly.
    ASSERT_TRUE(QTest::qWaitFor([page] { return !page->busy(); }, 180000));
    settleLayouts();
    sampler.stop();

    EXPECT_GT(ticks, 3) << "the UI thread kept running while the rows were written";
    EXPECT_GT(lastValueSeen, 0);
    // The bar's range is the number of product rows; the header is not counted.
    EXPECT_EQ(maximum, 20000);
    enabledWhileRunning.removeDuplicates();
    EXPECT_TRUE(enabledWhileRunning.isEmpty()) << enabledWhileRunning.join(", ").toStdString();
    // The buttons are looked up again by text, since the page may have been rebuilt when the
    // import ended.
    for (const QString& text : longActions)
        EXPECT_TRUE(buttonWithText(page, text)->isEnabled()) << text.toStdString();
    EXPECT_FALSE(page->findChild<QProgressBar*>("importProgress")->isVisible());
    EXPECT_EQ(count("SELECT COUNT(*) AS n FROM products"), 20000);
}

TEST_F(DatosImportTest, WhileABackupRunsTheCardsButtonsWait) {
    DatosPage* page = showPage();
    QTest::mouseClick(buttonWithText(page, "Respaldar ahora"), Qt::LeftButton);
    // If the backup were already over, the disabled buttons checked below would prove nothing.
    ASSERT_TRUE(page->busy());
    for (const QString& text : {QString("Importar archivo"), QString("Descargar plantilla")}) {
        QPushButton* button = buttonWithText(page, text);
        EXPECT_FALSE(button->isEnabled()) << text.toStdString();
        // Qt does not pass mouse clicks to a disabled widget, so no file dialog may be recorded in
        // askedTitles_.
        QTest::mouseClick(button, Qt::LeftButton);
    }
    EXPECT_TRUE(askedTitles_.isEmpty()) << "a disabled button opened its dialog";
    waitIdle();
    EXPECT_TRUE(buttonWithText(page, "Importar archivo")->isEnabled());
    EXPECT_TRUE(buttonWithText(page, "Descargar plantilla")->isEnabled());
}

TEST_F(DatosImportTest, TheTemplateIsSavedWhereTheUserChose) {
    showPage();
    fileAnswer_ = company_.data().filePath("plantilla.csv");
    // Puts other content at the very path the dialog will answer, so that saving has to replace
    // it.
    writeFile("plantilla.csv", "lo que habia antes");
    clickAndWait("Descargar plantilla");
    EXPECT_EQ(lastToast(), "Plantilla guardada");
    EXPECT_EQ(askedTitles_.last(), "Guardar plantilla");
    QFile saved(fileAnswer_);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    const QByteArray bytes = saved.readAll();
    // Room is left for a few bytes ahead of the header: the text looked for has 14 characters, so
    // up to 6 may come before it within the first 20.
    EXPECT_TRUE(bytes.left(20).contains("nombre,codigo,")) << bytes.left(80).toStdString();
    EXPECT_EQ(bytes, ProductImporter::csvTemplate());
}

TEST_F(DatosImportTest, ATemplateThatCannotBeWrittenLeavesNoFile) {
    // A plain file that the second case uses as if it were a folder. The path then has a parent
    // that exists but can hold nothing.
    writeFile("soy-un-archivo", "x");
    struct Case {
        QString path;
        QString toast;
    };
    const QList<Case> cases{
        {company_.data().filePath("no-existe/plantilla.csv"),
         "No se pudo guardar: La carpeta elegida no existe."},
        {company_.data().filePath("soy-un-archivo/plantilla.csv"),
         "No se pudo guardar: La carpeta elegida no existe."},
    };
    showPage();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        fileAnswer_ = c.path;
        clickAndWait("Descargar plantilla");
        EXPECT_EQ(lastToast().toStdString(), c.toast.toStdString());
        EXPECT_FALSE(QFile::exists(c.path));
    }
}
