/*
 * Compares kitchen tickets with their expected text and bytes. One KitchenOrderData goes through
 * KitchenOrderBuilder either to plain text, which shows the layout, or to ESC/POS, which adds
 * modes, colour, feeds and the cut. The builder also follows the shared PrintSettings, so the
 * fixture puts those back around each test, and a test that needs red or no accents sets them
 * before it builds.
 */
#include "printing/kitchen_order_builder.h"
#include "data/settings/print_settings.h"
#include "printing/esc_pos.h"

#include <gtest/gtest.h>

namespace {

// The kitchen test ticket with red on, sent at 14:07.
KitchenOrderData testOrder() {
    KitchenOrderData data;
    data.name = "PRUEBA";
    data.time = QDateTime(QDate(2025, 3, 5), QTime(14, 7));
    data.cashier = "Prueba";
    data.round = 2;
    data.station = "COCINA";
    data.items = {{"Plato de prueba", "", 2}, {"Plato con nota", "ESTO VA EN ROJO", 1}};
    data.note =
        "Si \"ESTO VA EN ROJO\" y \"(AGREGADO)\" salieron\nnegros, la cinta no es de dos colores.";
    return data;
}

// Headings are centred in 32 columns with the odd space left on the right: "*** COCINA ***" has 14
// characters and gets 9 blanks, the round line has 19 and gets 6. The closing note is not wrapped;
// its first line is 44 characters long.
const char* const kTestTicket =
    "         *** COCINA ***\n"
    "             PRUEBA\n"
    "      RONDA 2  (AGREGADO)\n"
    "--------------------------------\n"
    "Hora: 14:07\n"
    "Atiende: Prueba\n"
    "--------------------------------\n"
    "2 x Plato de prueba\n"
    "1 x Plato con nota\n"
    "   >> ESTO VA EN ROJO\n"
    "--------------------------------\n"
    "Si \"ESTO VA EN ROJO\" y \"(AGREGADO)\" salieron\n"
    "negros, la cinta no es de dos colores.\n"
    "\n";

// The line feed lies inside the red part, so the switch back to black comes directly before the
// next line.
QByteArray red(const QByteArray& line) {
    return EscPos::kRedOn + line + "\n" + EscPos::kRedOff;
}

class KitchenOrderBuilderTest : public ::testing::Test {
protected:
    // The settings are static and shared by the whole test program. TearDown sets them again so
    // that a test in another file does not inherit red.
    void SetUp() override {
        PrintSettings::kitchenRed = false;
        PrintSettings::accents = true;
    }
    void TearDown() override { SetUp(); }
};

}  // namespace

TEST_F(KitchenOrderBuilderTest, TheTestTicketLineForLine) {
    EXPECT_EQ(KitchenOrderBuilder(testOrder(), 32).toPlainText().toStdString(), kTestTicket);
}

TEST_F(KitchenOrderBuilderTest, RedOnlyAroundTheRoundTheDishNoteAndTheFirstClosingLine) {
    PrintSettings::kitchenRed = true;
    const QByteArray bytes = KitchenOrderBuilder(testOrder(), 32).toEscPos();
    // The divider is printed at normal height, and double height is switched on again for the text
    // after it.
    const QByteArray divider =
        EscPos::kModeNormal + QByteArray(32, '-') + "\n" + EscPos::kModeDoubleHeight;
    const QByteArray expected =
        EscPos::kInitialize + EscPos::kCodePage850 + EscPos::kModeDoubleHeight +
        "         *** COCINA ***\n"
        "             PRUEBA\n" +
        red("      RONDA 2  (AGREGADO)") + divider + "Hora: 14:07\nAtiende: Prueba\n" + divider +
        "2 x Plato de prueba\n1 x Plato con nota\n" + red("   >> ESTO VA EN ROJO") + divider +
        red("Si \"ESTO VA EN ROJO\" y \"(AGREGADO)\" salieron") +
        "negros, la cinta no es de dos colores.\n\n\n" + EscPos::kModeNormal + EscPos::kRedOff +
        "\n\n\n" + EscPos::kPartialCut;
    // As hex, a failure shows the control bytes that would be invisible in the raw text.
    EXPECT_EQ(bytes.toHex(' ').toStdString(), expected.toHex(' ').toStdString());
    // Three places: the round, the dish note and the first closing line. The second closing line
    // stays black, which is what lets the cook compare the two colours.
    EXPECT_EQ(bytes.count(EscPos::kRedOn), 3);

    PrintSettings::kitchenRed = false;
    // Only the start of the colour command is searched for, so a lone switch back to black would
    // fail this as well.
    EXPECT_FALSE(KitchenOrderBuilder(testOrder(), 32).toEscPos().contains("\x1B\x72"));
}

TEST_F(KitchenOrderBuilderTest, RoundsNamesAndQuantities) {
    struct Case {
        const char* label;
        int round;
        QString name;
        double qty;
        const char* lines;
    };
    // Round 0 with no name is a counter sale: the heading is PEDIDO and the divider follows it
    // with no round line. Round 1 is named without (AGREGADO), which appears from the second on.
    // The lower-case name and station must come out in capitals, ñ and ú included.
    const Case cases[] = {
        {"point of sale", 0, "", 2, "         *** BARRA ***\n             PEDIDO\n----"},
        {"first round", 1, "mesa ñandú", 1.5, "           MESA ÑANDÚ\n            RONDA 1\n"},
        {"third round", 3, "Mesa 4", 1, "      RONDA 3  (AGREGADO)\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        KitchenOrderData data;
        data.name = c.name;
        data.round = c.round;
        data.station = "barra";
        data.time = QDateTime(QDate(2025, 3, 5), QTime(9, 5));
        data.items = {{"Horchata", "", c.qty}};
        const QString text = KitchenOrderBuilder(data, 32).toPlainText();
        EXPECT_TRUE(text.contains(QString::fromUtf8(c.lines))) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("Hora: 09:05\n----")))
            << "no cashier line when nobody serves";
        // Whole quantities print without decimals and others with two, so 1.5 is "1.50".
        EXPECT_TRUE(text.contains(
            c.qty == 2 ? QStringLiteral("\n2 x Horchata\n")
                       : QStringLiteral("\n%1 x Horchata\n").arg(c.qty == 1 ? "1" : "1.50")));
    }
}

TEST_F(KitchenOrderBuilderTest, WiderStationsAndAccentsOff) {
    KitchenOrderData data = testOrder();
    data.station = "BARRA";
    data.note = ">> sin hielo\nÑoño";
    const QString text = KitchenOrderBuilder(data, 40).toPlainText();
    // 40 columns less 13 characters leave 27, and half of that rounded down is 13.
    EXPECT_TRUE(text.startsWith(QString(13, ' ') + "*** BARRA ***\n"));
    EXPECT_TRUE(text.contains("\n" + QString(40, '-') + "\n"));

    PrintSettings::kitchenRed = true;
    PrintSettings::accents = false;
    const QByteArray bytes = KitchenOrderBuilder(data, 40).toEscPos();
    EXPECT_TRUE(bytes.contains(red(">> sin hielo"))) << "a note line starting >> prints red";
    // Checks two things at once: red has ended before the second note line, and Ñoño is folded
    // when accents are off.
    EXPECT_TRUE(bytes.contains(QByteArray(EscPos::kRedOff + "Nono\n")));
}
