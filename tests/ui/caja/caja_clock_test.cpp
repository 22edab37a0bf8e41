/*
 * Checks how the cash desk compares the time of day with the hours it should open and close. The
 * tests freeze time with a FixedClock, move it with set and call refreshLive so that the page
 * already on screen judges again. The opening is measured against the business settings, the
 * closing band against the hours kept in the register's own row. Reasons and postponements are
 * then read back through RegisterRepository.
 */
#include "caja_fixture.h"

#include "data/cash/register_repository.h"
#include "support/fixed_clock.h"
#include "support/ui_helpers.h"
#include "ui/caja/caja_close_card.h"
#include "ui/caja/caja_open_card.h"
#include "ui/caja/caja_page.h"
#include "ui/caja/caja_reason_block.h"
#include "ui/shared/buttons/app_primary_button.h"
#include "ui/shared/text/app_label.h"
#include "ui/shared/theme/app_theme.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

const QDate kDay(2026, 3, 9);

QDateTime at(int hour, int minute, int second = 0) {
    return QDateTime(kDay, QTime(hour, minute, second));
}

QStringList chipTexts(const CajaReasonBlock* block) {
    QStringList texts;
    for (const QPushButton* chip : block->chips())
        texts << chip->text();
    return texts;
}

// Takes the first AppLabel under the block as its heading, so a label placed ahead of it would
// break these checks. The block must hold at least one label, since first() needs a non-empty
// list.
QString headingOf(const CajaReasonBlock* block) {
    return block->findChildren<AppLabel*>().first()->text();
}

}  // namespace

TEST_F(CajaTest, TheOpeningIsJudgedAgainstTheBusinessSchedule) {
    signInAdmin();
    // Opening is due at 08:00 with 15 minutes of tolerance, and the limit itself counts as on
    // time: 08:15 shows nothing, 08:16 asks for a reason.
    setSchedule(QStringLiteral("08:00"), QStringLiteral("17:00"), 15);
    FixedClock clock(at(8, 15));
    showCaja();
    CajaReasonBlock* block = page->openCard()->reason();
    EXPECT_FALSE(block->isVisible()) << "15 minutes late is still on time";

    clock.set(at(8, 16));
    page->refreshLive();
    ASSERT_TRUE(block->isVisible());
    EXPECT_EQ(headingOf(block), QStringLiteral("Estás abriendo 16 minutos después de las 08:00"));
    EXPECT_EQ(chipTexts(block),
              QStringList({QStringLiteral("Se fue la luz"), QStringLiteral("No había internet"),
                           QStringLiteral("Llegué tarde"), QStringLiteral("Estaba atendiendo")}));

    QPushButton* late = block->chips().at(2);
    QTest::mouseClick(late, Qt::LeftButton);
    EXPECT_EQ(block->field()->text(), QStringLiteral("Llegué tarde"));
    EXPECT_TRUE(late->isChecked());
    QTest::mouseClick(late, Qt::LeftButton);
    EXPECT_EQ(block->field()->text(), QString());
    EXPECT_FALSE(late->isChecked());
    // The é is outside ASCII, so typeInto inserts this text in one go instead of clicking keys;
    // the chip has to follow the field's text either way.
    typeInto(block->field(), QStringLiteral("Llegué tarde"));
    EXPECT_TRUE(late->isChecked()) << "typing the same text selects the chip";
    // The chip turns solid amber over a short moment, not at once.
    const QString amber = AppTheme::css(AppTheme::color(AppColorRole::warning));
    const QString solid = QStringLiteral("background: ") + amber;
    EXPECT_FALSE(late->styleSheet().contains(solid));
    EXPECT_TRUE(waitUntil([&] { return late->styleSheet().contains(solid); }));

    clock.set(at(7, 30));
    page->refreshLive();
    EXPECT_TRUE(block->isVisible());
    EXPECT_TRUE(headingOf(block).endsWith(QStringLiteral("antes de las 08:00")));
    EXPECT_TRUE(block->chips().isEmpty()) << "an early opening offers no chips";

    // 08:05 is back within the tolerance, after a reason was typed at 08:16. Lateness must be
    // judged when the button is pressed, not when the text was entered.
    clock.set(at(8, 5));
    page->refreshLive();
    page->openCard()->openButton()->click();
    ASSERT_TRUE(RegisterRepository().currentOpen());
    EXPECT_EQ(RegisterRepository().currentOpen()->openedAt, at(8, 5));
    EXPECT_EQ(RegisterRepository().currentOpen()->motivoApertura, QString())
        << "on time when pressed: the typed reason is not sent";
}

TEST_F(CajaTest, TheLateOpeningsReasonIsStoredWithTheRegister) {
    signInAdmin();
    setSchedule(QStringLiteral("08:00"), QStringLiteral("17:00"), 15);
    const FixedClock clock(at(9, 0));
    showCaja();
    QTest::mouseClick(page->openCard()->reason()->chips().first(), Qt::LeftButton);
    page->openCard()->openButton()->click();
    ASSERT_TRUE(RegisterRepository().currentOpen());
    EXPECT_EQ(RegisterRepository().currentOpen()->motivoApertura, QStringLiteral("Se fue la luz"));
    EXPECT_EQ(page->state().openingReason, QString());
}

TEST_F(CajaTest, TheClosingBandCountsDownAndAhoraNoPutsItOff) {
    signInAdmin();
    setSchedule(QStringLiteral("08:00"), QStringLiteral("18:00"), 15, 30);
    // The row is written directly with its own hours because the band follows those. The id is
    // kept to prove further down that postponing leaves this same register open.
    const qint64 id =
        insertOpenRegister(at(8, 0), QStringLiteral("08:00"), QStringLiteral("18:00"));
    FixedClock clock(at(17, 29));
    showCaja();
    CajaCloseCard* card = page->closeCard();
    struct Case {
        QDateTime moment;
        QString band;  // empty: no band
    };
    // Minutes are cut to whole ones towards zero. At 17:29:00 there are 31 left, more than the 30
    // of the warning, so no band shows; at 17:29:30 the 30.5 left read as 30. At 18:00:30 half a
    // minute has passed and still reads as 0 left, and 18:01:00 is the first moment that counts as
    // past.
    for (const Case& c :
         {Case{at(17, 29, 0), {}},
          Case{at(17, 29, 30), QStringLiteral("Faltan 30 min para cerrar la caja (18:00)")},
          Case{at(17, 30, 0), QStringLiteral("Faltan 30 min para cerrar la caja (18:00)")},
          Case{at(18, 0, 30), QStringLiteral("Faltan 0 min para cerrar la caja (18:00)")},
          Case{at(18, 1, 0), QStringLiteral("Pasaron 1 min de la hora de cerrar (18:00)")}}) {
        clock.set(c.moment);
        page->refreshLive();
        EXPECT_EQ(card->band()->isVisible(), !c.band.isEmpty())
            << c.moment.toString().toStdString();
        if (!c.band.isEmpty()) {
            EXPECT_EQ(card->bandText()->text(), c.band);
        }
    }
    EXPECT_FALSE(card->reason()->isVisible()) << "18:01 is within the tolerance";

    QTest::mouseClick(card->postponeButton(), Qt::LeftButton);
    settleLayouts();
    // Fetched again because a reload may have put a new card in place, and the old pointer would
    // then look at a card that is no longer shown.
    card = page->closeCard();
    EXPECT_FALSE(card->band()->isVisible());
    EXPECT_EQ(RegisterRepository().currentOpen()->vecesPospuesto, 1);
    EXPECT_EQ(*RegisterRepository().currentOpen()->id, id);

    // Postponing at 18:01 keeps the band away for 15 minutes, until 18:16. The two moments sit
    // just before and just after that limit, and the returning text still counts from 18:00, not
    // from the click.
    clock.set(at(18, 15, 59));
    page->refreshLive();
    EXPECT_FALSE(card->band()->isVisible());
    clock.set(at(18, 16, 1));
    page->refreshLive();
    EXPECT_TRUE(card->band()->isVisible());
    EXPECT_EQ(card->bandText()->text(),
              QStringLiteral("Pasaron 16 min de la hora de cerrar (18:00)"));
    ASSERT_TRUE(card->reason()->isVisible()) << "past the tolerance: closing late";
    EXPECT_EQ(card->reason()->chips().size(), 4);
}

TEST_F(CajaTest, ARegisterOpenedWithoutScheduleNeverShowsTheBand) {
    signInAdmin();
    // No hours are passed for this row, so the 18:00 set for the business on the next line must
    // not raise a band or ask for a reason, even at 19:00.
    insertOpenRegister(at(8, 0));
    setSchedule(QStringLiteral("08:00"), QStringLiteral("18:00"));
    const FixedClock clock(at(19, 0));
    showCaja();
    EXPECT_FALSE(page->closeCard()->band()->isVisible());
    EXPECT_FALSE(page->closeCard()->reason()->isVisible());
}
