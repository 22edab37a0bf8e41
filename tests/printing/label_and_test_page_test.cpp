/*
 * Checks the price label, the printer test page and the sample kitchen ticket against exact text
 * or bytes. Label data and printer setup are passed in, while accents, feeds, cut, drawer and red
 * come from the shared PrintSettings. The fixture therefore sets all five before and after each
 * test, and a test changes a setting before it builds the output. Accented letters are written as
 * their code page bytes, such as \x82 for é.
 */
#include "data/settings/print_settings.h"
#include "printing/esc_pos.h"
#include "printing/kitchen_order_builder.h"
#include "printing/label_builder.h"
#include "printing/test_page.h"

#include <gtest/gtest.h>

namespace {

class LabelAndTestPageTest : public ::testing::Test {
protected:
    void SetUp() override {
        PrintSettings::accents = true;
        PrintSettings::cutLines = 3;
        PrintSettings::cutPaper = true;
        PrintSettings::openDrawer = false;
        PrintSettings::kitchenRed = false;
    }
    void TearDown() override { SetUp(); }
};

LabelData label() {
    return {QStringLiteral("Café Á 1kg"), QStringLiteral("75012345"), 45.5, QStringLiteral("L")};
}

TEST_F(LabelAndTestPageTest, LabelBytesForAnEightCharacterCode) {
    // Both settings are turned against the defaults on purpose: the bytes below still end with the
    // cut and hold no drawer command, so a label follows neither.
    PrintSettings::cutPaper = false;
    PrintSettings::openDrawer = true;
    // The literal macro keeps the NUL bytes, which a plain C string would end at. The name is
    // between bold on and bold off, and the barcode length 0x0A is the two characters {B and the
    // eight digits.
    const QByteArray expected = QByteArrayLiteral(
        "\x1B\x40\x1B\x74\x02\x1B\x61\x01\x1B\x45\x01"
        "Caf\x82 \xB5 1kg\x0A"
        "\x1B\x45\x00"
        "L 45.50\x0A"
        "\x1D\x48\x02\x1D\x66\x00\x1D\x68\x50\x1D\x77\x02"
        "\x1D\x6B\x49\x0A{B75012345"
        "\x0A\x0A\x0A\x1D\x56\x01");
    EXPECT_EQ(LabelBuilder(label()).toEscPos(), expected);
}

TEST_F(LabelAndTestPageTest, LabelWithoutPriceAndWithAnAccentedCode) {
    LabelData data = label();
    // A price of zero is left off the printed label, although the plain text still shows "L 0.00".
    // The same holds for a negative one further down.
    data.price = 0;
    data.barcode = QStringLiteral("ÁB-1");
    const QByteArray bytes = LabelBuilder(data).toEscPos();
    EXPECT_FALSE(bytes.contains("L 0.00"));
    // The code is folded even with accents on, while the name keeps its Á as byte B5. Four
    // characters and the prefix {B give the length 6. The plain text shows the code as it was
    // entered.
    EXPECT_TRUE(bytes.contains("\x1D\x6B\x49\x06{BAB-1"));
    EXPECT_TRUE(bytes.contains("Caf\x82 \xB5 1kg"));
    EXPECT_EQ(LabelBuilder(data).toPlainText(), "Café Á 1kg\nL 0.00\n[ ÁB-1 ]");
    data.price = -4;
    EXPECT_FALSE(LabelBuilder(data).toEscPos().contains("L -4.00"));
}

TEST_F(LabelAndTestPageTest, TheRulerFitsTheLineExactly) {
    // The digits run from 1 to 9 and then 0, so the last one tells the width: 32 columns end in 2,
    // 48 in 8 and 40 in 0.
    EXPECT_EQ(TestPage::ruler(32), "12345678901234567890123456789012");
    EXPECT_EQ(TestPage::ruler(48), "123456789012345678901234567890123456789012345678");
    EXPECT_EQ(TestPage::ruler(40), "1234567890123456789012345678901234567890");
}

TEST_F(LabelAndTestPageTest, TestPageShowsTheSetupAndFeedsWithinBounds) {
    PrinterConfig config;
    config.type = QStringLiteral("network");
    config.ip = QStringLiteral("192.168.0.50");
    config.port = 9100;
    config.width = 32;
    // More feeds than allowed: the end of the page below shows that 25 is held to 10.
    PrintSettings::cutLines = 25;
    QByteArray bytes = TestPage::escPos(config);
    for (const QByteArray& line :
         {QByteArray("\x1B\x61\x01\x1B\x21\x30Tavrin\n\x1B\x21\x00Prueba de impresi\xA2n\n"),
          QByteArray("\x1B\x61\x00"
                     "Ancho   : 32 columnas\nSalida  : 192.168.0.50:9100\nAcentos : s\xA1\n\n"),
          QByteArray("sin partirse:\n12345678901234567890123456789012\n\n"),
          QByteArray("\x1B\x61\x02\x1B\x21\x10TOTAL  L 1,234.56\n\x1B\x21\x00\x1B\x61\x01\n")})
        EXPECT_TRUE(bytes.contains(line)) << line.toStdString();
    EXPECT_TRUE(bytes.startsWith("\x1B\x40\x1B\x74\x02\x1B\x61\x01"));
    EXPECT_TRUE(bytes.endsWith(QByteArray(QByteArray("est\xA0 todo listo.\n") +
                                          QByteArray(10, '\n') + EscPos::kPartialCut)));

    // A printer of this type is shown by its name, where the network one above is shown by address
    // and port.
    config.type = QStringLiteral("windows");
    config.name = QStringLiteral("POS-80");
    config.width = 48;
    // A negative number of feeds counts as none. With the cut off too, the page must end right
    // after its last line of text.
    PrintSettings::cutLines = -2;
    PrintSettings::cutPaper = false;
    PrintSettings::accents = false;
    bytes = TestPage::escPos(config);
    EXPECT_TRUE(bytes.contains("Salida  : POS-80\nAcentos : no\n"));
    EXPECT_TRUE(bytes.contains("\n123456789012345678901234567890123456789012345678\n"));
    EXPECT_TRUE(bytes.contains("Acentos: Ines Ibanez Munoz, facturacion\n"));
    EXPECT_TRUE(bytes.endsWith("esta todo listo.\n"));
}

TEST_F(LabelAndTestPageTest, TestPagePlainTextForTheScreen) {
    // The screen text is given only the width, so it has no line about where the printer is.
    EXPECT_EQ(TestPage::plainText(32),
              "Prueba de impresión\nAncho: 32 columnas\n12345678901234567890123456789012\n"
              "Acentos: Inés Ibáñez Muñoz");
}

TEST_F(LabelAndTestPageTest, KitchenTestSaysWhetherRedWorks) {
    // A fixed time, since the ticket prints it as "Hora: 14:07".
    const QDateTime at(QDate(2025, 3, 5), QTime(14, 7));
    PrintSettings::kitchenRed = true;
    EXPECT_EQ(KitchenOrderBuilder(TestPage::kitchenSample(false, at), 32).toPlainText().toStdString(),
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
              "negros, la cinta no es de dos colores.\n\n");
    const QByteArray red = KitchenOrderBuilder(TestPage::kitchenSample(false, at), 32).toEscPos();
    // Red comes directly before the first closing line and must not come before the second, so
    // that the paper shows one of each.
    EXPECT_TRUE(red.contains(QByteArray(EscPos::kRedOn + "Si \"ESTO VA EN ROJO\"")));
    EXPECT_FALSE(red.contains(QByteArray(EscPos::kRedOn + "negros")));
    // The sample's note depends on the setting at the moment it is made, so red is switched off
    // before the bar sample is asked for.
    PrintSettings::kitchenRed = false;
    const KitchenOrderData bar = TestPage::kitchenSample(true, at);
    EXPECT_EQ(bar.station, "BARRA");
    EXPECT_EQ(bar.note, "El rojo esta apagado en Configuracion.");
}

}  // namespace
