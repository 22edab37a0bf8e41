/*
 * Drives the product form through real key presses and clicks, then checks what reached the
 * database, the pictures folder, the toasts and the printer. Each test that gets a form on screen
 * hands withForm a function that works on it while it is open; what was stored is read once
 * withForm has returned. Settings that outlive a single form, such as the signed-in name, the
 * automatic barcode, the printer and the business kind, are shared by the whole process, so a test
 * that changes one relies on TearDown or on its own last lines to put it back. File choosers are
 * answered in advance, and handlers for nested dialogs are registered before the click that opens
 * them.
 */
#include "product_form_fixture.h"

#include "core/app_paths.h"
#include "core/signed_in_user.h"
#include "data/catalogue/product_defaults.h"
#include "data/catalogue/product_repository.h"
#include "data/company/database_task.h"
#include "data/company/local_db.h"
#include "data/settings/business_kind.h"
#include "db/app_exec.h"
#include "printing/label_builder.h"
#include "printing/printer_service.h"
#include "support/fake_printer.h"
#include "support/fixed_clock.h"
#include "support/ui_helpers.h"
#include "ui/products/product_code_preview.h"
#include "ui/products/product_form.h"
#include "ui/shared/inputs/app_input.h"
#include "ui/products/product_form_general_tab.h"
#include "ui/products/product_picture_row.h"
#include "ui/shared/buttons/app_primary_button.h"
#include "ui/shared/buttons/app_tappable.h"
#include "ui/shared/dialogs/app_modal_overlay.h"
#include "ui/shared/dialogs/lista_picker.h"
#include "ui/shared/dialogs/ticket_preview_dialog.h"
#include "ui/shared/feedback/toast_host.h"
#include "ui/shared/inputs/app_segmented.h"
#include "ui/shared/inputs/app_tab_row.h"
#include "ui/shared/inputs/campo_lista.h"
#include "ui/shared/inputs/file_chooser.h"
#include "ui/shared/text/app_label.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTcpServer>
#include <QTest>
#include <QTextEdit>

#include <atomic>
#include <chrono>
#include <thread>

namespace {

// Clears and types through key events instead of setText, so the field emits textEdited as it does
// for a user. Selecting everything first makes the one Backspace empty the field whatever it held.
void retype(QLineEdit* field, const QString& text) {
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Backspace);
    QTest::keyClicks(field, text);
}

// The match is exact, not a substring. A label on a hidden tab does not count, because isVisible
// is false when an ancestor is hidden.
bool showsText(const QWidget* root, const QString& text) {
    for (const QLabel* label : root->findChildren<QLabel*>()) {
        if (label->isVisible() && label->text() == text)
            return true;
    }
    return false;
}

// The stored value alone is not enough: ProductDefaults::load has to follow it so that the next
// form opens with the new setting.
void setAutoBarcode(bool on) {
    LocalDb::instance().setMeta("pd_auto_barcode", on ? "1" : "0");
    ProductDefaults::load();
}

QStringList segmentTexts(const AppSegmented* selector) {
    QStringList texts;
    for (const QAbstractButton* segment : selector->segments())
        texts << segment->text();
    return texts;
}

// Opens the category picker of the field and creates `name` there.
void createInPicker(CampoLista* field, const QString& name, const QWidget* form) {
    // Set as the handler's last step, so it stays false if an assertion stops the handler early:
    // ASSERT_NE leaves only the lambda, and the wait at the end is what then fails the helper.
    bool created = false;
    whenDialogOpens(
        [&](AppModalOverlay* dialog) {
            auto* picker = qobject_cast<ListaPicker*>(dialog);
            ASSERT_NE(picker, nullptr);
            QTest::keyClicks(picker->search(), name);
            QTest::mouseClick(picker->createBox(), Qt::LeftButton);
            created = true;
        },
        form);
    QTest::mouseClick(field->findChild<AppTappable*>(), Qt::LeftButton);
    // The handler writes to a local of this function, so the function must not return normally
    // before the handler has run.
    ASSERT_TRUE(waitUntil([&] { return created; }));
}

// Adds a signed-in user to the product form fixture and puts the process-wide settings back after
// each test, so that no test depends on which ran before it.
class ProductFormFlow : public ProductFormTest {
protected:
    void SetUp() override {
        ProductFormTest::SetUp();
        kSignedInUserName().set("Ana");
    }
    // The resets run before the base TearDown because setAutoBarcode writes to the local database,
    // which the fixture still holds at this point.
    void TearDown() override {
        kSignedInUserName().set(QString());
        setAutoBarcode(true);
        PrinterService::instance().saveConfig(PrinterConfig{});
        ProductFormTest::TearDown();
    }
};

// Follows one new item from typing to storage. The name loses its outer spaces, "1,250.50" is read
// with the comma as a thousands separator and gives 1250.5, and the untouched cost is stored as 0.
TEST_F(ProductFormFlow, ANewItemIsSavedFromWhatWasTyped) {
    QString code;
    withForm(std::nullopt, [&](ProductForm& form) {
        EXPECT_TRUE(showsText(&form, "Nuevo producto"));
        QStringList tabs;
        for (const QAbstractButton* tab : form.tabRow()->tabs())
            tabs << tab->text();
        EXPECT_EQ(tabs, QStringList({"General", "Precios", "Inventario", "Impuestos"}));
        EXPECT_EQ(form.tabRow()->current(), 0);
        ProductFormGeneralTab* general = form.generalTab();
        EXPECT_TRUE(showsText(general, "Precio de venta *"));
        // Kept outside the form's lambda because the automatic code is the key by which the stored
        // product and its log entry are found after the form has closed.
        code = general->codeField()->text();
        EXPECT_EQ(code.size(), 13) << "the automatic barcode";
        EXPECT_TRUE(code.startsWith("20"));
        QTest::keyClicks(general->nameField(), "  Cafe molido ");
        QTest::keyClicks(general->priceField(), "1,250.50");
        // A cost left empty reads 0; what is no number is refused (below).
        createInPicker(general->categoryField(), "Lacteos", &form);
        EXPECT_EQ(general->categoryField()->value(), "Lacteos");
        clickSave(form);
        EXPECT_FALSE(form.isVisible());
    });
    const std::optional<Product> saved = stored(code);
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->name, "Cafe molido");
    EXPECT_DOUBLE_EQ(saved->price, 1250.5);
    EXPECT_DOUBLE_EQ(saved->cost, 0);
    EXPECT_EQ(saved->category, "Lacteos");
    EXPECT_EQ(saved->unit, "Unidad");
    // Exactly one row: creating the category in the picker and then saving the product with it
    // must not add it twice.
    EXPECT_EQ(company.db()
                  .rawQuery("SELECT COUNT(*) AS n FROM categories WHERE name = 'Lacteos'")
                  .first()
                  .toInt("n"),
              1);
    // The log entry is tied to the product by its code, and its user name is the one SetUp signed
    // in.
    EXPECT_EQ(company.db()
                  .rawQuery("SELECT user_name FROM activity_log WHERE reference = ?", {code})
                  .first()
                  .toText("user_name"),
              "Ana");
    EXPECT_EQ(savedCalls, 1);
    EXPECT_EQ(newestToast(), "Producto creado");
}

// Tries both incomplete forms in turn: a name with no code, then the code "A-1" with a name of
// spaces only, which counts as no name. The automatic barcode is off, as otherwise the code would
// never be empty.
TEST_F(ProductFormFlow, GuardarDoesNothingWithoutACodeAndAName) {
    setAutoBarcode(false);
    withForm(std::nullopt, [&](ProductForm& form) {
        ProductFormGeneralTab* general = form.generalTab();
        EXPECT_TRUE(general->codeField()->text().isEmpty());
        EXPECT_FALSE(general->codePreview()->isVisible());
        QTest::keyClicks(general->nameField(), "Cafe");
        QTest::mouseClick(form.actionButton(), Qt::LeftButton);
        QTest::keyClicks(general->codeField(), "A-1");
        retype(general->nameField(), "   ");
        QTest::mouseClick(form.actionButton(), Qt::LeftButton);
        // There is no event to wait for when nothing should happen, so this gives a late save or
        // toast time to show up before the checks.
        QTest::qWait(50);
        EXPECT_TRUE(form.isVisible());
        EXPECT_FALSE(form.state().saving);
        EXPECT_TRUE(AppToast::live().isEmpty()) << "no message either";
    });
    EXPECT_EQ(ProductRepository().count(), 0);
    EXPECT_EQ(savedCalls, 0);
}

TEST_F(ProductFormFlow, EntriesSurviveSwitchingTabs) {
    withForm(std::nullopt, [&](ProductForm& form) {
        ProductFormGeneralTab* general = form.generalTab();
        QTest::keyClicks(general->nameField(), "Cafe");
        QTest::keyClicks(general->priceField(), "40");
        QTest::mouseClick(form.tabRow()->tabs()[ProductForm::taxes], Qt::LeftButton);
        EXPECT_EQ(form.currentTab(), ProductForm::taxes);
        EXPECT_EQ(form.tabRow()->current(), ProductForm::taxes);
        EXPECT_FALSE(general->isVisible());
        QTest::mouseClick(form.tabRow()->tabs()[ProductForm::general], Qt::LeftButton);
        ASSERT_TRUE(general->isVisible());
        EXPECT_EQ(general->nameField()->text(), "Cafe");
        EXPECT_EQ(general->priceField()->text(), "40");
        // Beyond the texts in the fields, the product the form would build still has the price
        // typed before the tabs were switched.
        EXPECT_EQ(form.state().built().price, 40);
    });
}

TEST_F(ProductFormFlow, AFileThatIsNoPictureIsNotTaken) {
    // The name ends in .png but the content is plain text, so the refusal has to come from the
    // content and not from the extension.
    const QString notes = QDir(picked.path()).filePath("notas.png");
    QFile file(notes);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("no es una imagen");
    file.close();
    FileChooser::answerForTesting([notes](const QString&) { return notes; });
    withForm(std::nullopt, [&](ProductForm& form) {
        ProductPictureRow* picture = form.generalTab()->pictureRow();
        QTest::mouseClick(picture->pickButton(), Qt::LeftButton);
        // Checked straight after the click without waiting, so the refusal has to be given within
        // the click itself. The button text and the empty chosenPicture then show that the form
        // kept nothing of the file.
        EXPECT_EQ(AppToast::live().last()->type(), ToastType::error);
        EXPECT_EQ(picture->pickButton()->text(), "Agregar imagen");
        EXPECT_TRUE(form.state().chosenPicture.isEmpty());
    });
}

TEST_F(ProductFormFlow, ANegativePriceIsRefusedOnTheForm) {
    withForm(std::nullopt, [&](ProductForm& form) {
        QTest::keyClicks(form.generalTab()->nameField(), "Cafe");
        QTest::keyClicks(form.generalTab()->priceField(), "-5");
        QTest::mouseClick(form.actionButton(), Qt::LeftButton);
        // The refusal is shown at the price field and the typed "-5" stays there to be corrected.
        // The button must be enabled again, or a corrected price could not be saved.
        EXPECT_EQ(AppInput::of(form.generalTab()->priceField())->errorText(),
                  "El monto no puede ser negativo.");
        EXPECT_EQ(form.generalTab()->priceField()->text(), "-5");
        EXPECT_TRUE(form.isVisible());
        EXPECT_TRUE(form.actionButton()->isEnabled());
    });
    EXPECT_EQ(ProductRepository().count(), 0);
}

TEST_F(ProductFormFlow, GenerarCodigoAndTheCodePreview) {
    setAutoBarcode(false);
    withForm(std::nullopt, [&](ProductForm& form) {
        ProductFormGeneralTab* general = form.generalTab();
        ProductCodePreview* preview = general->codePreview();
        {
            // The clock is stopped only around the click, since the code is made from the time.
            // The last ten digits of 1700123456789 are 0123456789; after the prefix 20 they give
            // 200123456789. The EAN-13 check digit follows: 22 + 3 × 25 = 97, so 3, and the code
            // is 2001234567893.
            const FixedClock clock(QDateTime::fromMSecsSinceEpoch(1'700'123'456'789LL, Qt::UTC));
            QTest::mouseClick(general->generateButton(), Qt::LeftButton);
        }
        EXPECT_EQ(general->codeField()->text(), "2001234567893");
        ASSERT_TRUE(preview->isVisible());
        EXPECT_TRUE(preview->bars()->isVisible());
        EXPECT_FALSE(preview->bars()->pixmap().isNull());
        EXPECT_TRUE(preview->qr()->isVisible());
        EXPECT_FALSE(preview->refusal()->isVisible());

        // Only the last digit differs from the generated code, 0 where 3 is right. The bars give
        // way to the refusal text while the QR stays, as it does not depend on the check digit.
        retype(general->codeField(), "2001234567890");  // a wrong check digit
        EXPECT_FALSE(preview->bars()->isVisible());
        EXPECT_TRUE(preview->refusal()->isVisible());
        EXPECT_EQ(preview->refusal()->text(), "Código no válido para barras");
        EXPECT_TRUE(preview->qr()->isVisible());

        // Such a code still prints its label (as Code 128); no printer: the preview.
        bool previewed = false;
        whenDialogOpens(
            [&](AppModalOverlay* dialog) {
                auto* ticket = qobject_cast<TicketPreviewDialog*>(dialog);
                ASSERT_NE(ticket, nullptr);
                EXPECT_TRUE(showsText(ticket, "Etiqueta"));
                EXPECT_TRUE(showsText(ticket, "Así va a salir impresa"));
                // Nothing but the code was typed, so the label falls back to "Producto" for the
                // name and 0.00 for the price.
                EXPECT_EQ(ticket->sheet()->toPlainText(), "Producto\nL 0.00\n[ 2001234567890 ]");
                previewed = true;
                QTest::mouseClick(ticket->closeButton(), Qt::LeftButton);
            },
            &form);
        QTest::mouseClick(preview->labelButton(), Qt::LeftButton);
        // Waits for the form to be the active modal window again as well as for the handler, so
        // that the typing below does not start while the ticket preview is still closing.
        ASSERT_TRUE(
            waitUntil([&] { return previewed && QApplication::activeModalWidget() == &form; }));

        // A code of spaces only counts as none, so the whole preview goes away.
        retype(general->codeField(), "  ");
        EXPECT_FALSE(preview->isVisible());
    });
}

// What is typed into the form, and the label data that should come out of it.
struct LabelCase {
    const char* label;
    const char* name;
    const char* price;
    LabelData printed;
};

// Reads the label from the form as it stands, with nothing saved. Code and name are trimmed, so "
// A-100 " prints as A-100; a blank name becomes "Producto" and the price "abc" becomes 0.
TEST_F(ProductFormFlow, TheLabelGoesToThePrinterAsTheFormShowsIt) {
    const LabelCase cases[] = {
        {"blank name, price that is no number", "  ", "abc", {"Producto", "A-100", 0, "L"}},
        {"name and price", " Cafe Maya ", "1,250.5", {"Cafe Maya", "A-100", 1250.5, "L"}},
    };
    for (const LabelCase& c : cases) {
        SCOPED_TRACE(c.label);
        // A new printer for each case, so its job list starts empty and the first job is the one
        // this case sent.
        FakePrinter printer;
        useNetworkPrinter(printer.port());
        // With the automatic barcode on, the field would already hold a code and " A-100 " would
        // be typed onto the end of it.
        setAutoBarcode(false);
        withForm(std::nullopt, [&](ProductForm& form) {
            ProductFormGeneralTab* general = form.generalTab();
            QTest::keyClicks(general->codeField(), " A-100 ");
            QTest::keyClicks(general->nameField(), c.name);
            QTest::keyClicks(general->priceField(), c.price);
            QTest::mouseClick(general->codePreview()->labelButton(), Qt::LeftButton);
            ASSERT_TRUE(
                waitUntil([] { return newestToast() == "Etiqueta enviada a la impresora"; }));
        });
        ASSERT_TRUE(printer.waitForJobs(1));
        // Compares the bytes received with those LabelBuilder makes from the expected data, so a
        // difference in any printed value fails the test.
        EXPECT_EQ(printer.jobs.first(), LabelBuilder(c.printed).toEscPos());
    }
}

TEST_F(ProductFormFlow, APrinterThatCannotBeReachedIsToldInAnErrorToast) {
    // Listening and closing again yields a port number that was free a moment ago, so a connection
    // to it should be refused at once instead of running into a timeout.
    QTcpServer gone;
    ASSERT_TRUE(gone.listen(QHostAddress::LocalHost));
    const quint16 port = gone.serverPort();
    gone.close();
    useNetworkPrinter(port);
    withForm(std::nullopt, [&](ProductForm& form) {
        QTest::mouseClick(form.generalTab()->codePreview()->labelButton(), Qt::LeftButton);
        ASSERT_TRUE(waitUntil([] { return !AppToast::live().isEmpty(); }));
        EXPECT_EQ(AppToast::live().last()->type(), ToastType::error);
        EXPECT_FALSE(newestToast().isEmpty());
    });
}

// Changes three things at once, picture, code and name, and has the save refused because A-100
// belongs to the rice. The form must keep the entries and come out of its busy state, while the
// stored product and its picture file stay as they were.
TEST_F(ProductFormFlow, ACodeOfAnotherProductKeepsTheFormOpenWithItsEntries) {
    addProduct("A-100", "Arroz");
    const Product beans = addProduct("B-200", "Frijol", 3, true);
    FileChooser::answerForTesting([this](const QString&) { return pictureToPick("nueva.png"); });
    withForm(beans, [&](ProductForm& form) {
        ProductFormGeneralTab* general = form.generalTab();
        QTest::mouseClick(general->pictureRow()->pickButton(), Qt::LeftButton);
        retype(general->codeField(), "A-100");
        QTest::keyClicks(general->nameField(), " rojo");
        clickSave(form);
        EXPECT_TRUE(form.isVisible());
        EXPECT_EQ(newestToast(), "Ya existe un producto con el código A-100");
        EXPECT_EQ(general->nameField()->text(), "Frijol rojo");
        EXPECT_EQ(general->codeField()->text(), "A-100");
        EXPECT_TRUE(form.actionButton()->isEnabled());
        EXPECT_FALSE(form.actionButton()->busy());
        EXPECT_TRUE(form.closeButton()->isEnabled());
        EXPECT_TRUE(form.closeCross()->isEnabled());
    });
    EXPECT_EQ(stored("B-200"), beans);
    // The list must hold the old file and nothing else, so a copy made of the new picture during
    // the refused save would show up here.
    EXPECT_EQ(storedPictures(), QStringList{beans.imagePath}) << "the new picture is dropped";
    EXPECT_EQ(savedCalls, 0);
}

// Makes the save fail at two different points, in the database and while reading the picture, and
// expects the same outcome from both: the form open with its entries, the row unchanged, the old
// picture kept and the new one dropped.
TEST_F(ProductFormFlow, AFailedSaveSaysSoAndKeepsTheFormAndTheOldPicture) {
    const struct {
        // Run between choosing the picture and clicking the save button, so the choice itself
        // succeeds and only the save meets the failure.
        const char* label;
        // What makes the save fail, once the new picture was chosen.
        std::function<void(const QString& chosen)> spoil;
        const char* sentence;
    } cases[] = {
        {"the database refuses the row",
         [this](const QString&) {
             company.db().execute(
                 "CREATE TRIGGER refuse BEFORE UPDATE ON products "
                 "BEGIN SELECT RAISE(ABORT, 'negado'); END");
         },
         "No se pudo guardar: "},
        {"the chosen file is gone", [](const QString& chosen) { QFile::remove(chosen); },
         "No se pudo guardar: No se pudo leer la imagen"},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // The code carries a counter, B-1 then B-2, because the product of the first case is still
        // in the database when the second begins.
        const Product beans = addProduct(QString("B-%1").arg(++n), "Frijol", 3, true);
        const QStringList before = storedPictures();
        const QString chosen = pictureToPick("nueva.png");
        FileChooser::answerForTesting([chosen](const QString&) { return chosen; });
        withForm(beans, [&](ProductForm& form) {
            QTest::mouseClick(form.generalTab()->pictureRow()->pickButton(), Qt::LeftButton);
            QTest::keyClicks(form.generalTab()->nameField(), " rojo");
            c.spoil(chosen);
            clickSave(form);
            EXPECT_TRUE(form.isVisible());
            EXPECT_TRUE(newestToast().startsWith(c.sentence)) << newestToast().toStdString();
            EXPECT_EQ(form.generalTab()->nameField()->text(), "Frijol rojo");
            EXPECT_TRUE(form.actionButton()->isEnabled());
        });
        // Without this the trigger of the first case would also refuse the second one's update and
        // hide the failure meant to be tested. IF EXISTS is needed because the second case creates
        // no trigger.
        company.db().execute("DROP TRIGGER IF EXISTS refuse");
        EXPECT_EQ(stored(beans.code), beans);
        EXPECT_EQ(storedPictures(), before) << "the new picture dropped, the old one kept";
        EXPECT_EQ(savedCalls, 0);
    }
}

// Choosing or removing a picture changes only the form until it is saved. Afterwards the old file
// is deleted only when it was replaced directly; once "Quitar" was pressed it stays on disk, even
// if a new picture follows.
TEST_F(ProductFormFlow, ThePictureIsReplacedOrRemovedOnlyOnceSaved) {
    const struct {
        const char* label;
        bool pickNew;
        bool remove;
        // The old file stays on disk; the product keeps a picture.
        bool oldKept;
        bool hasPicture;
    } cases[] = {
        {"a new picture", true, false, false, true},
        {"Quitar", false, true, true, false},
        {"Quitar, then a new picture", true, true, true, true},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const Product item = addProduct(QString("P%1").arg(++n), "Café", 0, true);
        const QStringList before = storedPictures();
        FileChooser::answerForTesting([this](const QString&) { return pictureToPick("otra.png"); });
        withForm(item, [&](ProductForm& form) {
            ProductPictureRow* picture = form.generalTab()->pictureRow();
            EXPECT_EQ(picture->pickButton()->text(), "Cambiar imagen");
            EXPECT_TRUE(picture->removeButton()->isVisible());
            if (c.remove) {
                QTest::mouseClick(picture->removeButton(), Qt::LeftButton);
                EXPECT_EQ(picture->pickButton()->text(), "Agregar imagen");
                EXPECT_FALSE(picture->removeButton()->isVisible());
            }
            if (c.pickNew)
                QTest::mouseClick(picture->pickButton(), Qt::LeftButton);
            // Compares the whole folder, so neither a copy of the new picture nor the deletion of
            // the old one may happen before the save.
            EXPECT_EQ(storedPictures(), before) << "nothing stored before Guardar";
            clickSave(form);
        });
        const Product saved = *stored(item.code);
        EXPECT_EQ(!saved.imagePath.isEmpty(), c.hasPicture);
        EXPECT_EQ(storedPictures().contains(item.imagePath), c.oldKept);
        if (c.hasPicture) {
            // The new picture gets a path of its own instead of overwriting the old file, which is
            // what lets the old one survive in the third case.
            EXPECT_NE(saved.imagePath, item.imagePath);
            EXPECT_TRUE(storedPictures().contains(saved.imagePath));
        }
    }
}

// Stretches the save for as long as the test needs by keeping a write transaction open on a second
// connection. The two flags form a handshake: `holding` tells the test that the lock is taken,
// `release` lets the writer finish. They are atomic because two threads use them.
TEST_F(ProductFormFlow, WhileSavingTheFormCannotBeClosed) {
    // Another writer holds the file until told: the save waits for it.
    const std::unique_ptr<AppDb> other = company.db().openSibling();
    std::atomic<bool> holding = false;
    std::atomic<bool> release = false;
    std::thread writer([&] {
        other->transaction([&](AppExec& exec) {
            // The insert comes before `holding` is set because SQLite takes the write lock at the
            // latest with the first write; an open transaction alone might not block the save.
            exec.insert("brands", {{"name", "Otra caja"}});
            holding = true;
            while (!release)
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
        });
    });
    ASSERT_TRUE(waitUntil([&] { return holding.load(); }));
    bool closedBySave = false;
    withForm(std::nullopt, [&](ProductForm& form) {
        QTest::keyClicks(form.generalTab()->nameField(), "Cafe");
        QTest::keyClicks(form.generalTab()->priceField(), "25");
        QTest::mouseClick(form.actionButton(), Qt::LeftButton);
        // Checked right after the click with no wait: the form has to lock itself before the save
        // gets going, or a quick second click could start another.
        EXPECT_TRUE(form.state().saving);
        EXPECT_TRUE(form.actionButton()->busy());
        EXPECT_FALSE(form.actionButton()->isEnabled());
        EXPECT_FALSE(form.closeButton()->isEnabled());
        EXPECT_FALSE(form.closeCross()->isEnabled());
        // Escape is the way to close a dialog that needs no button, so disabling the two buttons
        // alone would not be enough.
        QTest::keyClick(&form, Qt::Key_Escape);
        QTest::qWait(20);
        EXPECT_TRUE(form.isVisible());
        release = true;
        // Recorded here because withForm closes a form that was left open, so its being closed
        // afterwards would not prove that the save did it.
        closedBySave = waitUntil([&] { return !form.isVisible(); });
    });
    // Set again in case the function given to withForm never got to run; the writer would
    // otherwise loop forever and join would not return.
    release = true;
    writer.join();
    EXPECT_TRUE(closedBySave);
    EXPECT_EQ(ProductRepository().count(), 1);
    EXPECT_EQ(savedCalls, 1);
}

// Dropping a table the form reads makes its load fail. The form is opened directly rather than
// through withForm, as there will be no form to work on. The opening line must not stay busy.
TEST_F(ProductFormFlow, AFailedLoadOpensNothing) {
    company.db().execute("DROP TABLE units");
    ProductForm::open(page, std::nullopt, [this] { ++savedCalls; });
    ASSERT_TRUE(waitUntil([] { return newestToast().startsWith("No se pudo cargar: "); }));
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_FALSE(ProductForm::openingLine(page).busy());
}

TEST_F(ProductFormFlow, TheFormSpeaksTheBusinessKindsWords) {
    BusinessKind::save(BusinessKind::byKey("restaurante"));
    const Product dish = addProduct("PL-1", "Pupusa revuelta");
    // The variant is there to be lost: saving the dish as a service has to delete it, which the
    // last check confirms.
    ProductRepository().setVariants(*dish.id, {{std::nullopt, std::nullopt, "Grande", "", 30, 0}});
    withForm(dish, [&](ProductForm& form) {
        EXPECT_TRUE(showsText(&form, "Editar plato"));
        AppSegmented* type = form.generalTab()->typeSelector();
        EXPECT_EQ(segmentTexts(type), QStringList({"Plato", "Servicio", "Receta"}));
        EXPECT_TRUE(showsText(form.generalTab(), "Imagen del plato"));
        // Index 1 is "Servicio", as the list of texts checked above shows; the stored value is the
        // kind-independent "service", whatever word the segment carries.
        QTest::mouseClick(type->segments()[1], Qt::LeftButton);
        EXPECT_EQ(type->current().toString(), "service");
        clickSave(form);
    });
    // The business kind outlives this test and TearDown does not reset it, so it is put back here.
    // The toast checked next still says "Plato" because its text was made during the save.
    BusinessKind::save(BusinessKind::byKey("general"));
    EXPECT_EQ(newestToast(), "Plato actualizado");
    EXPECT_EQ(stored("PL-1")->type, "service");
    EXPECT_TRUE(ProductRepository().variants(*dish.id).isEmpty());
}

}  // namespace
