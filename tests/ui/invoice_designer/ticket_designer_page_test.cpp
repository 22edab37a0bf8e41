/*
 * Drives the ticket designer page through its widgets and checks the working layout, the shared
 * settings and the stored values. Layout edits wait in page->layout() for the save button, while
 * the paper width, the barcode and QR options and the logo take effect at once. Choosing a logo
 * runs asynchronously, so tests wait until processing() turns false before they look at the
 * result. TicketLayout, TicketLogo and PrintSettings are static, so they are set before openPage()
 * and put back in TearDown.
 */
#include "ui/invoice_designer/ticket_designer_page.h"
#include "data/company/local_db.h"
#include "data/settings/print_settings.h"
#include "db/app_exec.h"
#include "printing/printer_service.h"
#include "printing/ticket_logo.h"
#include "support/layout_check.h"
#include "support/png_bytes.h"
#include "support/temp_company.h"
#include "support/ui_helpers.h"
#include "ui/invoice_designer/designer_block_row.h"
#include "ui/invoice_designer/ticket_roll.h"
#include "ui/shared/dialogs/app_modal_overlay.h"
#include "ui/shared/inputs/app_labelled_slider.h"
#include "ui/shared/inputs/app_segmented.h"
#include "ui/shared/inputs/app_switch_row.h"
#include "ui/shared/inputs/file_chooser.h"
#include "ui/shared/lists/app_reorderable_list.h"
#include "ui/shared/text/app_label.h"

#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPromise>
#include <QPushButton>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using enum TicketBlock;

class TicketDesignerPageTest : public ::testing::Test {
protected:
    // The file chooser answers with whatever picked holds when it is asked, so a test can change
    // the answer between clicks. An empty string counts as a cancelled choice.
    void SetUp() override {
        PrintSettings::load();
        TicketLayout::current = TicketLayout::standard();
        FileChooser::answerForTesting([this](const QString&) { return picked; });
    }
    // Pages go first, so that none is alive while the shared state changes. The chooser's answer
    // captures this fixture and must not outlive it. prepare() comes after the logo values are
    // reset, so that it works from those, and waiting for it keeps the work from running into the
    // next test.
    void TearDown() override {
        closeAllWindows();
        FileChooser::answerForTesting({});
        TicketLayout::current = TicketLayout::standard();
        TicketLogo::bytes.clear();
        TicketLogo::enabled = false;
        TicketLogo::widthPercent = TicketLogo::kDefaultWidthPercent;
        TicketLogo::prepare().waitForFinished();
        PrintSettings::barcode = PrintSettings::qr = false;
    }

    TicketDesignerPage* openPage(int width = 1366, int height = 768) {
        page = new TicketDesignerPage([this] { ++backs; });
        showHost(page, width, height);
        settleLayouts();
        return page;
    }

    // Starts from a default PrinterConfig, so saving also puts the other fields at their defaults.
    // Call it before openPage() for the page to open with this width.
    static void storeWidth(int width) {
        PrinterConfig config;
        config.width = width;
        PrinterService::instance().saveConfig(config);
    }

    // Also makes the new file the chooser's next answer. The name stays the same, so a second call
    // replaces the first file.
    QString writeFile(const QByteArray& bytes) {
        picked = folder.filePath(QStringLiteral("logo.png"));
        QFile file(picked);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return picked;
    }

    AppSegmentButton* segment(const QString& label) const {
        for (auto* button : page->findChildren<AppSegmentButton*>()) {
            if (button->text() == label)
                return button;
        }
        return nullptr;
    }

    // Finds a switch by the exact text of a label within its row, and gives null when there is
    // none.
    AppSwitchRow* switchRow(const QString& title) const {
        for (auto* row : page->findChildren<AppSwitchRow*>()) {
            for (auto* label : row->findChildren<QLabel*>()) {
                if (label->text() == title)
                    return row;
            }
        }
        return nullptr;
    }

    // The row on screen now: a rebuild leaves the old ones until deleted.
    DesignerBlockRow* blockRow(const QString& title) const {
        for (const auto& row : page->findChild<AppReorderableList*>()->rows()) {
            if (row.widget->objectName() == title)
                return qobject_cast<DesignerBlockRow*>(row.widget);
        }
        return nullptr;
    }

    // Works while no logo is set, since the button reads "Cambiar" once there is one. The
    // assertion ends this helper alone; the calling test goes on.
    void chooseLogo() {
        QTest::mouseClick(buttonWithText(page, QStringLiteral("Elegir una imagen")),
                          Qt::LeftButton);
        ASSERT_TRUE(waitUntil([this] { return !page->processing(); }));
    }

    QString storedLogo() const {
        return LocalDb::instance().getMeta(QStringLiteral("ticket_logo_png"));
    }

    // Declared first and so destroyed last: the company's database is there before SetUp runs and
    // outlasts the other members.
    TempCompany company;
    QTemporaryDir folder;
    QString picked;
    TicketDesignerPage* page = nullptr;
    int backs = 0;
};

}  // namespace

TEST_F(TicketDesignerPageTest, PaperWidthFollowsTheStoredConfiguration) {
    struct Case {
        int stored;
        const char* selected;
        int width;
        const char* caption;
    };
    // Stored widths that are neither 32 nor 48 still select a paper: 42 opens as 58 mm with 32
    // characters, and 50 as 80 mm with 48.
    const Case cases[] = {{42, "58 mm", 32, "Papel de 58 mm · 32 caracteres"},
                          {50, "80 mm", 48, "Papel de 80 mm · 48 caracteres"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        storeWidth(c.stored);
        openPage();
        EXPECT_TRUE(segment(QString::fromUtf8(c.selected))->isSelected());
        EXPECT_EQ(page->paperWidth(), c.width);
        // The list must hold a line of exactly that many dashes, so a separator of another length
        // does not count.
        EXPECT_TRUE(page->findChild<TicketRoll*>()->lines().contains(QString(c.width, '-')));
        bool captionShown = false;
        for (auto* label : page->findChildren<AppLabel*>())
            captionShown = captionShown || label->text() == QString::fromUtf8(c.caption);
        EXPECT_TRUE(captionShown);
        closeAllWindows();
    }
}

TEST_F(TicketDesignerPageTest, ChoosingEightyMillimetresStoresItAtOnce) {
    // The logo is chosen on the narrow paper first, so that the change to 80 mm has a tile to
    // update.
    writeFile(smallLogoPng());
    storeWidth(32);
    openPage();
    chooseLogo();
    ASSERT_TRUE(page->logoMessage().isEmpty()) << page->logoMessage().toStdString();
    QTest::mouseClick(segment(QStringLiteral("80 mm")), Qt::LeftButton);
    // No save button is clicked in this test: the width is stored by the choice itself.
    EXPECT_EQ(PrinterService::instance().getConfig().width, 48);
    EXPECT_EQ(newestToast(), QStringLiteral("El ticket se va a imprimir a 80 mm (48 columnas)"));
    EXPECT_TRUE(page->findChild<TicketRoll*>()->lines().contains(QString(48, '-')));
    QLabel* tile = nullptr;
    for (auto* label : page->findChildren<QLabel*>()) {
        // The logo tile has no name to search by; a pixmap wider than 100 pixels picks it out from
        // the other labels.
        if (!label->pixmap().isNull() && label->pixmap().width() > 100)
            tile = label;
    }
    ASSERT_NE(tile, nullptr);
    // The tile shows the logo prepared for the wide paper at half its width in dots, so it must
    // have followed the switch to 80 mm.
    EXPECT_EQ(tile->pixmap().width(), TicketLogo::previewFor(TicketLogo::kWideDots).width() / 2);
}

TEST_F(TicketDesignerPageTest, SampleWithoutABusinessRecordKeepsItsDefaults) {
    // With the table gone the business cannot be read, and the sample has to fall back on its
    // defaults.
    company.db().execute(QStringLiteral("DROP TABLE business"));
    openPage();
    const ReceiptData sample = page->sample();
    EXPECT_EQ(sample.businessName, QStringLiteral("Mi Negocio"));
    EXPECT_EQ(sample.currencySymbol, QStringLiteral("L"));
    EXPECT_EQ(sample.number, QStringLiteral("V-261028-0042"));
    EXPECT_FALSE(sample.isInvoice);
    EXPECT_DOUBLE_EQ(sample.total, 153.50);
    EXPECT_DOUBLE_EQ(sample.exempt, 48.00);
    // Prices include the tax. Of the 153.50, 48.00 is exempt, which leaves 105.50; divided by 1.15
    // that is 91.7391 taxable and 13.7609 tax.
    EXPECT_NEAR(sample.taxable, 91.7391, 1e-4);
    EXPECT_NEAR(sample.tax, 13.7609, 1e-4);
    // The customer pays 200.00, so the change is 46.50.
    EXPECT_NEAR(sample.paid - sample.total, 46.50, 1e-9);
    const QString text = page->previewText();
    EXPECT_TRUE(text.contains(QStringLiteral("Mi Negocio")));
    EXPECT_TRUE(text.contains(QStringLiteral("V-261028-0042")));
}

TEST_F(TicketDesignerPageTest, ACaiMakesTheSampleAFiscalInvoice) {
    // A CAI in the record turns the sample into an invoice. Its number ends in cai_from padded to
    // eight digits, so 51 gives 00000051, and the tax is taken out at the record's own 18%.
    company.db().execute(
        QStringLiteral("INSERT OR REPLACE INTO business (id, name, cai, cai_from, tax_rate) "
                       "VALUES (1, 'Pulpería Inés', 'ABC-123', 51, 18)"));
    openPage();
    const ReceiptData sample = page->sample();
    EXPECT_EQ(sample.businessName, QStringLiteral("Pulpería Inés"));
    EXPECT_TRUE(sample.isInvoice);
    EXPECT_EQ(sample.number, QStringLiteral("000-001-01-00000051"));
    EXPECT_NEAR(sample.tax, 105.5 - 105.5 / 1.18, 1e-9);
}

TEST_F(TicketDesignerPageTest, CodesSwitchesAndTheCodesRowFollowEachOther) {
    struct Case {
        const char* label;
        bool barcode;
        bool qr;
        bool switchOn;
        bool barcodeAfter;
        bool qrAfter;
    };
    // Switching the row on with both options off turns on the barcode, since a visible row needs
    // something to print. An option that is already on is left as it is, and switching the row off
    // clears both.
    const Case cases[] = {
        {"on with both off", false, false, true, true, false},
        {"on with the QR on", false, true, true, false, true},
        {"off", true, true, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        PrintSettings::barcode = c.barcode;
        PrintSettings::qr = c.qr;
        TicketLayout::current = TicketLayout::standard();
        if (!c.switchOn)
            TicketLayout::current.show(codigos);
        openPage();
        QTest::mouseClick(blockRow(QStringLiteral("Código de barras y QR"))->toggle(),
                          Qt::LeftButton);
        EXPECT_EQ(PrintSettings::barcode, c.barcodeAfter);
        EXPECT_EQ(PrintSettings::qr, c.qrAfter);
        EXPECT_EQ(page->layout().isVisible(codigos), c.switchOn);
        closeAllWindows();
    }

    PrintSettings::barcode = PrintSettings::qr = false;
    // The last case left the codes shown in the shared layout. The part below needs them hidden at
    // the start, and its final check compares with the standard layout.
    TicketLayout::current = TicketLayout::standard();
    openPage();
    QTest::mouseClick(switchRow(QStringLiteral("Código QR"))->toggle(), Qt::LeftButton);
    // The link also runs the other way: turning on one option shows the row.
    EXPECT_TRUE(page->layout().isVisible(codigos));
    EXPECT_TRUE(blockRow(QStringLiteral("Código de barras y QR"))->toggle()->isChecked());
    QTest::mouseClick(switchRow(QStringLiteral("Código de barras"))->toggle(), Qt::LeftButton);
    QTest::mouseClick(switchRow(QStringLiteral("Código QR"))->toggle(), Qt::LeftButton);
    EXPECT_TRUE(PrintSettings::barcode);
    // The QR is off again, but the barcode still holds the row visible. It hides when the last
    // option goes off, as the next click shows.
    EXPECT_TRUE(page->layout().isVisible(codigos));
    QTest::mouseClick(switchRow(QStringLiteral("Código de barras"))->toggle(), Qt::LeftButton);
    EXPECT_FALSE(page->layout().isVisible(codigos));
    EXPECT_EQ(TicketLayout::current, TicketLayout::standard()) << "nothing stored";
}

TEST_F(TicketDesignerPageTest, LogoFilesAreCheckedBySizeBeforeDecoding) {
    struct Case {
        const char* label;
        qint64 size;
        bool refused;
    };
    // 3 x 1024 x 1024 = 3145728 bytes is still accepted; the limit is passed by a single byte
    // more.
    const Case cases[] = {{"exactly 3 MiB", 3145728, false}, {"one byte more", 3145729, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        QByteArray bytes = smallLogoPng();
        // Zeros after the end of the PNG bring the file to the exact size and leave the picture
        // readable, so size alone decides the outcome.
        bytes.append(QByteArray(c.size - bytes.size(), '\0'));
        writeFile(bytes);
        openPage();
        chooseLogo();
        if (c.refused) {
            EXPECT_EQ(page->logoMessage(),
                      QStringLiteral("Esa imagen pesa demasiado. Usá una más liviana, de menos de "
                                     "3 MB."));
            EXPECT_TRUE(storedLogo().isEmpty());
            EXPECT_FALSE(TicketLogo::hasLogo());
        } else {
            EXPECT_TRUE(page->logoMessage().isEmpty()) << page->logoMessage().toStdString();
            EXPECT_FALSE(storedLogo().isEmpty());
            EXPECT_TRUE(TicketLogo::enabled);
            EXPECT_TRUE(page->layout().isVisible(logo));
        }
        closeAllWindows();
        // Clears both the stored and the loaded logo, so the next case starts without one and
        // finds the "Elegir una imagen" button again.
        LocalDb::instance().setMeta(QStringLiteral("ticket_logo_png"), QString());
        TicketLogo::bytes.clear();
    }
}

TEST_F(TicketDesignerPageTest, ACancelledChoiceShowsNothingAndQuitarRemovesTheLogo) {
    writeFile(smallLogoPng());
    openPage();
    chooseLogo();
    ASSERT_FALSE(storedLogo().isEmpty());

    // An empty path stands for a cancelled dialog. The button now reads "Cambiar" because a logo
    // is set.
    picked.clear();
    QTest::mouseClick(buttonWithText(page, QStringLiteral("Cambiar")), Qt::LeftButton);
    EXPECT_TRUE(page->logoMessage().isEmpty()) << "a cancelled choice shows nothing";
    EXPECT_FALSE(page->processing());
    EXPECT_FALSE(storedLogo().isEmpty()) << "and keeps the logo";

    QTest::mouseClick(buttonWithText(page, QStringLiteral("Quitar")), Qt::LeftButton);
    // Removal finishes later than the click. The return of the choose button marks its end, so the
    // checks wait for that.
    ASSERT_TRUE(waitUntil([this] { return buttonWithText(page, "Elegir una imagen"); }));
    EXPECT_TRUE(storedLogo().isEmpty());
    EXPECT_FALSE(TicketLogo::enabled);
    EXPECT_FALSE(page->layout().isVisible(logo));
}

TEST_F(TicketDesignerPageTest, DraggingTheFirstRowBelowTheThirdPutsItThird) {
    openPage();
    auto* list = page->findChild<AppReorderableList*>();
    const auto rows = list->rows();
    QWidget* handle = rows.at(0).handle;
    const QRect third = rows.at(2).widget->geometry();
    // Two pixels above the bottom edge of the third row, in its lower half, so the dragged row
    // lands after it. With the first row taken out, that place is index 2.
    const QPoint drop = handle->mapFrom(list, QPoint(third.left() + 10, third.bottom() - 2));
    QTest::mousePress(handle, Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseRelease(handle, Qt::LeftButton, {}, drop);
    EXPECT_EQ(page->layout().order.mid(0, 4),
              (QList<TicketBlock>{negocio, notaSuperior, logo, documento}));
}

TEST_F(TicketDesignerPageTest, ResetThenSaveBringsTheCodesBackWhileAnOptionIsOn) {
    PrintSettings::barcode = true;
    // The codes are shown before the page opens, and "~" is a separator that none of the chips
    // offers.
    TicketLayout::current.show(codigos);
    TicketLayout::current.separator = QStringLiteral("~");
    openPage();
    for (const QString& label : {QStringLiteral("---"), QStringLiteral("===")})
        EXPECT_FALSE(segment(label)->isSelected()) << "a stored odd separator selects no chip";
    whenDialogOpens([](AppModalOverlay* dialog) {
        QTest::mouseClick(buttonWithText(dialog, QStringLiteral("Volver al original")),
                          Qt::LeftButton);
    });
    page->reset();
    EXPECT_EQ(page->layout(), TicketLayout::standard());
    EXPECT_FALSE(page->previewText().contains(QStringLiteral("[ código de barras ]")));
    QTest::mouseClick(buttonWithText(page, QStringLiteral("Guardar diseño")), Qt::LeftButton);
    // The reset hid the codes, but the barcode option is still on, so saving shows them again, and
    // the preview follows.
    EXPECT_TRUE(TicketLayout::current.isVisible(codigos));
    EXPECT_EQ(LocalDb::instance().getMeta(QStringLiteral("ticket_layout")),
              TicketLayout::current.toJson());
    EXPECT_EQ(newestToast(), QStringLiteral("Diseño guardado. Así van a salir tus tickets."));
    EXPECT_TRUE(page->previewText().contains(QStringLiteral("[ código de barras ]")));
}

TEST_F(TicketDesignerPageTest, BigTotalDrawsOnlyTotalRowsLarge) {
    const auto size = [](const QString& line) {
        return TicketRoll::lineStyle(line, true).font.pointSize();
    };
    // Leading spaces do not stop a line from counting as a total, while SUBTOTAL, which merely
    // contains the word, keeps the normal size of 11 points.
    EXPECT_EQ(size(QStringLiteral("   TOTAL     L 153.50")), 22);
    EXPECT_EQ(size(QStringLiteral("SUBTOTAL      L 153.50")), 11);
    EXPECT_EQ(TicketRoll::lineStyle(QStringLiteral("TOTAL"), false).font.pointSize(), 11);
}

TEST_F(TicketDesignerPageTest, AFailingStoreShowsAnErrorAndFreesTheButton) {
    openPage();
    // Dropped after the page has opened, so that loading works and the save alone meets the
    // missing table.
    company.db().execute(QStringLiteral("DROP TABLE app_meta"));
    QTest::mouseClick(buttonWithText(page, QStringLiteral("Guardar diseño")), Qt::LeftButton);
    EXPECT_TRUE(newestToast().startsWith(QStringLiteral("No se pudo guardar el diseño: ")))
        << newestToast().toStdString();
    QPushButton* button = buttonWithText(page, QStringLiteral("Guardar diseño"));
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->isEnabled());
    EXPECT_FALSE(page->saving());
}

TEST_F(TicketDesignerPageTest, Gallery) {
    TicketLogo::bytes = smallLogoPng();
    TicketLogo::enabled = true;
    // The logo's images have to be ready before the first page is drawn, or the pictures could
    // miss it.
    TicketLogo::prepare().waitForFinished();
    TicketLayout::current.show(logo);
    TicketLayout::current.bigTotal = true;
    storeWidth(48);
    forEachGalleryShot([&](const QString& suffix, QSize size) {
        openPage(size.width(), size.height());
        QTest::qWait(50);
        expectFitsAndSave(page->window(), galleryDir() + "/ticket-designer-" + suffix);
        whenDialogOpens([suffix](AppModalOverlay* dialog) {
            QTest::qWait(100);
            expectFitsAndSave(dialog, galleryDir() + "/ticket-designer-reset-" + suffix);
            dialog->reject();
        });
        QTest::mouseClick(buttonWithText(page, QStringLiteral("Volver al diseño original")),
                          Qt::LeftButton);
        // The whole panel, below what the window shows.
        QWidget* panel = page->findChild<DesignerBlockRow*>()->parentWidget();
        // Climbs from a block row to the widget directly inside the scroll area or its viewport.
        // That is the whole scrolled content, so its picture also holds what lies outside the
        // visible part.
        while (panel && panel->parentWidget() && !panel->inherits("QScrollArea") &&
               !panel->parentWidget()->inherits("QScrollArea") &&
               panel->parentWidget()->objectName() != QStringLiteral("qt_scrollarea_viewport"))
            panel = panel->parentWidget();
        expectFitsAndSave(panel, galleryDir() + "/ticket-designer-panel-" + suffix);
        closeAllWindows();
    });
}

TEST_F(TicketDesignerPageTest, TheLogoIsRebuiltOnlyWhenTheSliderIsReleased) {
    TicketLogo::bytes = smallLogoPng();
    TicketLogo::prepare().waitForFinished();
    openPage();
    // Kept for comparison: the prepared logo must have this width until the release and be
    // narrower afterwards.
    const int before = TicketLogo::previewFor(TicketLogo::kNarrowDots).width();
    AppLabelledSlider* slider = nullptr;
    for (auto* candidate : page->findChildren<AppLabelledSlider*>()) {
        if (candidate->valueText().endsWith(QStringLiteral("% del papel")))
            slider = candidate;
    }
    ASSERT_NE(slider, nullptr);
    // setValue moves the slider without a release, as a drag still under way would. The percentage
    // and its text follow at once, but the prepared images stay as they were.
    slider->slider()->setValue(slider->slider()->minimum());
    EXPECT_EQ(TicketLogo::widthPercent, 30);
    EXPECT_EQ(slider->valueText(), QStringLiteral("30% del papel"));
    EXPECT_FALSE(page->processing());
    EXPECT_EQ(TicketLogo::previewFor(TicketLogo::kNarrowDots).width(), before);
    // The signal is sent by hand because setValue does not emit it.
    Q_EMIT slider->slider()->sliderReleased();
    ASSERT_TRUE(waitUntil([this] { return !page->processing(); }));
    EXPECT_LT(TicketLogo::previewFor(TicketLogo::kNarrowDots).width(), before);
}

TEST_F(TicketDesignerPageTest, APageClosedWhileTheLogoIsStoredHearsNothing) {
    // The test holds the promise, so it decides when shrinking ends and can close the page in
    // between.
    QPromise<ImagenLista> shrink;
    bool storing = false;
    TicketLogo::setShrinker([&shrink, &storing](const QByteArray&) {
        storing = true;
        return shrink.future();
    });
    writeFile(smallLogoPng());
    openPage();
    QTest::mouseClick(buttonWithText(page, QStringLiteral("Elegir una imagen")), Qt::LeftButton);
    EXPECT_TRUE(page->processing());
    // The file is checked first; the page closes once the logo is being stored.
    ASSERT_TRUE(waitUntil([&] { return storing; }));
    closeAllWindows();
    // The result arrives after the page is gone. The logo is still stored, as hasLogo() shows, so
    // that work does not depend on the page.
    shrink.start();
    shrink.addResult(ImagenLista{smallLogoPng(), QStringLiteral(".png")});
    shrink.finish();
    EXPECT_TRUE(waitUntil([] { return TicketLogo::hasLogo(); }));
    // Gives a late callback time to arrive before checking that it did nothing.
    QTest::qWait(50);
    EXPECT_FALSE(TicketLogo::enabled) << "the closed page switched nothing on";
    // The shrinker refers to local variables of this test, so it has to be removed before they go
    // out of scope.
    TicketLogo::setShrinker({});
}
