/*
 * Tests the settings page from the outside: clicks and typing go in, and the results are read from
 * the repositories, app_meta, the toasts and the page's own state. Handlers for dialogs are set
 * before the click that opens the dialog. Database triggers make a chosen write fail or count how
 * often it happens, so the tests can tell a save that was undone from one that never ran. Several
 * tests save more than once and wait out the double-click interval in between, since the page
 * takes two quick clicks on Save as one.
 */
#include "config_fixture.h"

#include "backup/backup_service.h"
#include "core/logo_pick.h"
#include "data/company/local_db.h"
#include "data/settings/business_kind.h"
#include "data/settings/business_repository.h"
#include "data/settings/optional_modules.h"
#include "data/settings/pos_settings.h"
#include "db/app_exec.h"
#include "fiscal/fiscal_service.h"
#include "printing/ticket_logo.h"
#include "support/layout_check.h"
#include "support/ui_helpers.h"
#include "ui/config/bandeja_card.h"
#include "ui/config/configuracion_page.h"
#include "ui/config/copias_card.h"
#include "ui/config/datos_card.h"
#include "ui/config/logo_row.h"
#include "ui/config/pos_card.h"
#include "ui/config/rubro_card.h"
#include "ui/config/rubro_chip.h"
#include "ui/config/sar_card.h"
#include "ui/config/seguridad_card.h"
#include "ui/config/settings_nav.h"
#include "ui/config/settings_nav_item.h"
#include "ui/shared/buttons/app_primary_button.h"
#include "ui/shared/dialogs/app_dialog.h"
#include "ui/shared/inputs/app_switch_row.h"
#include "ui/shared/layout/app_notice_box.h"
#include "ui/shared/text/app_label.h"

#include <QApplication>
#include <QBuffer>
#include <QCalendarWidget>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

namespace {

using ConfiguracionPageTest = ConfigFixture;

// Picks `day` in the calendar that the next click opens.
void pickDay(const QDate& day) {
    // `day` is captured by value because the handler runs after pickDay() has returned.
    whenDialogOpens([day](AppModalOverlay* dialog) {
        dialog->findChild<QCalendarWidget*>()->setSelectedDate(day);
        QTest::mouseClick(buttonWithText(dialog, QStringLiteral("Elegir")), Qt::LeftButton);
    });
}

// Closes the next dialog with "Completar" after noting its "Falta ..." rows.
void readGaps(QStringList& gaps) {
    // The handler keeps a reference, so the caller's list must outlive the dialog. Rows are
    // appended, which is why a list used again is cleared first.
    whenDialogOpens([&gaps](AppModalOverlay* dialog) {
        for (QLabel* row : dialog->findChildren<QLabel*>(QStringLiteral("gap")))
            gaps << row->text();
        QTest::mouseClick(buttonWithText(dialog, QStringLiteral("Completar")), Qt::LeftButton);
    });
}

// Must be called before the click that opens the dialog. True presses the button that switches the
// modules on; false rejects the dialog, as a user who backs out would.
void answerNextDialog(bool confirm) {
    whenDialogOpens([confirm](AppModalOverlay* dialog) {
        if (confirm)
            QTest::mouseClick(buttonWithText(dialog, QStringLiteral("Prender esos módulos")),
                              Qt::LeftButton);
        else
            dialog->reject();
    });
}

// Writes a real 40x40 PNG padded with zeros to exactly `bytes`, so the size limit can be tested on
// an image that decodes. `bytes` must be at least the encoded size, because padding can only make
// the file larger.
QString pngOfSize(const QString& path, qint64 bytes) {
    QImage image(40, 40, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    // Bytes after the image's end are ignored by every reader.
    data.append(QByteArray(bytes - data.size(), '\0'));
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    // `file` is flushed and closed when it goes out of scope, so the caller can read the whole
    // file from the returned path.
    file.write(data);
    return path;
}

}  // namespace

TEST_F(ConfiguracionPageTest, OpensOnTheOverview) {
    showPage();
    EXPECT_EQ(page_->section(), SettingsSection::general);
    EXPECT_TRUE(page_->nav()->itemFor(SettingsSection::general)->isSelected());
    EXPECT_NE(page_->nav()->itemFor(SettingsSection::dispositivos), nullptr);
    EXPECT_NE(page_->nav()->itemFor(SettingsSection::acercaDe), nullptr);
    QTest::mouseClick(page_->nav()->itemFor(SettingsSection::puntoDeVenta), Qt::LeftButton);
    // One section can hold several cards: this one shows four, while the business data section
    // shows one.
    EXPECT_EQ(page_->visibleCards().size(), 4);
}

TEST_F(ConfiguracionPageTest, SarSetUpByClicksIsStored) {
    showPage();
    QTest::mouseClick(page_->findChild<SarCard*>()->sarSwitch(), Qt::LeftButton);
    type("RTN", "08011999123456");
    type("ISV (%)", "15");
    // The invoice range and the credit note range use the same labels, so the index tells them
    // apart: 0 is the invoice's field and 1 the credit note's.
    for (int range : {0, 1}) {
        type("CAI (Clave de Autorización)", range ? "CAI-NC" : "CAI-FAC", range);
        type("Rango inicial", "1", range);
        type("Rango final", "500", range);
        type("Correlativo siguiente", "1", range);
        pickDay(QDate(2026, 3, 31));
        QList<QAbstractButton*> pickers;
        // Buttons have no label to search by, so the visible date buttons are collected in the
        // order findChildren() gives them. The one at position `range` must belong to the same
        // range as the fields typed above, which the check on the date field confirms.
        for (QAbstractButton* b : page_->findChildren<QAbstractButton*>()) {
            if (b->isVisible() && b->toolTip() == QStringLiteral("Elegir fecha"))
                pickers << b;
        }
        QTest::mouseClick(pickers.at(range), Qt::LeftButton);
        EXPECT_EQ(fieldNamed("Fecha límite de emisión", range)->text(), "2026-03-31");
    }
    clickSave();

    // The invoice's CAI, limit date and next number are stored twice, in the business record and
    // in the fiscal range, and one save has to fill both. The credit note's data is checked in its
    // own range.
    const Business business = BusinessRepository().get();
    EXPECT_TRUE(business.sarEnabled);
    EXPECT_EQ(business.rtn, "08011999123456");
    EXPECT_EQ(business.taxRate, 15);
    EXPECT_EQ(business.cai, "CAI-FAC");
    EXPECT_EQ(business.caiLimitDate, "2026-03-31");
    EXPECT_EQ(business.caiNext, 1);
    const FiscalRange invoice = *FiscalService().of(FiscalRange::kInvoice);
    EXPECT_EQ(invoice.cai, "CAI-FAC");
    EXPECT_EQ(invoice.rangeTo, 500);
    EXPECT_EQ(invoice.limitDate, "2026-03-31");
    const FiscalRange credit = *FiscalService().of(FiscalRange::kCreditNote);
    EXPECT_EQ(credit.cai, "CAI-NC");
    EXPECT_EQ(credit.docType, "03");
    EXPECT_EQ(credit.limitDate, "2026-03-31");
    EXPECT_EQ(newestToast(), "Los cambios ya están aplicados");
}

TEST_F(ConfiguracionPageTest, IncompleteSarListsWhatIsMissingAndWritesNothing) {
    showPage();
    QTest::mouseClick(page_->findChild<SarCard*>()->sarSwitch(), Qt::LeftButton);
    // A blank rate does not count as a gap: the list below has six rows and none is about the ISV.
    // A typed 0 does count, as the third save shows.
    type("ISV (%)", "");
    QStringList gaps;
    readGaps(gaps);
    clickSave();
    EXPECT_EQ(gaps,
              QStringList({"Falta el RTN del negocio", "Falta el CAI", "Falta el rango inicial",
                           "Falta el rango final", "Falta el correlativo siguiente",
                           "Falta la fecha límite de emisión"}));
    EXPECT_FALSE(BusinessRepository().get().sarEnabled);

    type("RTN", "0801");
    type("CAI (Clave de Autorización)", "CAI");
    type("Rango inicial", "1");
    type("Rango final", "500");
    // 501 is one past the end of the range 1 to 500. With the other fields filled in, it is the
    // only gap left.
    type("Correlativo siguiente", "501");
    pickDay(QDate(2026, 3, 31));
    QTest::mouseClick(rowActionWithTip(page_, QStringLiteral("Elegir fecha")), Qt::LeftButton);
    gaps.clear();
    readGaps(gaps);
    clickSave();
    EXPECT_EQ(gaps, QStringList({"Falta un correlativo siguiente dentro del rango (1 a 500)"}));

    type("Correlativo siguiente", "1");
    type("ISV (%)", "0");
    gaps.clear();
    readGaps(gaps);
    // Without this wait the click could count as the second half of a double click on the previous
    // save and be ignored.
    QTest::qWait(QApplication::doubleClickInterval());
    clickSave();
    EXPECT_EQ(gaps, QStringList({"Falta la tasa de ISV (en Datos del negocio)"}));

    // Blank again instead of 0: this time no dialog is expected, and the save goes through with a
    // rate of 0.
    type("ISV (%)", "");
    QTest::qWait(QApplication::doubleClickInterval());
    clickSave();
    EXPECT_TRUE(BusinessRepository().get().sarEnabled);
    EXPECT_EQ(BusinessRepository().get().taxRate, 0);
}

// The next number can move while the page is open, because invoices keep being issued. Saving must
// not put back the value the page loaded, yet a number the user types must still win.
TEST_F(ConfiguracionPageTest, NumbersIssuedWhileOpenAreKept) {
    FiscalRange range = *FiscalService().of(FiscalRange::kInvoice);
    range.cai = "CAI";
    range.rangeFrom = 1;
    range.rangeTo = 1000;
    range.nextNumber = 10;
    range.limitDate = "2099-12-31";
    FiscalService().save(range);
    showPage();
    // The page has loaded 10 as the next number. These two calls use up 10 and 11, so the stored
    // value is 12, and a save that only changes the RTN has to leave it there.
    FiscalService().nextInvoice();
    FiscalService().nextInvoice();
    type("RTN", "0801");
    clickSave();
    EXPECT_EQ(FiscalService().of(FiscalRange::kInvoice)->nextNumber, 12);

    // The range's fields must be visible for type() to find them, hence the switch. 900 lies
    // within 1 to 1000, so it is accepted and replaces the 12.
    QTest::mouseClick(page_->findChild<SarCard*>()->sarSwitch(), Qt::LeftButton);
    type("Correlativo siguiente", "900");
    type("ISV (%)", "15");
    pickDay(QDate(2026, 3, 31));
    QTest::mouseClick(rowActionWithTip(page_, QStringLiteral("Elegir fecha")), Qt::LeftButton);
    QTest::qWait(QApplication::doubleClickInterval());
    clickSave();
    EXPECT_EQ(FiscalService().of(FiscalRange::kInvoice)->nextNumber, 900);
    EXPECT_EQ(BusinessRepository().get().caiNext, 900);
}

TEST_F(ConfiguracionPageTest, AFailingSaveShowsWhyAndKeepsEverything) {
    showPage();
    const Business before = BusinessRepository().get();
    // One refused key is enough to fail the save. The business record and session_lock_minutes are
    // checked as well, to show that no other part of the save stays behind.
    refuseMetaKey("pd_exempt");
    type("Nombre del negocio", "Pulperia La Esquina");
    clickSave();
    EXPECT_TRUE(newestToast().startsWith("No se pudo guardar: "));
    EXPECT_EQ(BusinessRepository().get(), before);
    EXPECT_TRUE(meta("session_lock_minutes").isNull());
    // What the user typed is still in the field and the button works, so the save can be tried
    // again without typing it anew.
    EXPECT_EQ(fieldNamed("Nombre del negocio")->text(), "Pulperia La Esquina");
    EXPECT_TRUE(page_->saveButton()->isEnabled());
}

TEST_F(ConfiguracionPageTest, ADoubleClickSavesOnce) {
    showPage();
    // A second save would write the same values again and leave no trace in app_meta. The trigger
    // adds a row to `saves` for each insert of session_lock_minutes, which makes the number of
    // saves countable.
    LocalDb::instance().database().execute("CREATE TABLE saves (n INTEGER)");
    LocalDb::instance().database().execute(
        "CREATE TRIGGER count_saves AFTER INSERT ON app_meta WHEN NEW.key = "
        "'session_lock_minutes' BEGIN INSERT INTO saves VALUES (1); END");
    // The two clicks of a double click, as the system delivers them.
    QTest::mouseClick(page_->saveButton(), Qt::LeftButton);
    // Sent with no wait in between, so it falls within the double-click interval.
    QTest::mouseClick(page_->saveButton(), Qt::LeftButton);
    EXPECT_EQ(count("SELECT COUNT(*) FROM saves"), 1);
}

TEST_F(ConfiguracionPageTest, NavigationAndOverviewFollowTheWidth) {
    showPage(1366, 768);
    // Resizes the host and checks that the page really took that width; otherwise the limits
    // tested below would be measured at some other size.
    const auto widen = [this](int pageWidth) {
        host_->resize(pageWidth, 768);
        settleLayouts();
        EXPECT_EQ(page_->width(), pageWidth);
    };
    // The navigation changes exactly at 620: at 619 it is compact and the section's name is
    // available as a tooltip, at 620 it is not compact.
    widen(619);
    EXPECT_TRUE(page_->nav()->isCompact());
    EXPECT_EQ(page_->nav()->itemFor(SettingsSection::datos)->toolTip(), "Datos del negocio");
    widen(620);
    EXPECT_FALSE(page_->nav()->isCompact());

    // The part of the page's width that is not content, measured with the navigation at full size.
    // Adding it to a wanted content width gives the page width to ask for: if the content were 380
    // wide here, the margin would be 240 and a page of 1240 would give 1000.
    const int margin = 620 - page_->contentWidth();
    widen(1000 + margin);
    // A content width of 1000 still has one column; the second appears at 1001.
    EXPECT_EQ(page_->contentWidth(), 1000);
    EXPECT_FALSE(page_->twoColumnOverview());
    widen(1001 + margin);
    EXPECT_TRUE(page_->twoColumnOverview());
}

TEST_F(ConfiguracionPageTest, OneCardOneValueWhereverItShows) {
    showPage();
    // Typed in the overview and never saved, so finding it in the business data section shows that
    // both places share the value on screen, not one read from the database.
    type("RTN", "0801-1999");
    QTest::mouseClick(page_->nav()->itemFor(SettingsSection::datos), Qt::LeftButton);
    EXPECT_EQ(fieldNamed("RTN")->text(), "0801-1999");
    EXPECT_EQ(page_->visibleCards().size(), 1);
}

TEST_F(ConfiguracionPageTest, IsvWarningsFollowTheTypingInPlace) {
    showPage();
    auto* datos = page_->findChild<DatosCard*>();
    const auto shownWarnings = [datos] {
        int shown = 0;
        // isVisible() adds 0 or 1, so the result is the number of notice boxes on screen, not the
        // number that exist.
        for (AppNoticeBox* box : datos->findChildren<AppNoticeBox*>())
            shown += box->isVisible();
        return shown;
    };
    EXPECT_EQ(shownWarnings(), 0);
    QLineEdit* isv = fieldNamed("ISV (%)");
    isv->setFocus();
    isv->selectAll();
    // The comma is taken as a decimal separator: "15,5" typed is shown as 15.5% in the warning.
    QTest::keyClicks(isv, "15,5");
    EXPECT_EQ(shownWarnings(), 1);
    EXPECT_TRUE(datos->findChildren<AppNoticeBox*>().at(1)->textLabel()->text().startsWith(
        "Estás cobrando ISV (15.5%)"));
    // The warning appears while the user is typing, so the field must keep the focus; rebuilding
    // the card to show the box would lose it.
    EXPECT_EQ(QApplication::focusWidget(), isv);
    QTest::mouseClick(page_->findChild<SarCard*>()->sarSwitch(), Qt::LeftButton);
    isv->setFocus();
    QTest::keyClick(isv, Qt::Key_End);
    // Four backspaces from the end, one for each character of "15,5", so the card passes through
    // each shorter value before the field is empty.
    for (int i = 0; i < 4; ++i)
        QTest::keyClick(isv, Qt::Key_Backspace);
    EXPECT_EQ(isv->text(), "");
    EXPECT_EQ(QApplication::focusWidget(), isv);
    EXPECT_EQ(shownWarnings(), 1);  // invoicing with no rate
}

TEST_F(ConfiguracionPageTest, LogoIsStoredAtOnceAndBadFilesLeaveItAlone) {
    showPage();
    LogoRow* logo = page_->findChild<LogoRow*>();
    const QString dir = company_.data().path();
    // The button's text depends on whether a logo is already stored, so it is looked up again for
    // each pick. The row is busy for a while after the click, and neither the error text nor the
    // stored logo is checked before that ends.
    const auto choose = [&](const QString& path) {
        fileAnswer_ = path;
        QTest::mouseClick(buttonWithText(logo, TicketLogo::hasLogo() ? "Cambiar" : "Cargar logo"),
                          Qt::LeftButton);
        EXPECT_TRUE(waitUntil([logo] { return !logo->isBusy(); }));
    };
    // The limit is inclusive: a file of exactly kMaxBytes is accepted, and the next one, a single
    // byte larger, is refused.
    choose(pngOfSize(dir + "/exacto.png", LogoPick::kMaxBytes));
    EXPECT_EQ(logo->errorText(), "");
    // Save is not clicked in this test, so the pick itself must have written the key. This copy is
    // compared after each refused file to show that the old logo is still there.
    const QString stored = meta("ticket_logo_png");
    EXPECT_FALSE(stored.isEmpty());

    choose(pngOfSize(dir + "/grande.png", LogoPick::kMaxBytes + 1));
    EXPECT_EQ(logo->errorText(),
              "Esa imagen pesa demasiado. Usá una más liviana, de menos de 3 MB.");
    EXPECT_EQ(meta("ticket_logo_png"), stored);

    // Plain text under a .png name: the content decides, not the extension. The empty file below
    // gets the same message.
    QFile text(dir + "/notas.png");
    text.open(QIODevice::WriteOnly);
    text.write("esto no es una imagen");
    text.close();
    choose(text.fileName());
    EXPECT_EQ(logo->errorText(), "No pude leer esa imagen. Probá con un PNG o un JPG.");
    EXPECT_EQ(meta("ticket_logo_png"), stored);

    QFile empty(dir + "/vacio.png");
    empty.open(QIODevice::WriteOnly);
    empty.close();
    choose(empty.fileName());
    EXPECT_EQ(logo->errorText(), "No pude leer esa imagen. Probá con un PNG o un JPG.");
    EXPECT_EQ(meta("ticket_logo_png"), stored);

    QTest::mouseClick(buttonWithText(logo, "Quitar"), Qt::LeftButton);
    EXPECT_EQ(meta("ticket_logo_png"), "");
    EXPECT_NE(buttonWithText(logo, "Cargar logo"), nullptr);
}

TEST_F(ConfiguracionPageTest, AKindSwitchesOnExactlyItsModules) {
    // Starts with all the optional modules on, so that a change of kind has something to switch
    // off and an unwanted change shows up.
    OptionalModules::save(OptionalModules::todos());
    showPage();
    page_->showSection(SettingsSection::rubro);
    RubroCard* rubro = page_->findChild<RubroCard*>();
    // Chips and BusinessKind::all() share the same order, so one index serves both. The assertion
    // stops the test if the list is reordered, before a wrong chip is clicked.
    const int restaurante = 6;
    ASSERT_EQ(BusinessKind::all().at(restaurante).key, "restaurante");

    // Backing out of the confirmation must leave both the kind and the modules as they were.
    answerNextDialog(false);
    QTest::mouseClick(rubro->chips().at(restaurante), Qt::LeftButton);
    EXPECT_EQ(BusinessKind::current().key, "general");
    EXPECT_EQ(OptionalModules::enabled(), OptionalModules::todos());

    // Only the modules' key is refused, while the kind's own key could still be written. The kind
    // staying at "general" shows that the two are changed together or not at all.
    refuseMetaKey("enabled_modules");
    answerNextDialog(true);
    QTest::mouseClick(rubro->chips().at(restaurante), Qt::LeftButton);
    EXPECT_EQ(BusinessKind::current().key, "general");
    // Both outcomes mean no change: the key may not have been written yet, or it may hold the
    // default.
    EXPECT_TRUE(meta("business_kind").isNull() || meta("business_kind") == "general");
    EXPECT_EQ(OptionalModules::enabled(), OptionalModules::todos());
    // The text given by the trigger reaches the user through the toast.
    EXPECT_TRUE(newestToast().contains("disco lleno"));

    // The trigger lives in the company's database until it is dropped, and the last attempt needs
    // the write to succeed.
    LocalDb::instance().database().execute("DROP TRIGGER refuse_enabled_modules");
    answerNextDialog(true);
    QTest::mouseClick(rubro->chips().at(restaurante), Qt::LeftButton);
    EXPECT_EQ(BusinessKind::current().key, "restaurante");
    EXPECT_EQ(meta("business_kind"), "restaurante");
    // The modules are replaced, not added to: out of the full set, only the one for this kind
    // stays on.
    EXPECT_EQ(OptionalModules::enabled(), QStringList({"Mesas"}));
    EXPECT_EQ(meta("enabled_modules"), "Mesas");
    EXPECT_TRUE(rubro->chips().at(restaurante)->isSelected());
}

TEST_F(ConfiguracionPageTest, SwitchesThatActAtOnce) {
    // stockMode is static and outlives a single test, so it is read again from this test's company
    // before the page uses it.
    PosSettings::load();
    showPage();
    page_->showSection(SettingsSection::puntoDeVenta);
    QComboBox* stock = page_->findChild<PosCard*>()->stockModeChoice();
    stock->setCurrentIndex(stock->findText("No dejar vender"));
    // Choosing a mode changes the value in memory at once, but app_meta has no entry until Save is
    // clicked further down.
    EXPECT_EQ(PosSettings::stockMode, StockMode::block);
    EXPECT_TRUE(meta("pos_stock_mode").isNull());

    QTest::mouseClick(page_->findChild<BandejaCard*>()->trayChoice(), Qt::LeftButton);
    // The tray setting goes out through the fixture's callback on the click itself, with a single
    // call and without Save.
    EXPECT_EQ(trayCalls_, QList<bool>({true}));

    page_->showSection(SettingsSection::seguridad);
    QComboBox* lock = page_->findChild<SeguridadCard*>()->lockChoice();
    lock->setCurrentIndex(lock->findText("Nunca"));
    clickSave();
    // "Nunca" is stored as 0 minutes.
    EXPECT_EQ(meta("session_lock_minutes"), "0");
    EXPECT_EQ(meta("pos_stock_mode"), "bloquear");
    PosSettings::load();
}

TEST_F(ConfiguracionPageTest, AFailedLoadOffersRetryAndNoSave) {
    // Renaming the table makes the page's read fail without losing the rows, so the same data is
    // there again for the retry.
    LocalDb::instance().database().execute("ALTER TABLE business RENAME TO business_aside");
    showPage();
    EXPECT_FALSE(page_->isLoaded());
    // With nothing loaded, a save could write blank fields over the real data, so the button stays
    // disabled until a load succeeds.
    EXPECT_FALSE(page_->saveButton()->isEnabled());
    QPushButton* retry = buttonWithText(page_, "Reintentar");
    ASSERT_NE(retry, nullptr);
    LocalDb::instance().database().execute("ALTER TABLE business_aside RENAME TO business");
    // The retry loads into the same page; showPage() is not called again.
    QTest::mouseClick(retry, Qt::LeftButton);
    EXPECT_TRUE(page_->isLoaded());
    EXPECT_TRUE(page_->saveButton()->isEnabled());
    EXPECT_NE(fieldNamed("Nombre del negocio"), nullptr);
}

TEST_F(ConfiguracionPageTest, ASecondCopyInTheSameMinuteIsKeptBeside) {
    showPage();
    page_->showSection(SettingsSection::copias);
    CopiasCard* copias = page_->findChild<CopiasCard*>();
    // An empty file under the suggested name stands for a copy already made this minute. It goes
    // into the default folder, where the card will write its own.
    const QDir folder(BackupService::instance().defaultDir());
    const QString first = BackupService::suggestedName();
    QFile placed(folder.filePath(first));
    ASSERT_TRUE(placed.open(QIODevice::WriteOnly));
    placed.close();
    QTest::mouseClick(buttonWithText(copias, "Crear copia ahora"), Qt::LeftButton);
    EXPECT_TRUE(waitUntil([copias] { return !copias->isBusy(); }));
    EXPECT_EQ(newestToast(), "Copia de seguridad creada");
    EXPECT_FALSE(meta("last_manual_backup").isEmpty());
    EXPECT_EQ(QFileInfo(placed).size(), 0);         // the first copy was not replaced
    // The suggested name changes with the minute. If it changed during the test, the new copy had
    // no clash and got no suffix, so the check for "-2" applies only while the name is the same.
    if (BackupService::suggestedName() == first) {  // the minute did not turn meanwhile
        EXPECT_TRUE(
            QFileInfo::exists(folder.filePath(QFileInfo(first).completeBaseName() + "-2.db")));
    }
    // Suffixes count up to the first free name: with x.db and x-2.db taken, the answer is x-3.db.
    EXPECT_EQ(CopiasCard::freeName(folder.path(), first),
              folder.filePath(QFileInfo(first).completeBaseName() + "-3.db"));
}

// A window dragged narrower or wider re-fits the cards it shows: the room the
// page keeps at its sides follows the width, not the size it was opened at.
TEST_F(ConfiguracionPageTest, ResizingTheWindowRefitsTheCards) {
    showPage(1366, 768);
    for (const SettingsSection section :
         {SettingsSection::general, SettingsSection::dispositivos, SettingsSection::cajas}) {
        page_->showSection(section);
        // Narrow, wide and narrow again: the second narrow pass catches widths that the cards kept
        // from the wide one.
        for (const QSize size : {QSize(390, 844), QSize(1024, 768), QSize(390, 844)}) {
            host_->resize(size);
            settleLayouts();
            EXPECT_TRUE(fitsItsWindow(host_)) << static_cast<int>(section);
        }
        // Back to the opening size, so the next section is also first shown wide and then
        // narrowed.
        host_->resize(1366, 768);
    }
}

TEST_F(ConfiguracionPageTest, TheLimitDateCalendarJumpsAYearAtATime) {
    showPage();
    QTest::mouseClick(page_->findChild<SarCard*>()->sarSwitch(), Qt::LeftButton);
    QDate opened;
    QDate shownAfterJumps;
    whenDialogOpens([&](AppModalOverlay* dialog) {
        auto* calendar = dialog->findChild<QCalendarWidget*>();
        opened = calendar->selectedDate();
        auto* forward = calendar->findChild<QAbstractButton*>(QStringLiteral("yearForward"));
        auto* back = calendar->findChild<QAbstractButton*>(QStringLiteral("yearBack"));
        // In a lambda this assertion only leaves the handler, not the test. It keeps the lines
        // below from using a null button.
        ASSERT_TRUE(forward && back);
        EXPECT_TRUE(forward->isVisible());
        EXPECT_EQ(forward->toolTip(), QStringLiteral("Un año después"));
        // Three years forward and one back make two years on: opened in March 2026, the calendar
        // would end at March 2028. Both buttons are tested in one pass.
        for (int i = 0; i < 3; ++i)
            QTest::mouseClick(forward, Qt::LeftButton);
        QTest::mouseClick(back, Qt::LeftButton);
        // The calendar only tells its year and month, so the first day stands in to make a date
        // that can be compared.
        shownAfterJumps = QDate(calendar->yearShown(), calendar->monthShown(), 1);
        QTest::mouseClick(buttonWithText(dialog, QStringLiteral("Elegir")), Qt::LeftButton);
    });
    QTest::mouseClick(rowActionWithTip(page_, QStringLiteral("Elegir fecha")), Qt::LeftButton);
    const QDate twoYearsOn = opened.addYears(2);
    EXPECT_EQ(shownAfterJumps, QDate(twoYearsOn.year(), twoYearsOn.month(), 1))
        << "the calendar shows the month of the day chosen";
    // The jumps must move the selected day along with the month on view, because "Elegir" takes
    // the selected day.
    EXPECT_EQ(fieldNamed("Fecha límite de emisión")->text(), twoYearsOn.toString(Qt::ISODate));
}

TEST_F(ConfiguracionPageTest, AnEmptyNextNumberTakesTheRangesFirstNumber) {
    showPage();
    QTest::mouseClick(page_->findChild<SarCard*>()->sarSwitch(), Qt::LeftButton);
    ASSERT_TRUE(fieldNamed("Correlativo siguiente")->text().isEmpty());
    type("Rango inicial", "1001");
    EXPECT_EQ(fieldNamed("Correlativo siguiente")->text(), "1001");
    // A second value shows that the link lasts: the next number was filled in by the page, not
    // typed, so it goes on from 1001 to 2001.
    type("Rango inicial", "2001");
    EXPECT_EQ(fieldNamed("Correlativo siguiente")->text(), "2001") << "it follows while untouched";

    type("RTN", "0801");
    type("ISV (%)", "15");
    type("CAI (Clave de Autorización)", "CAI");
    type("Rango final", "3000");
    pickDay(QDate(2026, 3, 31));
    QTest::mouseClick(rowActionWithTip(page_, QStringLiteral("Elegir fecha")), Qt::LeftButton);
    QStringList gaps;
    // No dialog is expected, but a handler is set anyway: if one did open it would be closed and
    // its rows would show in `gaps`.
    readGaps(gaps);
    clickSave();
    // Drops the handler that was not used; otherwise it would wait for a later dialog and still
    // refer to `gaps`.
    forgetDialogWaits();
    EXPECT_EQ(gaps, QStringList());
    EXPECT_EQ(FiscalService().of(FiscalRange::kInvoice)->nextNumber, 2001);

    // Typing in the field ends the link, so changing the first number to 2002 leaves 2050 alone.
    type("Correlativo siguiente", "2050");
    type("Rango inicial", "2002");
    EXPECT_EQ(fieldNamed("Correlativo siguiente")->text(), "2050") << "a typed number stays";
    // Index 1 is the credit note's range, which has a link of its own and has not been typed in
    // yet.
    type("Rango inicial", "1", 1);
    EXPECT_EQ(fieldNamed("Correlativo siguiente", 1)->text(), "1") << "so does the credit note's";
}

TEST_F(ConfiguracionPageTest, CompletarTakesTheUserToTheFirstMissingField) {
    // `what` names the case in failure messages, `typed` pairs labels with the text to enter, and
    // `focused` is the label of the field that should end up with the focus.
    struct Case {
        const char* what;
        QList<std::pair<const char*, const char*>> typed;
        const char* focused;
    };
    // The cases build on each other, because the page is opened once and keeps what was typed. The
    // third enters 900 for a range of 1 to 500; the fourth corrects it to 1, which leaves the
    // limit date as the only gap. Changing their order changes the expected field.
    const QList<Case> cases = {
        {"nothing but the ISV", {{"ISV (%)", "15"}}, "RTN"},
        {"RTN and CAI", {{"RTN", "0801"}, {"CAI (Clave de Autorización)", "CAI"}}, "Rango inicial"},
        {"a next number out of the range",
         {{"Rango inicial", "1"}, {"Rango final", "500"}, {"Correlativo siguiente", "900"}},
         "Correlativo siguiente"},
        {"all but the limit date", {{"Correlativo siguiente", "1"}}, "Fecha límite de emisión"},
    };
    showPage();
    QTest::mouseClick(page_->findChild<SarCard*>()->sarSwitch(), Qt::LeftButton);
    for (const Case& c : cases) {
        // type() finds only visible fields, and the previous round may have ended in another
        // section.
        QTest::mouseClick(page_->nav()->itemFor(SettingsSection::general), Qt::LeftButton);
        for (const auto& [label, text] : c.typed)
            type(QString::fromUtf8(label), QString::fromUtf8(text));
        // Elsewhere on the page first: the first missing field may be on another section.
        QTest::mouseClick(page_->nav()->itemFor(SettingsSection::puntoDeVenta), Qt::LeftButton);
        QStringList gaps;
        readGaps(gaps);
        // The rounds save one after another, so each waits until its click can no longer count as
        // part of a double click.
        QTest::qWait(QApplication::doubleClickInterval());
        clickSave();
        ASSERT_FALSE(gaps.isEmpty()) << c.what;
        settleLayouts();
        QLineEdit* field = fieldNamed(QString::fromUtf8(c.focused));
        ASSERT_TRUE(field) << c.what;
        // Asks the window, not the application, so the result does not depend on the window being
        // active on the desktop.
        EXPECT_EQ(page_->window()->focusWidget(), field) << c.what;
        // The visible region is empty when the scroll area clips the field away, so this fails if
        // the field has the focus but is still out of view.
        EXPECT_FALSE(field->visibleRegion().isEmpty()) << c.what << ": scrolled into view";
    }
}
