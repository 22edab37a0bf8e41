/*
 * Opens the promotion editor, works its fields as a user would and checks both what is shown and
 * what the draft would store. Each test passes a lambda to inEditor(), which runs it on the open
 * editor and returns the dialog's answer; the lambda ends by clicking the close button, so nothing
 * is saved here. Dates and hours are chosen in picker dialogs of their own, whose handlers are
 * registered before the tap that opens them. Texts read from a picker are copied out, to be
 * checked after it has closed.
 */
#include "promotion_editor_fixture.h"

#include "support/fixed_clock.h"
#include "support/ui_helpers.h"
#include "ui/promotions/promotion_combo_section.h"
#include "ui/promotions/promotion_dialog.h"
#include "ui/promotions/promotion_editor_field_button.h"
#include "ui/shared/buttons/app_primary_button.h"
#include "ui/shared/dialogs/app_modal_overlay.h"
#include "ui/shared/inputs/app_chip.h"
#include "ui/shared/inputs/app_input.h"
#include "ui/shared/inputs/app_segmented.h"
#include "ui/shared/layout/app_notice_box.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimeEdit>

#include <gtest/gtest.h>

namespace {

// The label over the value field as shown ("Descuento", "Lleva"...).
QString valueLabel(PromotionDialog& editor) {
    // The label belongs to the AppInput wrapped directly around the line edit. If the field gets
    // another parent, or the input has no label, the result is empty and the comparisons fail
    // rather than crash.
    auto* input = qobject_cast<AppInput*>(editor.valueField()->parentWidget());
    return input && input->label() ? input->label()->text() : QString();
}

}  // namespace

// PromotionEditorFixture is not a gtest class itself, so it is paired with ::testing::Test here;
// the save tests pair the same fixture with OnBothExecutors.
class PromotionEditorTest : public PromotionEditorFixture, public ::testing::Test {};

TEST_F(PromotionEditorTest, ANewOneStartsAsAPercentOnEverythingAlways) {
    const std::optional<bool> answer = inEditor([](PromotionDialog& editor) {
        EXPECT_EQ(valueLabel(editor), "Descuento");
        EXPECT_EQ(editor.actionButton()->text(), "Ver cómo queda");
        EXPECT_TRUE(editor.actionButton()->isEnabled());
        EXPECT_TRUE(editor.scopeChoice()->isVisible());
        // The scope is compared by the constant it stands for, not by the text on the control.
        EXPECT_EQ(editor.scopeChoice()->current().toString(), Promotion::kScopeAll);
        EXPECT_FALSE(editor.categoryBox()->isVisible());
        EXPECT_FALSE(editor.productButton()->isVisible());
        EXPECT_EQ(editor.levelBox()->currentText(), "A todo el mundo");
        // The argument selects the end of the range: true is the start, false the finish.
        for (const bool start : {true, false}) {
            EXPECT_EQ(editor.dateButton(start)->valueText(), "Sin límite");
            EXPECT_EQ(editor.timeButton(start)->valueText(), "Todo el día");
            EXPECT_FALSE(editor.dateButton(start)->clearMark()->isVisible());
        }
        EXPECT_FALSE(editor.midnightNote()->isVisible());
        // No chip included is the untouched state, which is stored as an empty weekday text and
        // not as a list of all seven days.
        for (AppChip* chip : editor.dayChips())
            EXPECT_FALSE(chip->isIncluded());
        QTest::mouseClick(editor.closeButton(), Qt::LeftButton);
    });
    EXPECT_EQ(answer, std::nullopt) << "cancelled: no answer";
    EXPECT_TRUE(stored().isEmpty());
}

TEST_F(PromotionEditorTest, ShowsAStoredValueAsItsKindWritesIt) {
    // The number format depends on the kind: an offer price has two decimals even when whole (49
    // becomes "49.00"), a percent has them only for a fraction (20 stays "20", 12.5 becomes
    // "12.50"), and the count to take is a plain whole number.
    const struct {
        const char* what;
        QString kind;
        double value;
        QString shown;
        QString label;
    } cases[] = {
        {"offer 49", Promotion::kPrice, 49, "49.00", "Precio de oferta"},
        {"percent 20", Promotion::kPercent, 20, "20", "Descuento"},
        {"percent 12.5", Promotion::kPercent, 12.5, "12.50", "Descuento"},
        {"take 3", Promotion::kNxM, 3, "3", "Lleva"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Promotion existing({.id = 9,
                                  .name = QStringLiteral("Oferta"),
                                  .kind = c.kind,
                                  .value = c.value,
                                  .pay = 2});
        inEditor(
            [&](PromotionDialog& editor) {
                EXPECT_EQ(editor.valueField()->text(), c.shown);
                EXPECT_EQ(valueLabel(editor), c.label);
                EXPECT_EQ(editor.nameField()->text(), "Oferta");
                QTest::mouseClick(editor.closeButton(), Qt::LeftButton);
            },
            existing);
    }
}

TEST_F(PromotionEditorTest, SwitchingTheKindKeepsWhatWasTyped) {
    inEditor([](PromotionDialog& editor) {
        retype(editor.nameField(), QStringLiteral("Jueves"));
        retype(editor.valueField(), QStringLiteral("20"));
        choose(editor, QStringLiteral("2x1, 3x2..."));
        EXPECT_EQ(valueLabel(editor), "Lleva");
        EXPECT_EQ(editor.valueField()->text(), "20");
        // The pay field exists only while the kind is the N-for-M one; for a combo payField() is
        // null. Ask for it again after each change of kind and never keep the pointer.
        ASSERT_NE(editor.payField(), nullptr);
        retype(editor.payField(), QStringLiteral("1"));
        EXPECT_TRUE(visibleTexts(&editor).contains("Se cuentan grupos completos"));

        choose(editor, QStringLiteral("Combo"));
        EXPECT_EQ(valueLabel(editor), "Precio del paquete");
        // The typed text moves over as it stands: what was a count of 20 is now a package price of
        // 20, with no reformatting.
        EXPECT_EQ(editor.valueField()->text(), "20");
        EXPECT_EQ(editor.payField(), nullptr);
        EXPECT_FALSE(editor.scopeChoice()->isVisible()) << "a combo applies to its own products";
        EXPECT_NE(editor.comboSection(), nullptr);
        EXPECT_EQ(editor.actionButton()->text(), "Guardar combo");

        choose(editor, QStringLiteral("2x1, 3x2..."));
        // The pay field was gone while the combo was chosen, yet its "1" comes back, so the value
        // outlives the widget.
        EXPECT_EQ(editor.payField()->text(), "1");
        choose(editor, QStringLiteral("Precio de oferta"));
        EXPECT_EQ(valueLabel(editor), "Precio de oferta");
        EXPECT_EQ(editor.valueField()->text(), "20");
        EXPECT_EQ(editor.nameField()->text(), "Jueves");
        EXPECT_EQ(editor.actionButton()->text(), "Ver cómo queda");
        QTest::mouseClick(editor.closeButton(), Qt::LeftButton);
    });
}

TEST_F(PromotionEditorTest, TheMidnightNoteFollowsTheHoursPicked) {
    // The note belongs to hours that run into the next day, meaning an end at or before the start.
    // 22:00 to 02:00 does, and so does 10:00 to 10:00, where both are equal; 08:00 to 17:00 stays
    // within one day.
    const struct {
        QTime from;
        QTime to;
        bool note;
    } cases[] = {
        {QTime(22, 0), QTime(2, 0), true},
        {QTime(10, 0), QTime(10, 0), true},
        {QTime(8, 0), QTime(17, 0), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.from.toString().toStdString());
        inEditor([&](PromotionDialog& editor) {
            // The start is set first and alone, because the note needs both hours before it can
            // say anything.
            pickHour(editor, true, c.from);
            EXPECT_FALSE(editor.midnightNote()->isVisible()) << "no end yet";
            pickHour(editor, false, c.to);
            EXPECT_EQ(editor.timeButton(true)->valueText(), c.from.toString("HH:mm"));
            EXPECT_EQ(editor.timeButton(false)->valueText(), c.to.toString("HH:mm"));
            EXPECT_EQ(editor.midnightNote()->isVisible(), c.note);
            // The draft keeps hours as "HH:mm" text, the same form the buttons show.
            EXPECT_EQ(editor.draft().assembled().startsAt(), c.from.toString("HH:mm"));
            EXPECT_EQ(editor.draft().assembled().endsAt(), c.to.toString("HH:mm"));
            // The cross clears the end again.
            tap(editor.timeButton(false)->clearMark());
            // Clearing one end is enough to take the note away, even with the start still set.
            EXPECT_EQ(editor.timeButton(false)->valueText(), "Todo el día");
            EXPECT_FALSE(editor.midnightNote()->isVisible());
            QTest::mouseClick(editor.closeButton(), Qt::LeftButton);
        });
    }
}

TEST_F(PromotionEditorTest, TheClockOpensAtFiveInTheAfternoonOrAtTheTimeSet) {
    QStringList opened;
    inEditor([&](PromotionDialog& editor) {
        // The first round finds the default of 17:00 and sets 20:30; the second must then open at
        // 20:30, which shows that the clock starts from the value already chosen.
        for (int round = 0; round < 2; ++round) {
            whenDialogOpens(
                [&](AppModalOverlay* picker) {
                    const bool helped = visibleTexts(picker).contains("Hasta las");
                    // The time seen and the presence of the help text are joined in one string, so
                    // a single list comparison at the end covers both rounds.
                    opened << picker->findChild<QTimeEdit*>()->time().toString("HH:mm") +
                                  (helped ? " con ayuda" : " sin ayuda");
                    picker->findChild<QTimeEdit*>()->setTime(QTime(20, 30));
                    QTest::mouseClick(static_cast<AppDialog*>(picker)->actionButton(),
                                      Qt::LeftButton);
                },
                &editor);
            tap(editor.timeButton(false));
        }
        // A dismissed clock changes nothing.
        whenDialogOpens([](AppModalOverlay* picker) { picker->reject(); }, &editor);
        tap(editor.timeButton(false));
        // The value from the second round survives the rejected third clock.
        EXPECT_EQ(editor.timeButton(false)->valueText(), "20:30");
        QTest::mouseClick(editor.closeButton(), Qt::LeftButton);
    });
    EXPECT_EQ(opened, (QStringList{"17:00 con ayuda", "20:30 con ayuda"}));
}

TEST_F(PromotionEditorTest, DatesArePickedInTheirRangeAndCleared) {
    // The calendar's limits depend on the current year, so the clock is pinned, here to the last
    // second of 2026. The range expected below then runs from 1 January 2025 to 1 January 2029 on
    // whatever day the tests run.
    const FixedClock clock(QDateTime(QDate(2026, 12, 31), QTime(23, 59, 59)));
    QDate first;
    QDate last;
    QString help;
    inEditor([&](PromotionDialog& editor) {
        whenDialogOpens(
            [&](AppModalOverlay* picker) {
                auto* calendar = picker->findChild<QCalendarWidget*>();
                first = calendar->minimumDate();
                last = calendar->maximumDate();
                help = visibleTexts(picker);
                // A date in the following year, inside the limits; setSelectedDate() would not
                // keep one beyond them as given.
                calendar->setSelectedDate(QDate(2027, 3, 14));
                QTest::mouseClick(static_cast<AppDialog*>(picker)->actionButton(), Qt::LeftButton);
            },
            &editor);
        tap(editor.dateButton(false));
        EXPECT_EQ(editor.dateButton(false)->valueText(), "14/03/2027");
        // The button shows day/month/year while the draft keeps the ISO form. Clearing leaves an
        // empty text in the draft and "Sin límite" on the button.
        EXPECT_EQ(editor.draft().assembled().endsOn(), "2027-03-14");
        EXPECT_TRUE(editor.dateButton(false)->clearMark()->isVisible());
        tap(editor.dateButton(false)->clearMark());
        EXPECT_EQ(editor.dateButton(false)->valueText(), "Sin límite");
        EXPECT_EQ(editor.draft().assembled().endsOn(), "");
        QTest::mouseClick(editor.closeButton(), Qt::LeftButton);
    });
    EXPECT_EQ(first, QDate(2025, 1, 1));
    EXPECT_EQ(last, QDate(2029, 1, 1));
    EXPECT_TRUE(help.contains("Último día en que aplica")) << help.toStdString();
}

TEST_F(PromotionEditorTest, WeekdayChipsGoInAndOut) {
    inEditor([](PromotionDialog& editor) {
        // Tapped out of order on purpose of the check below: positions 0 and 2 must come out as
        // "1,3", sorted and numbered from Monday as 1. The second tap on position 4 takes that day
        // out again.
        tap(editor.dayChips().at(2));  // Mié
        tap(editor.dayChips().at(0));  // Lun
        tap(editor.dayChips().at(4));  // Vie
        tap(editor.dayChips().at(4));
        EXPECT_TRUE(editor.dayChips().at(0)->isIncluded());
        EXPECT_TRUE(editor.dayChips().at(2)->isIncluded());
        EXPECT_FALSE(editor.dayChips().at(4)->isIncluded());
        EXPECT_EQ(editor.draft().assembled().weekdays(), "1,3");
        QTest::mouseClick(editor.closeButton(), Qt::LeftButton);
    });
}

TEST_F(PromotionEditorTest, TheLevelListsTheBusinessLabelsWithTheirNote) {
    inEditor([](PromotionDialog& editor) {
        QComboBox* level = editor.levelBox();
        // Position 0 is the entry for everybody and has no note; the draft's level equals the
        // position in the list.
        ASSERT_EQ(level->count(), 5);
        EXPECT_EQ(level->itemText(1), "Sólo Precio");
        auto* note = editor.findChild<QLabel*>("levelNote");
        EXPECT_FALSE(note->isVisible());
        level->setFocus();
        // A key press changes the choice as a user does and sends activated(), which
        // setCurrentIndex() does not.
        QTest::keyClick(level, Qt::Key_Down);
        EXPECT_EQ(editor.draft().level, 1);
        EXPECT_TRUE(note->isVisible());
        EXPECT_TRUE(note->text().startsWith("Al mayorista NO se le hace"));
        QTest::keyClick(level, Qt::Key_Down);
        EXPECT_EQ(editor.draft().level, 2);
        EXPECT_TRUE(note->text().startsWith("Sólo a ese tipo de cliente."));
        QTest::mouseClick(editor.closeButton(), Qt::LeftButton);
    });
}

TEST_F(PromotionEditorTest, ACategoryNoLongerListedShowsNone) {
    addCategory(QStringLiteral("Bebidas"));
    // The stored category is not among those listed, so no entry can be selected. The box shows
    // nothing, but the draft must still hold the stored name until the user picks another.
    const Promotion existing({.id = 3,
                              .name = QStringLiteral("Ropa"),
                              .value = 10,
                              .scope = Promotion::kScopeCategory,
                              .target = QStringLiteral("Ropa de invierno")});
    inEditor(
        [](PromotionDialog& editor) {
            EXPECT_TRUE(editor.categoryBox()->isVisible());
            EXPECT_EQ(editor.categoryBox()->currentIndex(), -1);
            EXPECT_EQ(editor.categoryBox()->currentText(), "");
            EXPECT_EQ(editor.draft().assembled().target(), "Ropa de invierno");
            editor.categoryBox()->setFocus();
            // From no selection, Down moves to a listed category, and only then does the draft's
            // target change.
            QTest::keyClick(editor.categoryBox(), Qt::Key_Down);
            EXPECT_EQ(editor.draft().assembled().target(), editor.categoryBox()->currentText());
            EXPECT_FALSE(editor.categoryBox()->currentText().isEmpty());
            QTest::mouseClick(editor.closeButton(), Qt::LeftButton);
        },
        existing);
}
