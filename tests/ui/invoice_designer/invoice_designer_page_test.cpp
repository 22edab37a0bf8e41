/*
 * Drives the invoice designer page through its own widgets and compares the page's working layout
 * with the shared InvoiceLayout::current and, after saving, with what LocalDb holds. Edits stay in
 * page->layout() until the save button is clicked. The fixture sends PDFs to a temporary folder
 * and records the path given to the launcher in opened. Layout and logo are static state, so tests
 * that need other values set them before openPage(), and TearDown puts the standard ones back.
 */
#include "ui/invoice_designer/invoice_designer_page.h"
#include "data/company/local_db.h"
#include "db/app_exec.h"
#include "invoice/invoice_service.h"
#include "printing/ticket_logo.h"
#include "support/layout_check.h"
#include "support/temp_company.h"
#include "support/ui_helpers.h"
#include "ui/config/configuracion_page.h"
#include "ui/shared/dialogs/app_modal_overlay.h"
#include "ui/shared/inputs/app_chip.h"
#include "ui/shared/inputs/app_labelled_slider.h"
#include "ui/shared/inputs/app_option_tile.h"
#include "ui/shared/inputs/app_switch_row.h"
#include "ui/shared/lists/app_reorderable_list.h"
#include "ui/shared/text/app_label.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using C = InvoiceColumn;
using enum InvoiceBlock;

class InvoiceDesignerPageTest : public ::testing::Test {
protected:
    // Both hooks sit on a singleton and are installed before a page exists. The launcher keeps the
    // path and answers true, as a successful open would, so no viewer starts.
    void SetUp() override {
        InvoiceService::instance().useDocumentsRoot(documents.path());
        InvoiceService::instance().useLauncher([this](const QString& path) {
            opened << path;
            return true;
        });
    }
    // Windows are closed first, while the folder and launcher they may use are still in place. The
    // launcher captures this fixture, so it must be replaced before the fixture goes away.
    void TearDown() override {
        closeAllWindows();
        InvoiceService::instance().useDocumentsRoot({});
        InvoiceService::instance().useLauncher({});
        InvoiceLayout::current = InvoiceLayout::standard();
        TicketLogo::bytes.clear();
    }

    // The layouts are settled before returning, so that clicks and visibility checks meet the
    // final geometry. The helpers below search whichever page was opened last.
    InvoiceDesignerPage* openPage(int width = 1366, int height = 768) {
        page = new InvoiceDesignerPage([this] { ++backs; });
        showHost(page, width, height);
        settleLayouts();
        return page;
    }

    AppChip* chip(const QString& label) const {
        for (AppChip* chip : page->findChildren<AppChip*>()) {
            if (chip->text() == label)
                return chip;
        }
        return nullptr;
    }

    // Sliders are told apart by the unit that ends their value text, as in 150% or 0.70 pulg.; the
    // first match wins, and null means there is none.
    AppLabelledSlider* sliderEndingIn(const QString& unit) const {
        for (auto* slider : page->findChildren<AppLabelledSlider*>()) {
            if (slider->valueText().endsWith(unit))
                return slider;
        }
        return nullptr;
    }

    TempCompany company;
    QTemporaryDir documents;
    QStringList opened;
    InvoiceDesignerPage* page = nullptr;
    int backs = 0;
};

}  // namespace

TEST_F(InvoiceDesignerPageTest, ColumnChipsAddInTheFixedOrderAndLockedOnesStay) {
    openPage();
    QTest::mouseClick(chip(QStringLiteral("Código")), Qt::LeftButton);
    // Código was switched on last yet comes first: columns keep a fixed order, whatever the order
    // of the clicks.
    EXPECT_EQ(page->layout().columns,
              (QList<C>{C::codigo, C::descripcion, C::cantidad, C::precio, C::importe}));
    QTest::mouseClick(chip(QStringLiteral("Descripción")), Qt::LeftButton);
    QTest::mouseClick(chip(QStringLiteral("Importe")), Qt::LeftButton);
    // The clicks on the two locked chips took nothing out, so all five columns remain.
    EXPECT_EQ(page->layout().columns.size(), 5);
    QTest::mouseClick(chip(QStringLiteral("Precio")), Qt::LeftButton);
    EXPECT_EQ(page->layout().columns,
              (QList<C>{C::codigo, C::descripcion, C::cantidad, C::importe}));
    EXPECT_FALSE(chip(QStringLiteral("Precio"))->isIncluded());
    // The clicks changed the page's own layout; the shared one waits for a save.
    EXPECT_EQ(InvoiceLayout::current, InvoiceLayout::standard());
}

TEST_F(InvoiceDesignerPageTest, SlidersShowTheStoredValues) {
    // Set before the page opens, because the page takes its starting values from here. A scale of
    // 1.5 is the top of the slider and reads 150%; the bottom, 0.8, reads 80%.
    InvoiceLayout::current.textScale = 1.5;
    openPage();
    AppLabelledSlider* textSize = sliderEndingIn(QStringLiteral("%"));
    ASSERT_NE(textSize, nullptr);
    EXPECT_EQ(textSize->valueText(), QStringLiteral("150%"));
    EXPECT_EQ(textSize->slider()->value(), textSize->slider()->maximum());
    EXPECT_EQ(page->layout().textScale, 1.5);
    EXPECT_EQ(sliderEndingIn(QStringLiteral("pulg."))->valueText(), QStringLiteral("0.70 pulg."));

    textSize->slider()->setValue(textSize->slider()->minimum());
    EXPECT_DOUBLE_EQ(page->layout().textScale, 0.8);
    EXPECT_EQ(textSize->valueText(), QStringLiteral("80%"));
}

TEST_F(InvoiceDesignerPageTest, LogoSwitchFollowsWhetherALogoIsLoaded) {
    InvoiceLayout::current.showLogo = true;
    // This accent matches none of the colour dots, so none of them may be checked below.
    InvoiceLayout::current.accent = 0x123456;
    openPage();
    const auto titled = [this](const QString& text) {
        for (auto* row : page->findChildren<AppSwitchRow*>()) {
            for (auto* label : row->findChildren<QLabel*>()) {
                // The whole text has to match, so the title with the note in brackets and the
                // plain title count as different rows.
                if (label->text() == text)
                    return row;
            }
        }
        return static_cast<AppSwitchRow*>(nullptr);
    };
    AppSwitchRow* missing =
        titled(QStringLiteral("Imprimir el logo del negocio (todavía no cargaste uno)"));
    ASSERT_NE(missing, nullptr);
    EXPECT_FALSE(missing->toggle()->isEnabled());
    // Without a logo the switch is disabled but still shows the stored value, true.
    EXPECT_TRUE(missing->toggle()->isChecked());
    EXPECT_EQ(sliderEndingIn(QStringLiteral(" pt"))->isVisible(), false);
    for (auto* dot : page->findChildren<QAbstractButton*>()) {
        // Colour dots are recognised by a tooltip that starts with #.
        if (dot->toolTip().startsWith(QLatin1Char('#'))) {
            EXPECT_FALSE(dot->isChecked()) << dot->toolTip().toStdString();
        }
    }
    closeAllWindows();

    QImage picture(40, 20, QImage::Format_RGB32);
    picture.fill(Qt::black);
    // The buffer writes the PNG straight into the shared bytes, which have to be filled before the
    // second page opens.
    QBuffer png(&TicketLogo::bytes);
    png.open(QIODevice::WriteOnly);
    picture.save(&png, "PNG");
    InvoiceLayout::current.showLogo = false;
    openPage();
    AppSwitchRow* logo = titled(QStringLiteral("Imprimir el logo del negocio"));
    ASSERT_NE(logo, nullptr);
    // The size slider needs both a logo and the switch on. The logo is there now, but showLogo is
    // still false, so it appears only after the click.
    EXPECT_FALSE(sliderEndingIn(QStringLiteral(" pt"))->isVisible());
    QTest::mouseClick(logo->toggle(), Qt::LeftButton);
    EXPECT_TRUE(page->layout().showLogo);
    EXPECT_TRUE(sliderEndingIn(QStringLiteral(" pt"))->isVisible());
}

TEST_F(InvoiceDesignerPageTest, DraggingABlockMovesItInTheOrder) {
    openPage();
    auto* list = page->findChild<AppReorderableList*>();
    ASSERT_NE(list, nullptr);
    const auto rows = list->rows();
    // Drag "Forma de pago" (index 5) to the very top.
    QWidget* handle = rows.at(5).handle;
    // One pixel below the top edge of the first row, given in the handle's coordinates; a drop
    // there places the block before that row.
    const QPoint top = handle->mapFromGlobal(rows.first().widget->mapToGlobal(QPoint(10, 1)));
    QTest::mousePress(handle, Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseRelease(handle, Qt::LeftButton, {}, top);
    EXPECT_EQ(page->layout().order, (QList<InvoiceBlock>{pago, encabezado, datosFiscales, cliente,
                                                         productos, totales, pie}));
}

TEST_F(InvoiceDesignerPageTest, SavingTrimsTheNoteAndStoresTheLayout) {
    openPage();
    auto* note = page->findChild<QPlainTextEdit*>();
    QTest::keyClicks(note, QStringLiteral("  Gracias  "));
    // Spaces stay in the working layout while typing. Trimming happens on saving, so the next
    // check on current expects the bare word.
    EXPECT_EQ(page->layout().footerNote, QStringLiteral("  Gracias  "));
    QTest::mouseClick(buttonWithText(page, QStringLiteral("Guardar diseño")), Qt::LeftButton);
    EXPECT_EQ(InvoiceLayout::current.footerNote, QStringLiteral("Gracias"));
    // The stored JSON is compared with the trimmed layout, so memory and database have to agree.
    EXPECT_EQ(LocalDb::instance().getMeta(QStringLiteral("invoice_layout")),
              InvoiceLayout::current.toJson());
    EXPECT_EQ(newestToast(), QStringLiteral("Diseño guardado. Así van a salir tus facturas."));
    EXPECT_FALSE(page->saving());
}

TEST_F(InvoiceDesignerPageTest, FailedStoreShowsAnErrorAndFreesTheButton) {
    openPage();
    // With its table gone the store fails, which sends the page down its error path.
    company.db().execute(QStringLiteral("DROP TABLE app_meta"));
    QTest::mouseClick(buttonWithText(page, QStringLiteral("Guardar diseño")), Qt::LeftButton);
    EXPECT_TRUE(newestToast().startsWith(QStringLiteral("No se pudo guardar el diseño: ")))
        << newestToast().toStdString();
    QPushButton* button = buttonWithText(page, QStringLiteral("Guardar diseño"));
    ASSERT_NE(button, nullptr);
    // The button has to be usable again after the failure, or the user could not retry.
    EXPECT_TRUE(button->isEnabled());
    EXPECT_FALSE(page->saving());
}

TEST_F(InvoiceDesignerPageTest, SamplePdfFollowsThePaperChosenOnThePage) {
    openPage();
    QAbstractButton* letter = nullptr;
    for (auto* button : page->findChildren<QAbstractButton*>()) {
        if (button->text() == QStringLiteral("Carta"))
            letter = button;
    }
    ASSERT_NE(letter, nullptr);
    QTest::mouseClick(letter, Qt::LeftButton);
    EXPECT_FALSE(page->halfLetter());
    QTest::mouseClick(buttonWithText(page, QStringLiteral("Ver el PDF de verdad")), Qt::LeftButton);
    // Fatal on purpose: first() on an empty list would not be valid.
    ASSERT_EQ(opened.size(), 1);
    EXPECT_TRUE(opened.first().endsWith(QStringLiteral("/Ejemplo-factura.pdf")));
    QFile pdf(opened.first());
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    // Letter paper is 8.5 by 11 inches, which at 72 points to the inch gives 612 by 792.
    EXPECT_TRUE(pdf.readAll().contains("/MediaBox [0 0 612.000000 792.000000]"));
    EXPECT_EQ(InvoiceLayout::current, InvoiceLayout::standard());
}

TEST_F(InvoiceDesignerPageTest, ResetAskedYesPutsTheStandardLayoutBack) {
    openPage();
    QTest::mouseClick(chip(QStringLiteral("Cantidad")), Qt::LeftButton);
    page->findChild<QPlainTextEdit*>()->setPlainText(QStringLiteral("Nota"));
    // The answer is set up before reset() is called, since the checks right after it expect the
    // dialog to be over.
    whenDialogOpens([](AppModalOverlay* dialog) {
        QTest::mouseClick(buttonWithText(dialog, QStringLiteral("Volver al original")),
                          Qt::LeftButton);
    });
    page->reset();
    EXPECT_EQ(page->layout(), InvoiceLayout::standard());
    EXPECT_TRUE(page->findChild<QPlainTextEdit*>()->toPlainText().isEmpty());
}

TEST_F(InvoiceDesignerPageTest, SettingsTilePushesTheDesignerAndVolverPopsIt) {
    auto* settings = new ConfiguracionPage;
    showHost(settings, 1366, 768);
    // findChild gives the first tile it meets, so this test relies on that one being the
    // designer's.
    auto* tile = settings->findChild<AppOptionTile*>();
    ASSERT_NE(tile, nullptr);
    QTest::mouseClick(tile, Qt::LeftButton);
    auto* designer = qobject_cast<InvoiceDesignerPage*>(settings->pushedPage());
    ASSERT_NE(designer, nullptr);
    QAbstractButton* back = rowActionWithTip(designer, QStringLiteral("Volver"));
    ASSERT_NE(back, nullptr);
    QTest::mouseClick(back, Qt::LeftButton);
    EXPECT_EQ(settings->pushedPage(), nullptr);
}

TEST_F(InvoiceDesignerPageTest, Gallery) {
    forEachGalleryShot([&](const QString& suffix, QSize size) {
        openPage(size.width(), size.height());
        QTest::qWait(50);
        expectFitsAndSave(page->window(), galleryDir() + "/invoice-designer-" + suffix);
        // Set up before the click that opens the dialog. Rejecting closes it without a reset once
        // its picture is taken.
        whenDialogOpens([suffix](AppModalOverlay* dialog) {
            QTest::qWait(100);
            expectFitsAndSave(dialog, galleryDir() + "/invoice-designer-reset-" + suffix);
            dialog->reject();
        });
        QTest::mouseClick(buttonWithText(page, QStringLiteral("Volver al diseño original")),
                          Qt::LeftButton);
        closeAllWindows();
    });
}
