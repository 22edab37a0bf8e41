/*
 * Drives the report package from the page's button to the zip on disk. Each test clicks the
 * button, answers the overlay from a callback registered beforehand and then waits for the
 * outcome, since the work goes on after the click. The file chooser is replaced for the whole
 * fixture: it notes each title asked and answers with a path inside a temporary folder, or with an
 * empty string when the test chose no name.
 */
#include "reports_page_fixture.h"

#include "data/company/database_task.h"
#include "db/app_exec.h"
#include "support/ui_helpers.h"
#include "support/wait_until.h"
#include "ui/reports/report_package_dialog.h"
#include "ui/reports/reports_page.h"
#include "ui/shared/buttons/app_primary_button.h"
#include "ui/shared/dialogs/app_modal_overlay.h"
#include "ui/shared/inputs/app_check_card.h"
#include "ui/shared/inputs/file_chooser.h"
#include "ui/shared/text/app_label.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <quazip/quazip.h>

class ReportsPackage : public ReportsPageTest {
protected:
    ReportsPackage() {
        FileChooser::answerForTesting([this](const QString& title) {
            askedTitles << title;
            return chosen.isEmpty() ? QString() : folder.filePath(chosen);
        });
    }
    ~ReportsPackage() override {
        // The answer set in the constructor captures this, so it is replaced before the members it
        // reads are destroyed.
        FileChooser::answerForTesting({});
        forgetDialogWaits();
    }

    // Presses "Todo para el contador" and lets `act` answer the checklist.
    void press(const std::function<void(ReportPackageDialog*)>& act) {
        // The wait is registered before the click so the dialog cannot open unnoticed, and act is
        // captured by copy because the callback may run after press returns. A failed ASSERT in
        // here leaves only the lambda; the test itself goes on.
        whenDialogOpens([act](AppModalOverlay* overlay) {
            auto* dialog = qobject_cast<ReportPackageDialog*>(overlay);
            ASSERT_NE(dialog, nullptr);
            act(dialog);
        });
        click(page->packageButton());
    }

    static QStringList rowTexts(ReportPackageDialog* dialog) {
        QStringList texts;
        for (AppCheckCard* row : dialog->rows())
            texts << row->findChild<AppLabel*>(QStringLiteral("packageRows"))->fullText();
        return texts;
    }

    QTemporaryDir folder;
    QString chosen;
    QStringList askedTitles;
};

TEST_F(ReportsPackage, TheChecklistSavesOnlyTheMarkedFilesUnderThePathAsTyped) {
    seedDay();
    showPage();
    chosen = QStringLiteral("para-el-contador");
    QStringList offered;
    press([&](ReportPackageDialog* dialog) {
        offered = rowTexts(dialog);
        EXPECT_EQ(dialog->actionButton()->text(), "Guardar 4 informes");
        EXPECT_FALSE(dialog->warning()->isVisibleTo(dialog));
        // All four rows start marked, so one click on each takes the count from 4 to 0; marking
        // index 2 again leaves 1, the declaration that the zip must hold alone.
        for (AppCheckCard* row : dialog->rows())
            row->checkBox()->click();
        EXPECT_FALSE(dialog->actionButton()->isEnabled());
        EXPECT_EQ(dialog->actionButton()->text(), "Guardar 0 informes");
        EXPECT_TRUE(dialog->warning()->isVisibleTo(dialog));
        dialog->rows().at(2)->checkBox()->click();
        EXPECT_EQ(dialog->actionButton()->text(), "Guardar 1 informe");
        dialog->actionButton()->click();
    });
    ASSERT_TRUE(waitUntil([] { return newestToast() == "Paquete guardado: 1 informe"; }))
        << newestToast().toStdString();
    // Four files: no purchases or transfers; the empty purchases book is still offered.
    EXPECT_EQ(offered, (QStringList{"4 fila(s)", "sin movimientos", "1 fila(s)", "4 fila(s)"}));
    EXPECT_EQ(askedTitles, QStringList{"Guardar el paquete del contador"});
    EXPECT_EQ(FileChooser::lastSuggestedName(), "Contador_2026-03-01_a_2026-03-10.zip");
    // The chosen name has no .zip ending, so opening exactly this path proves that none was added.
    QuaZip zip(folder.filePath(chosen));
    ASSERT_TRUE(zip.open(QuaZip::mdUnzip));
    EXPECT_EQ(zip.getFileNameList(), QStringList{"3-declaracion-isv_2026-03-01_a_2026-03-10.csv"});
    EXPECT_TRUE(page->packageButton()->isEnabled());
}

TEST_F(ReportsPackage, ClosingTheChecklistAsksNothingMore) {
    showPage();
    chosen = QStringLiteral("paquete.zip");
    press([](ReportPackageDialog* dialog) { dialog->closeButton()->click(); });
    ASSERT_TRUE(waitUntil([this] { return !page->packageJobs().busy(); }));
    // Something that must not happen cannot be waited for, so the event loop runs 50 ms more to
    // let a late question show up.
    QTest::qWait(50);
    EXPECT_TRUE(askedTitles.isEmpty());
    EXPECT_TRUE(QDir(folder.path()).isEmpty());
}

TEST_F(ReportsPackage, AReadThatFailsIsToldAndNothingIsOffered) {
    showPage();
    // Dropped once the page has settled, so it is the package's own read that fails and not the
    // page's load.
    company.db().execute(QStringLiteral("DROP TABLE business"));
    QString title;
    whenDialogOpens([&title](AppModalOverlay* overlay) {
        title = visibleTexts(overlay);
        overlay->closeWith(QVariant());
    });
    click(page->packageButton());
    ASSERT_TRUE(waitUntil([&title] { return !title.isEmpty(); }));
    EXPECT_TRUE(title.contains("No se pudo armar el paquete")) << title.toStdString();
    EXPECT_TRUE(askedTitles.isEmpty());
}
