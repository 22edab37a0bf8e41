/*
 * Drives the shared dialogs as a user would, by clicks and keys, and checks what each call
 * answers. Those calls block until the dialog closes, so a test first hands whenDialogOpens() the
 * steps to take inside and only then opens the dialog. The steps have to end by closing it, or the
 * call under test would not return. Dialogs that answer give an optional, where nullopt stands for
 * leaving without an answer.
 */
#include "kit_fixture.h"
#include "support/layout_check.h"

#include "ui/shared/buttons/app_primary_button.h"
#include "ui/shared/buttons/round_close_button.h"
#include "ui/shared/dialogs/app_dialog.h"
#include "ui/shared/dialogs/app_dialogs.h"
#include "ui/shared/dialogs/confirm_dialogs.h"
#include "ui/shared/dialogs/ticket_preview_dialog.h"
#include "ui/shared/inputs/app_input.h"
#include "ui/shared/inputs/app_option_tile.h"
#include "ui/shared/layout/app_scroller.h"
#include "ui/shared/text/app_icon_label.h"
#include "ui/shared/text/app_label.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPaintEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {

// Gives each test a fresh 1366 by 768 window to open dialogs over; some tests resize it to see how
// the card adapts.
class Dialogs : public KitTest {
protected:
    void SetUp() override {
        KitTest::SetUp();
        host_ = showHost(nullptr, 1366, 768);
    }

    QWidget* host_ = nullptr;
};

// The ways out of a dialog that give no result.
enum class Dismiss { escape, backdrop, closeButton, closeCross };

// The cast is unchecked, so the overlay has to be an AppDialog.
void dismiss(AppModalOverlay* overlay, Dismiss how) {
    auto* dialog = static_cast<AppDialog*>(overlay);
    switch (how) {
        case Dismiss::escape:
            QTest::keyClick(dialog, Qt::Key_Escape);
            break;
        case Dismiss::backdrop:
            // A point in the overlay's corner, which counts as backdrop only while the card does
            // not reach it.
            QTest::mouseClick(dialog, Qt::LeftButton, {}, QPoint(5, 5));
            break;
        case Dismiss::closeButton:
            QTest::mouseClick(dialog->closeButton(), Qt::LeftButton);
            break;
        case Dismiss::closeCross:
            QTest::mouseClick(dialog->closeCross(), Qt::LeftButton);
            break;
    }
}

// Has the signature whenDialogOpens() expects, so it can be passed as it is. It closes only
// dialogs whose main button is enabled and ends them.
void pressMain(AppModalOverlay* overlay) {
    QTest::mouseClick(static_cast<AppDialog*>(overlay)->actionButton(), Qt::LeftButton);
}

TEST_F(Dialogs, ConfirmGivesTrueOnlyForItsButtonAndNoneOtherwise) {
    whenDialogOpens(pressMain);
    EXPECT_EQ(confirmDialog(host_, QStringLiteral("¿Borrar?")), std::optional<bool>(true));
    for (Dismiss how :
         {Dismiss::escape, Dismiss::backdrop, Dismiss::closeButton, Dismiss::closeCross}) {
        // Registered again on each round, because one registration serves one opening. `how` is
        // copied into the steps.
        whenDialogOpens([how](AppModalOverlay* dialog) { dismiss(dialog, how); });
        EXPECT_EQ(confirmDialog(host_, QStringLiteral("¿Borrar?")), std::nullopt)
            << static_cast<int>(how);
    }
}

TEST_F(Dialogs, ConfirmActionTakesItsColourAndLabel) {
    for (bool danger : {false, true}) {
        whenDialogOpens([danger](AppModalOverlay* overlay) {
            auto* dialog = static_cast<AppDialog*>(overlay);
            EXPECT_EQ(dialog->actionButton()->text(), QStringLiteral("Anular venta"));
            const QColor expected = danger ? AppTheme::colors().danger : AppTheme::colors().accent;
            // The button carries its colour in its style sheet, so the colour is looked for there
            // as the text AppTheme::css() makes of it.
            EXPECT_TRUE(dialog->actionButton()->styleSheet().contains(AppTheme::css(expected)));
            EXPECT_EQ(dialog->card()->width(), 480);
            QTest::keyClick(dialog, Qt::Key_Return);  // Enter alone does nothing
            // Checked before the main button is pressed: had Enter closed the dialog, the final
            // answer alone could still look right.
            EXPECT_TRUE(dialog->isVisible());
            pressMain(dialog);
        });
        EXPECT_EQ(confirmActionDialog(host_, QStringLiteral("Se anula."),
                                      QStringLiteral("Anular venta"), danger),
                  std::optional<bool>(true));
    }
}

// The card is asked to be 900 wide around a body 2000 high, in a window of 600 by 700. It comes
// out at 568 by 620, that is 32 narrower and 80 lower than the window, and the rest of the body
// has to scroll.
TEST_F(Dialogs, FrameKeepsToTheWindowAndScrollsALongBody) {
    host_->resize(600, 700);
    // Lets the event loop deliver the resize before the dialog measures the window.
    QTest::qWait(10);
    auto* tall = new QWidget;
    tall->setMinimumHeight(2000);
    AppDialog dialog(host_, QStringLiteral("info"), QStringLiteral("Largo"), QString(), tall, 900);
    EXPECT_FALSE(dialog.actionButton()->isEnabled()) << "no action: the main button is disabled";
    whenDialogOpens([](AppModalOverlay* overlay) {
        EXPECT_EQ(overlay->card()->width(), 568);
        EXPECT_EQ(overlay->card()->height(), 620);
        overlay->reject();
    });
    EXPECT_EQ(dialog.run(), std::nullopt);
}

// Records the area each paint of `widget` covers.
class PaintedArea : public QObject {
public:
    explicit PaintedArea(QWidget* widget) { widget->installEventFilter(this); }
    QRegion painted;

protected:
    // Adds up the regions over several paints, since one resize may be painted in pieces.
    // Returning false lets the widget handle the event as usual.
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            painted += static_cast<QPaintEvent*>(event)->region();
        return false;
    }
};

TEST_F(Dialogs, AResizeUnderAnOpenDialogLeavesNoGhostOfTheOldFrame) {
    auto* body = new QWidget;
    body->setMinimumHeight(200);
    AppDialog dialog(host_, QStringLiteral("info"), QStringLiteral("Cambia de tamaño"), QString(),
                     body, 600);
    whenDialogOpens([this](AppModalOverlay* overlay) {
        // The layout has to be at rest before the old frame is noted and the recording starts;
        // otherwise paints from the opening itself would count as repainting.
        settleLayouts();
        const QRect before = overlay->card()->geometry();
        PaintedArea area(overlay);
        host_->resize(900, 600);
        settleLayouts();
        EXPECT_EQ(overlay->geometry(), host_->geometry()) << "the dialog covers the window again";
        // Guards the next check: if the card had stayed where it was, there would be no old frame
        // to paint over.
        EXPECT_NE(overlay->card()->geometry(), before);
        // The old card is widened by 16 at the left, top and right and by 20 at the bottom, to
        // take in the shadow around it.
        EXPECT_TRUE(area.painted.contains(before.adjusted(-16, -16, 16, 20)))
            << "where the card and its shadow were is painted over";
        overlay->reject();
    });
    dialog.run();
}

// An amount field over a long wrapped hint, as the dialogs that ask for money
// are built.
struct AmountBody {
    // The tests keep these pointers to reach the parts while the dialog is open. `body` is handed
    // to the dialog, and the field and the hint end up inside it through the layouts.
    QWidget* body = new QWidget;
    QLineEdit* field = new QLineEdit(QStringLiteral("0"));
    AppLabel* hint = nullptr;

    AmountBody() {
        auto* column = new QVBoxLayout(body);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(10);
        QFont big = field->font();
        big.setPixelSize(26);
        big.setWeight(QFont::Bold);
        field->setFont(big);
        column->addWidget(appMoneyInput(field, QStringLiteral("Efectivo inicial"),
                                        {.prefix = QStringLiteral("L ")}));
        hint = new AppLabel(
            QStringLiteral("Este número es contra el que se va a comparar el conteo al cerrar. "
                           "Si lo pones mal, el corte va a salir con faltante o sobrante sin "
                           "que nadie se haya robado nada."),
            {12.5, 400, AppColorRole::muted});
        // Wrapping makes the hint's height depend on the width it gets, so the card's height can't
        // be known before the body is laid out.
        hint->setWordWrap(true);
        auto* note = new QHBoxLayout;
        note->setSpacing(8);
        note->addWidget(new AppIconLabel(QStringLiteral("info"), AppColorRole::muted, 18), 0,
                        Qt::AlignTop);
        // The hint takes the stretch and so the width the icon leaves; the icon stays level with
        // the first line.
        note->addWidget(hint, 1);
        column->addLayout(note);
    }
};

// Whether all of `widget` shows inside the card, not hidden under the end of
// the scroller that holds the body.
bool wholeOnCard(AppModalOverlay* overlay, const QWidget* widget) {
    const auto onOverlay = [overlay](const QWidget* part) {
        return QRect(part->mapTo(overlay, QPoint(0, 0)), part->size());
    };
    const QWidget* room = overlay->findChild<AppScroller*>()->viewport();
    const QRect shown = onOverlay(widget);
    return overlay->card()->geometry().contains(shown) && onOverlay(room).contains(shown);
}

// The card fitted again once the body grows: its error line shown under an
// oversized amount.
TEST_F(Dialogs, FrameFitsABodyThatGrowsAndScrollsOnlyWhenTheWindowIsShort) {
    struct Case {
        const char* name;
        int windowHeight;
        bool scrolls;
    };
    for (const Case& c : {Case{"roomy", 768, false}, Case{"short", 340, true}}) {
        host_->resize(1366, c.windowHeight);
        settleLayouts();
        AmountBody content;
        AppDialog dialog(host_, QStringLiteral("lock_open"), QStringLiteral("Abrir caja"),
                         QStringLiteral("Contá el efectivo con el que arrancás el turno (el "
                                        "fondo de cambio)."),
                         content.body, 440);
        dialog.setAction(QStringLiteral("Abrir caja"), QStringLiteral("lock_open"), [] {});
        // Capturing by reference works because run() returns only after these steps, while
        // `content` and `c` are still alive.
        whenDialogOpens([&](AppModalOverlay* overlay) {
            auto* frame = static_cast<AppDialog*>(overlay);
            settleLayouts();
            // Taken after the first layout and before typing, so that the comparison below shows
            // growth caused by the error line alone.
            const int before = frame->card()->height();
            // Typing then replaces the "0" the field starts with instead of adding to it.
            content.field->selectAll();
            QTest::keyClicks(content.field, QStringLiteral("999999999999"));
            settleLayouts();
            EXPECT_EQ(frame->bodyScrolls(), c.scrolls) << c.name;
            if (c.scrolls) {
                // The short window is 340 high, which leaves the card at most 292.
                EXPECT_LE(frame->card()->height(), c.windowHeight - 48) << c.name;
                QScrollBar* bar = frame->findChild<AppScroller*>()->verticalScrollBar();
                // The hint is the last thing in the body, so it is in view only once the scroller
                // is at its end.
                bar->setValue(bar->maximum());
                settleLayouts();
            } else {
                EXPECT_GT(frame->card()->height(), before) << c.name;
                expectFitsAndSave(frame, galleryPath(QStringLiteral("dialog-amount-error"), false));
            }
            EXPECT_TRUE(wholeOnCard(frame, content.hint)) << c.name;
            frame->reject();
        });
        dialog.run();
    }
}

TEST_F(Dialogs, FrameWithoutActionShowsOnlyTheCloseButton) {
    AppDialog dialog(host_, QStringLiteral("info"), QStringLiteral("Aviso"), QString(), new QWidget,
                     460);
    dialog.setShowAction(false);
    // Visibility is checked while the dialog is open: isVisible() is false for a child of a window
    // not yet shown, which would make the first check pass for nothing.
    whenDialogOpens([](AppModalOverlay* overlay) {
        auto* frame = static_cast<AppDialog*>(overlay);
        EXPECT_FALSE(frame->actionButton()->isVisible());
        EXPECT_TRUE(frame->closeButton()->isVisible());
        frame->reject();
    });
    dialog.run();
}

// The window is 390 wide, less than the 480 the card asks for, so there is no room to spare. The
// button goes from one short word to a label with an amount, and has to be measured again for it.
TEST_F(Dialogs, AMainButtonRelabelledWhileOpenStillFitsItsLabel) {
    host_->resize(390, 844);
    AppDialog dialog(host_, QStringLiteral("add"), QStringLiteral("Meter dinero"), QString(),
                     AppDialog::messageBody(QStringLiteral("Dinero que entra y no viene de una "
                                                           "venta: un aporte del dueño, un "
                                                           "préstamo o lo que devuelve un "
                                                           "proveedor."),
                                            14, 1.4),
                     480);
    dialog.setAction(QStringLiteral("Escribí"), QStringLiteral("add"), {});
    whenDialogOpens([](AppModalOverlay* overlay) {
        auto* frame = static_cast<AppDialog*>(overlay);
        // Settles the short label first, so that the change hits a finished layout and not one
        // still being built.
        settleLayouts();
        frame->setAction(QStringLiteral("Registrar ingreso · L 1,200.00"), QStringLiteral("add"),
                         {});
        settleLayouts();
        EXPECT_TRUE(fitsItsWindow(frame));
        frame->reject();
    });
    dialog.run();
}

// An empty text and no answer are different results: clearing the field and pressing the main
// button gives an empty string, closing gives nullopt. The spaces around the typed text come back
// untouched, so trimming is left to the caller.
TEST_F(Dialogs, PromptReturnsTheTextAsTypedOrNone) {
    whenDialogOpens([](AppModalOverlay* overlay) {
        auto* field = overlay->findChild<QLineEdit*>();
        // The user can type at once, without clicking the field first.
        EXPECT_TRUE(field->hasFocus());
        field->clear();
        pressMain(overlay);
    });
    EXPECT_EQ(promptText(host_, QStringLiteral("Guardar"), QStringLiteral("Nombre"), QString(),
                         QStringLiteral("Renombrar"), {}, QStringLiteral("edit"),
                         QStringLiteral("Tienda")),
              std::optional<QString>(QString()));

    whenDialogOpens([](AppModalOverlay* overlay) {
        auto* field = overlay->findChild<QLineEdit*>();
        QTest::keyClicks(field, QStringLiteral("  cliente pidio "));
        // Enter inside the field accepts the text, unlike Enter on the confirm dialog, which does
        // nothing.
        QTest::keyClick(field, Qt::Key_Return);
    });
    EXPECT_EQ(promptText(host_, QStringLiteral("Anular"), QStringLiteral("Motivo"), QString(),
                         QStringLiteral("Motivo")),
              std::optional<QString>(QStringLiteral("  cliente pidio ")));

    whenDialogOpens([](AppModalOverlay* overlay) { dismiss(overlay, Dismiss::closeButton); });
    EXPECT_EQ(promptText(host_, QStringLiteral("Anular"), QStringLiteral("Motivo"), QString(),
                         QStringLiteral("Motivo")),
              std::nullopt);
}

// Unlike the plain prompt, this one trims: " 9999-8888 " gives "9999-8888" with its dash kept.
// Three spaces trim to nothing and count as no answer, so a caller never gets an empty number from
// them.
TEST_F(Dialogs, WhatsappNumberIsTrimmedAndBlankGivesNone) {
    struct Case {
        QString typed;
        std::optional<QString> result;
    };
    for (const Case& c : {Case{QStringLiteral(" 9999-8888 "), QStringLiteral("9999-8888")},
                          Case{QStringLiteral("   "), std::nullopt}}) {
        whenDialogOpens([typed = c.typed](AppModalOverlay* overlay) {
            auto* field = overlay->findChild<QLineEdit*>();
            QTest::keyClicks(field, typed);
            QTest::keyClick(field, Qt::Key_Return);
        });
        EXPECT_EQ(askWhatsappNumber(host_), c.result) << c.typed.toStdString();
    }
}

// A click on a tile answers and closes in one step, which is why the main button is hidden. The
// first tile gives false and the second true, so a caller has to tell false from nullopt: the
// first is a choice, the second a dialog closed without one.
TEST_F(Dialogs, InvoiceFormatTilesAnswerLetterOrHalfLetter) {
    for (int tile : {0, 1}) {
        whenDialogOpens([tile](AppModalOverlay* overlay) {
            QTest::mouseClick(overlay->findChildren<AppOptionTile*>().at(tile), Qt::LeftButton);
        });
        EXPECT_EQ(chooseInvoiceFormat(host_, QStringLiteral("Factura")),
                  std::optional<bool>(tile == 1));
    }
    whenDialogOpens([](AppModalOverlay* overlay) {
        EXPECT_FALSE(static_cast<AppDialog*>(overlay)->actionButton()->isVisible());
        dismiss(overlay, Dismiss::closeButton);
    });
    EXPECT_EQ(chooseInvoiceFormat(host_, QStringLiteral("Factura")), std::nullopt);
}

TEST_F(Dialogs, AppActionsAnswerTheTappedValue) {
    const QList<AppAction<QString>> actions{
        {QStringLiteral("print"), QStringLiteral("Imprimir"), QString(), AppColorRole::accent,
         QStringLiteral("print")},
        {QStringLiteral("delete"), QStringLiteral("Eliminar"), QStringLiteral("No se deshace"),
         AppColorRole::danger, QStringLiteral("delete")}};
    whenDialogOpens([](AppModalOverlay* overlay) {
        EXPECT_EQ(static_cast<AppDialog*>(overlay)->closeButton()->text(),
                  QStringLiteral("Cerrar"));
        // Tiles follow the order of `actions`, so index 1 is the one whose value is "delete". The
        // answer is that value, not the label on the tile.
        QTest::mouseClick(overlay->findChildren<AppOptionTile*>().at(1), Qt::LeftButton);
    });
    EXPECT_EQ(
        showAppActions(host_, QStringLiteral("Pedido"), QString(), QStringLiteral("list"), actions),
        std::optional<QString>(QStringLiteral("delete")));
    whenDialogOpens([](AppModalOverlay* overlay) { dismiss(overlay, Dismiss::escape); });
    EXPECT_EQ(
        showAppActions(host_, QStringLiteral("Pedido"), QString(), QStringLiteral("list"), actions),
        std::nullopt);
}

TEST_F(Dialogs, InfoClosesWithItsOnlyButton) {
    whenDialogOpens([](AppModalOverlay* overlay) {
        auto* dialog = static_cast<AppDialog*>(overlay);
        EXPECT_EQ(dialog->closeButton()->text(), QStringLiteral("Entendido"));
        QTest::mouseClick(dialog->closeButton(), Qt::LeftButton);
    });
    infoDialog(host_, QStringLiteral("Listo."));
    // Nothing is returned to check, so the proof is that no modal dialog is left once the call is
    // back.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

// Three openings share one counter. Printing from the first raises it to 1, closing the second
// leaves it there, and the third passes no callback at all.
TEST_F(Dialogs, TicketPreviewPrintsOnlyAfterClosingAndOnlyFromImprimir) {
    int printed = 0;
    bool closedBeforePrint = false;
    const auto onPrint = [&] {
        ++printed;
        // Read at the moment of printing: it is true only if the preview is already gone when the
        // callback runs.
        closedBeforePrint = QApplication::activeModalWidget() == nullptr;
    };
    whenDialogOpens([](AppModalOverlay* overlay) {
        auto* preview = static_cast<TicketPreviewDialog*>(overlay);
        EXPECT_EQ(preview->closeButton()->text(), QStringLiteral("No imprimir"));
        EXPECT_LE(preview->card()->width(), 420);
        QTest::mouseClick(preview->printButton(), Qt::LeftButton);
    });
    showTicketPreview(host_, QStringLiteral("TOTAL L 10.00"), QStringLiteral("Recibo"),
                      QStringLiteral("Vista previa"), QStringLiteral("receipt"), onPrint);
    EXPECT_EQ(printed, 1);
    EXPECT_TRUE(closedBeforePrint);

    whenDialogOpens([](AppModalOverlay* overlay) {
        QTest::mouseClick(static_cast<TicketPreviewDialog*>(overlay)->closeButton(),
                          Qt::LeftButton);
    });
    showTicketPreview(host_, QStringLiteral("TOTAL"), QStringLiteral("Recibo"), QString(),
                      QStringLiteral("receipt"), onPrint);
    EXPECT_EQ(printed, 1);

    whenDialogOpens([](AppModalOverlay* overlay) {
        auto* preview = static_cast<TicketPreviewDialog*>(overlay);
        // Without a callback the print button isn't created at all, so printButton() has to be
        // checked for null. The close button then reads "Cerrar", as there is no printing to
        // decline.
        EXPECT_EQ(preview->printButton(), nullptr);
        EXPECT_EQ(preview->closeButton()->text(), QStringLiteral("Cerrar"));
        EXPECT_TRUE(preview->sheet()->toPlainText().contains(QStringLiteral("TOTAL")));
        preview->reject();
    });
    showTicketPreview(host_, QStringLiteral("TOTAL"));
}

// The sheet does not widen in step with the columns: 32 take 320, but 48 take 376, where the same
// 10 a column would need 480 and break the card's limit of 420.
TEST_F(Dialogs, TicketPreviewShowsEveryColumnOfA58AndAn80MillimetreTicket) {
    struct Case {
        int columns;
        int sheetWidth;
    };
    for (const Case& c : {Case{32, 320}, Case{48, 376}}) {
        // Both lines fill the ticket to its last column. The customer line is 48 characters long,
        // so it is whole on the wide ticket and cut to 32 on the narrow one.
        const QString ticket = QString(c.columns, QLatin1Char('-')) + QStringLiteral("\n") +
                               QStringLiteral("Cliente: Ferretería López S. de R.L. y Asociados")
                                   .left(c.columns);
        whenDialogOpens([&](AppModalOverlay* overlay) {
            auto* preview = static_cast<TicketPreviewDialog*>(overlay);
            // Lets the sheet get its final size before it and its scroll bar are measured.
            QApplication::processEvents();
            EXPECT_EQ(preview->sheet()->width(), c.sheetWidth) << c.columns;
            // A maximum of 0 means there is nothing to scroll to sideways.
            EXPECT_EQ(preview->sheet()->horizontalScrollBar()->maximum(), 0)
                << c.columns << " columns: no line is cut at the sheet's edge";
            EXPECT_LE(preview->card()->width(), 420);
            preview->reject();
        });
        showTicketPreview(host_, ticket);
    }
}

}  // namespace
