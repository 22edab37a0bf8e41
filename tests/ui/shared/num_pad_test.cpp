/*
 * Taps the pad's keys as a user would and reads the result from the QLineEdit the pad is bound to.
 * One test runs key sequences over a table of starting texts and counts the change callbacks; the
 * other covers the chips, the bottom button and the focus in a shown window. Keys are found by
 * their label, so a changed label breaks the lookup.
 */
#include "ui/shared/inputs/num_pad.h"
#include "support/layout_check.h"
#include "support/ui_helpers.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

TEST(NumPad, KeysEditTheFieldText) {
    struct Case {
        bool decimals;
        QString start;
        QStringList keys;  // labels of the keys tapped
        QString expected;
        int changes;
    };
    // A digit replaces a lone "0", but "00" on "0" gives "00". A second point is refused, and
    // neither that nor a backspace on an empty field counts as a change. The last row goes 1, 12,
    // 123, 12, 129: four taps, four changes.
    const QList<Case> cases = {
        {true, "0", {"5"}, "5", 1},
        {true, "0", {"."}, "0.", 1},
        {true, "", {"."}, ".", 1},
        {true, "12.5", {"."}, "12.5", 0},
        {false, "5", {"00"}, "500", 1},
        {false, "0", {"00"}, "00", 1},
        {true, "7", {"⌫"}, "", 1},
        {true, "", {"⌫"}, "", 0},
        {true, "1", {"2", "3", "⌫", "9"}, "129", 4},
    };
    for (const Case& c : cases) {
        QLineEdit field(c.start);
        int changes = 0;
        NumPad pad(&field, {.decimals = c.decimals, .onChanged = [&changes] { ++changes; }});
        // All keys of a case go to the same pad, so each tap works on the text the one before
        // left.
        for (const QString& key : c.keys) {
            QPushButton* button = pad.button(key);
            ASSERT_TRUE(button) << key.toStdString();
            QTest::mouseClick(button, Qt::LeftButton);
        }
        EXPECT_EQ(field.text(), c.expected)
            << c.start.toStdString() << " + " << c.keys.join(' ').toStdString();
        EXPECT_EQ(changes, c.changes) << c.start.toStdString();
    }
}

TEST(NumPad, ChipsReplaceTheTextAndTheBottomButtonClearsOrApplies) {
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    auto* field = new QLineEdit(QStringLiteral("37"), content);
    // Chips are labelled as amounts: 100 stays "100" while 12.5 becomes "12.50", and that label is
    // also the text the chip writes.
    auto* pad = new NumPad(field, {.chips = {100, 12.5}}, content);
    column->addWidget(field);
    column->addWidget(pad);
    QWidget* host = showHost(content, 360, 480);
    ASSERT_TRUE(pad->button(QStringLiteral("100")));
    QTest::mouseClick(pad->button(QStringLiteral("100")), Qt::LeftButton);
    EXPECT_EQ(field->text(), QStringLiteral("100"));
    QTest::mouseClick(pad->button(QStringLiteral("12.50")), Qt::LeftButton);
    EXPECT_EQ(field->text(), QStringLiteral("12.50"));
    EXPECT_FALSE(pad->button(QStringLiteral("00"))) << "decimals: a point key";
    QPushButton* clear = pad->button(QStringLiteral("Borrar"));
    ASSERT_TRUE(clear);
    QTest::mouseClick(clear, Qt::LeftButton);
    EXPECT_TRUE(field->text().isEmpty());

    // A widget reports focus only while its window is active, so the window must be active before
    // the focus check means anything.
    ASSERT_TRUE(QTest::qWaitForWindowActive(host));
    field->setFocus();
    ASSERT_TRUE(field->hasFocus());
    QTest::mouseClick(pad->button(QStringLiteral("7")), Qt::LeftButton);
    EXPECT_TRUE(field->hasFocus()) << "keys never take the focus";
    expectFitsAndSave(pad, galleryDir() + QStringLiteral("/num-pad-light.png"));

    int applied = 0;
    // With an apply callback the bottom button reads "Aplicar" and takes the place of "Borrar".
    NumPad withApply(field, {.decimals = false, .onApply = [&applied] { ++applied; }});
    EXPECT_FALSE(withApply.button(QStringLiteral("Borrar")));
    QTest::mouseClick(withApply.button(QStringLiteral("Aplicar")), Qt::LeftButton);
    EXPECT_EQ(applied, 1);
    closeAllWindows();
}
