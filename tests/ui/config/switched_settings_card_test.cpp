/*
 * Runs the same two checks on four settings cards that have a switch in their header. A table
 * gives, per card, how to build it, which draft flag the switch controls and which text field
 * depends on it. The tests click the switch or hand in a draft, then compare the switch, the
 * field's visibility and the drafts sent out through the edited signal.
 */
#include "config_fixture.h"
#include "ui/config/balanza_card.h"
#include "ui/config/fidelidad_card.h"
#include "ui/config/propina_card.h"
#include "ui/config/sar_card.h"
#include "ui/shared/inputs/app_switch_row.h"

#include <QLineEdit>
#include <QTest>

#include <functional>
#include <memory>

namespace {

// One card with a switch in its header: the setting it turns on and off and
// a field that belongs to its "on" part.
struct SwitchedCase {
    const char* name;
    // Returns a new card that the caller owns; the tests put it in a unique_ptr at once.
    std::function<SwitchedSettingsCard*(const SettingsDraft&)> make;
    // A pointer to a member, so one test body can read or set a different flag per card with
    // draft.*setting.
    bool SettingsDraft::*setting;
    // Serves two purposes: editOf() takes it to find the card's line edit, and the test calls it
    // on a draft to read the stored text. The lambdas spell out the reference as their return
    // type; without it they would return a copy, and the reference handed on would dangle.
    std::function<const QString&(const SettingsDraft&)> onField;
};

const QList<SwitchedCase>& switchedCases() {
    static const QList<SwitchedCase> cases{
        {"Fidelidad", [](const SettingsDraft& d) { return new FidelidadCard(d); },
         &SettingsDraft::loyaltyEnabled,
         [](const SettingsDraft& d) -> const QString& { return d.earnPer; }},
        {"Propina", [](const SettingsDraft& d) { return new PropinaCard(d); },
         &SettingsDraft::tipEnabled,
         [](const SettingsDraft& d) -> const QString& { return d.tipRate; }},
        {"Balanza", [](const SettingsDraft& d) { return new BalanzaCard(d); },
         &SettingsDraft::scaleEnabled,
         [](const SettingsDraft& d) -> const QString& { return d.scalePrefix; }},
        {"Sar", [](const SettingsDraft& d) { return new SarCard(d); }, &SettingsDraft::sarEnabled,
         [](const SettingsDraft& d) -> const QString& { return d.legend; }},
    };
    return cases;
}

class SwitchedSettingsCardTest : public ConfigFixture {};

}  // namespace

TEST_F(SwitchedSettingsCardTest, TheSwitchTurnsTheSettingAndItsFieldsOnAndOffAndKeepsWhatWasTyped) {
    for (const SwitchedCase& c : switchedCases()) {
        SCOPED_TRACE(c.name);
        SettingsDraft off;
        std::unique_ptr<SwitchedSettingsCard> card(c.make(off));
        // isVisible() is false for children of a window that is not shown, so the card must be on
        // screen before the field's visibility means anything.
        card->resize(700, 900);
        card->show();
        QLineEdit* field = card->editOf(c.onField);
        ASSERT_NE(field, nullptr);
        EXPECT_FALSE(card->enabledSwitch()->isChecked());
        EXPECT_FALSE(field->isVisible());

        QList<SettingsDraft> edited;
        QObject::connect(card.get(), &SettingsCard::edited,
                         [&edited](const SettingsDraft& draft) { edited << draft; });
        QTest::mouseClick(card->enabledSwitch(), Qt::LeftButton);
        // One click must send exactly one draft, already carrying the new flag.
        ASSERT_EQ(edited.size(), 1);
        EXPECT_TRUE(edited.first().*c.setting);
        EXPECT_TRUE(field->isVisible());

        field->setText(QStringLiteral("12"));
        QTest::mouseClick(card->enabledSwitch(), Qt::LeftButton);
        // Setting the text may send drafts of its own, so the last one is taken, which reflects
        // the second click.
        const SettingsDraft last = edited.last();
        EXPECT_FALSE(last.*c.setting);
        // Switched off, the typed value stays in the draft, to be saved.
        EXPECT_EQ(c.onField(last), QStringLiteral("12"));
        EXPECT_FALSE(field->isVisible());
    }
}

TEST_F(SwitchedSettingsCardTest, ADraftHandedInShowsOnTheSwitchWithoutCountingAsAnEdit) {
    for (const SwitchedCase& c : switchedCases()) {
        SCOPED_TRACE(c.name);
        // The draft passed in is a temporary that is gone after this statement, so the card has to
        // work from its own copy.
        std::unique_ptr<SwitchedSettingsCard> card(c.make(SettingsDraft{}));
        card->resize(700, 900);
        card->show();
        int edits = 0;
        // Connected before the draft is handed in, so that a signal sent by setDraft() or
        // refresh() would be counted.
        QObject::connect(card.get(), &SettingsCard::edited, [&edits] { ++edits; });
        SettingsDraft on;
        on.*c.setting = true;
        card->setDraft(on);
        card->refresh();
        EXPECT_TRUE(card->enabledSwitch()->isChecked());
        EXPECT_TRUE(card->editOf(c.onField)->isVisible());
        EXPECT_EQ(edits, 0);
    }
}
