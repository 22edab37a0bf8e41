/*
 * Fixes the exact text and printer bytes of a receipt, for 32 and 48 columns. One example sale and
 * its expected lines form the base; the other tests change a field, a setting or the layout and
 * look for the lines or byte sequences that must follow. The print settings, the layout and the
 * logo are shared state read by withCurrentSettings, so a test sets them before building, and the
 * fixture resets them before and after it. The last tests cover fiscal receipts whose long names
 * and codes have to wrap without losing a character.
 */
#include "printing/receipt_builder.h"
#include "data/settings/print_settings.h"
#include "printing/esc_pos.h"
#include "printing/ticket_layout.h"
#include "printing/ticket_logo.h"
#include "printing/ticket_text.h"
#include "support/temp_company.h"

#include <gtest/gtest.h>

namespace {

// Lets printer commands be written as spaced pairs. The result may contain zero bytes, so tests
// join it to text as a QByteArray rather than as a C string.
QByteArray hex(const char* spaced) {
    return QByteArray::fromHex(QByteArray(spaced).replace(' ', ""));
}

ReceiptLine item(const QString& name, double qty, double unitPrice) {
    ReceiptLine line;
    line.name = name;
    line.qty = qty;
    line.unitPrice = unitPrice;
    return line;
}

// Only the amount is set; a payment with its other fields at their defaults prints as "Efectivo".
SalePayment cash(double amount) {
    SalePayment payment;
    payment.amount = amount;
    return payment;
}

// The ticket sale of the 32-column example: two items, cash paid with change.
ReceiptData exampleSale() {
    ReceiptData data;
    data.businessName = "Mi Negocio";
    data.number = "V-250305-0001";
    data.date = QDateTime(QDate(2025, 3, 5), QTime(14, 7));
    data.customerName = "Consumidor Final";
    data.cashier = "Caja 1";
    // The figures agree with each other: 2 x 85 + 32.50 = 202.50, which is also 176.09 + 26.41, so
    // the prices include the tax. The 250 paid leaves 47.50 in change.
    data.lines = {item("Café molido 400 g", 2, 85), item("Azúcar 1 kg", 1, 32.5)};
    data.taxable = 176.09;
    data.tax = 26.41;
    data.taxRate = 15;
    data.total = 202.5;
    data.paid = 250;
    data.change = 47.5;
    data.payments = {cash(250)};
    return data;
}

// Centred lines are padded on the left only, rounding down: the 15 characters of "TICKET DE VENTA"
// leave 17 columns, so 8 spaces go before it. Amounts end at column 32.
const QStringList kExampleLines = {
    "           Mi Negocio",
    "--------------------------------",
    "        TICKET DE VENTA",
    "No. V-250305-0001",
    "--------------------------------",
    "Fecha: 05/03/2025 14:07",
    "Cliente: Consumidor Final",
    "Cajero: Caja 1",
    "--------------------------------",
    "Café molido 400 g",
    "  2 x L 85.00           L 170.00",
    "Azúcar 1 kg",
    "  1 x L 32.50            L 32.50",
    "--------------------------------",
    "Importe gravado         L 176.09",
    "ISV 15%                  L 26.41",
    "TOTAL                   L 202.50",
    "--------------------------------",
    "Efectivo                L 250.00",
    "Cambio                   L 47.50",
    "--------------------------------",
    "    ¡Gracias por su compra!",
};

// A sale of one cash payment, for the balance and change cases.
ReceiptData cashSale(double total, double paid, double change = 0) {
    // The items and tax stay those of the example and need not add up to the new total, so tests
    // should look only at the total and payment lines.
    ReceiptData data = exampleSale();
    data.total = total;
    data.paid = paid;
    data.change = change;
    data.payments = {cash(paid)};
    return data;
}

// Lines as one text, so a failure shows them readably.
std::string shown(const QStringList& lines) {
    return lines.join('\n').toStdString();
}

// The plain text ends with two line breaks, so the list ends with two empty entries; positions
// counted from the end must allow for them.
QStringList plainLines(const ReceiptData& data, int width = 32) {
    return ReceiptBuilder::withCurrentSettings(data, width).toPlainText().split('\n');
}

class ReceiptBuilderTest : public ::testing::Test {
protected:
    void SetUp() override {
        PrintSettings::load();
        TicketLayout::current = TicketLayout::standard();
        TicketLogo::enabled = false;
        TicketLogo::bytes.clear();
    }
    // The same reset runs again afterwards, while the company is still open, so that changed
    // settings do not leak into other tests in the process.
    void TearDown() override { SetUp(); }

    TempCompany company;
};

}  // namespace

TEST_F(ReceiptBuilderTest, ExampleTicketAsPlainTextAndAsPrinterBytes) {
    const ReceiptBuilder builder = ReceiptBuilder::withCurrentSettings(exampleSale(), 32);
    EXPECT_EQ(builder.toPlainText().toStdString(), shown(kExampleLines) + "\n\n");

    // Every ticket starts by resetting the printer and selecting its character table, code page
    // 850; accented letters would print wrongly under another table.
    QByteArray expected = hex("1B 40 1B 74 02");
    for (const QString& line : kExampleLines) {
        QByteArray encoded = line.toLatin1();  // ASCII apart from the three below
        // Latin-1 and code page 850 agree on ASCII only, so the three other characters are swapped
        // by hand: E9 becomes 82, FA becomes A3 and A1 becomes AD. Doing it here keeps the
        // expected bytes independent of the encoder under test.
        encoded.replace("Caf\xE9", hex("43 61 66 82")).replace("Az\xFA", hex("41 7A A3"));
        encoded.replace("\xA1", hex("AD"));
        expected += encoded;
        expected += '\n';
    }
    // The last text line already has its line end, so these four are the paper feed, followed by
    // the partial cut.
    expected += hex("0A 0A 0A 0A 1D 56 01");
    const QByteArray bytes = builder.toEscPos();
    EXPECT_EQ(bytes, expected);
    EXPECT_TRUE(bytes.contains(hex("41 7A A3 63 61 72")));
}

TEST_F(ReceiptBuilderTest, ChangeAndBalanceDue) {
    // The change is 100 - 87.50 = 12.50 in both rounds: when the sale gives 0, the builder works
    // it out from the paid amount and the total.
    for (double change : {0.0, 12.5}) {
        const QStringList lines = plainLines(cashSale(87.5, 100, change));
        EXPECT_TRUE(lines.contains("Efectivo                L 100.00")) << change;
        EXPECT_TRUE(lines.contains("Cambio                   L 12.50")) << change;
    }

    // Half a cent is missing, which counts as paid: there is no balance, no promise to pay and no
    // change line.
    const QString almostPaid = ReceiptBuilder::withCurrentSettings(cashSale(100, 99.995), 32).toPlainText();
    EXPECT_FALSE(almostPaid.contains("SALDO PENDIENTE"));
    EXPECT_FALSE(almostPaid.contains("Pagaré"));
    EXPECT_FALSE(almostPaid.contains("Cambio"));

    const QStringList owing = plainLines(cashSale(100, 40), 48);
    // 15 characters, 26 spaces and the 7 of the amount make up the 48 columns. The balance is 100
    // - 40 = 60.
    EXPECT_TRUE(owing.contains("SALDO PENDIENTE" + QString(26, ' ') + "L 60.00"));
    const qsizetype credit = owing.indexOf("Pagaré a la vista de esta factura el monto");
    ASSERT_GE(credit, 0);
    // The promise to pay is 52 characters long, so its last word wraps even at 48 columns. An
    // empty line leaves room to sign above the rule.
    EXPECT_EQ(shown(owing.mid(credit, 5)),
              shown(QStringList{"Pagaré a la vista de esta factura el monto", "indicado.", "",
                                QString(23, '_'), "Firma del cliente"}));
}

TEST_F(ReceiptBuilderTest, LongNamesOnWideAndNarrowTickets) {
    ReceiptData data = exampleSale();
    const QString name = QString(60, 'N') + "0123456789";
    data.lines = {item(name, 2, 35)};

    const QStringList wide = plainLines(data, 48);
    // On a wide ticket the name shares the line with quantity and amount and gives way to them: 26
    // letters, the ellipsis and 21 characters of figures make 48.
    const QString expectedWide = name.left(26) + "…  2 x L 35.00 L 70.00";
    ASSERT_TRUE(wide.contains(expectedWide));
    EXPECT_EQ(expectedWide.size(), 48);
    // Code page 850 has no ellipsis. A single point replaces it, so the line keeps its length and
    // the amounts stay aligned.
    EXPECT_TRUE(ReceiptBuilder::withCurrentSettings(data, 48).toEscPos().contains(
        QByteArray(name.left(26).toLatin1() + ".  2 x")))
        << "the ellipsis prints as a point";

    const QStringList narrow = plainLines(data, 32);
    // A narrow ticket gives the name its own line and leaves it uncut, even at 70 characters, with
    // the figures on the line after it.
    const qsizetype at = narrow.indexOf(name);
    ASSERT_GE(at, 0);
    EXPECT_EQ(narrow.at(at + 1), "  2 x L 35.00            L 70.00");
}

TEST_F(ReceiptBuilderTest, LineDiscountsCodesAndSerials) {
    PrintSettings::showProductCode = true;
    ReceiptData data = exampleSale();
    // A whole quantity prints without decimals and a fractional one with two: 1 but 1.50.
    data.lines = {item("Pan", 1, 20), item("Leche", 1.5, 30)};
    data.lines[0].code = "P-1";
    data.lines[0].discount = 5;
    data.lines[0].serial = "SN9";
    data.lines[1].discount = 3;
    // A promotion's name takes the place of the word "Descuento" on the discount line.
    data.lines[1].promotion = "2x1 lácteos";
    const QStringList narrow = plainLines(data, 32);
    const qsizetype at = narrow.indexOf("Pan");
    ASSERT_GE(at, 0);
    EXPECT_EQ(shown(narrow.mid(at, 5)),
              shown(QStringList{"Pan", "  P-1", "  Serie: SN9", "  1 x L 20.00            L 20.00",
                                "  Descuento              -L 5.00"}));
    // The item line shows the amount before the discount, 1.5 x 30 = 45; the 3 taken off stands on
    // a line of its own.
    EXPECT_TRUE(narrow.contains("  1.50 x L 30.00         L 45.00"));
    EXPECT_TRUE(narrow.contains("  2x1 lácteos            -L 3.00"));

    const QStringList wide = plainLines(data, 48);
    EXPECT_TRUE(wide.contains("Pan  1 x L 20.00" + QString(25, ' ') + "L 20.00"));
    EXPECT_TRUE(wide.contains("  Descuento" + QString(30, ' ') + "-L 5.00"));
}

// Double-size characters are two columns wide, so the total is laid out on 16 columns instead of
// 32: 5 letters, 3 spaces and 8 characters of amount. The plain text keeps the same 16-column
// line. Normal size must return right after it, or the rest of the ticket would print enlarged.
TEST_F(ReceiptBuilderTest, BigTotalPrintsInDoubleSizeOnHalfTheWidth) {
    TicketLayout::current.bigTotal = true;
    const ReceiptBuilder builder = ReceiptBuilder::withCurrentSettings(exampleSale(), 32);
    EXPECT_TRUE(builder.toEscPos().contains(
        QByteArray(hex("1D 21 11") + "TOTAL   L 202.50" + hex("0A 1D 21 00"))));
    EXPECT_TRUE(builder.toPlainText().contains("\nTOTAL   L 202.50\n"));
}

TEST_F(ReceiptBuilderTest, CodesBlockFollowsTheSwitchesAndTheNumber) {
    // Showing the block is not enough: the barcode and QR switches, still off here, decide whether
    // it has any content.
    TicketLayout::current.show(TicketBlock::codigos);
    const QByteArray withoutCodes = ReceiptBuilder::withCurrentSettings(exampleSale(), 32).toEscPos();
    EXPECT_FALSE(withoutCodes.contains(hex("1D 6B")));
    const QString plain = ReceiptBuilder::withCurrentSettings(exampleSale(), 32).toPlainText();
    EXPECT_EQ(plain.toStdString(), shown(kExampleLines) + "\n\n")
        << "an empty codes block gets no separator";

    PrintSettings::barcode = true;
    PrintSettings::qr = true;
    const QByteArray withCodes = ReceiptBuilder::withCurrentSettings(exampleSale(), 32).toEscPos();
    // The length byte 0F is 15: the 13 characters of the number plus the two of the {B prefix that
    // selects the character set. The block is centred first and alignment goes back to the left
    // afterwards, so that later lines are not shifted.
    EXPECT_TRUE(
        withCodes.contains(QByteArray(hex("1B 61 01 1D 68 50 1D 77 02 1D 48 02 1D 6B 49 0F 7B 42") +
                                      "V-250305-0001" + hex("0A 1B 61 00"))));
    // The length 10 00 is 16, low byte first: three bytes of the command itself and the 13
    // characters of the number. The store command must come directly before the one that prints
    // the symbol.
    EXPECT_TRUE(withCodes.contains(QByteArray(hex("1D 28 6B 10 00 31 50 30") + "V-250305-0001" +
                                              hex("1D 28 6B 03 00 31 51 30"))));
    const QString text = ReceiptBuilder::withCurrentSettings(exampleSale(), 32).toPlainText();
    EXPECT_TRUE(text.contains("      [ código de barras ]\n         V-250305-0001\n"));
    EXPECT_TRUE(text.contains("[ QR ]"));

    ReceiptData blank = exampleSale();
    // A number made only of spaces drops the barcode even with its switch on, while the QR code
    // stays.
    blank.number = "  ";
    EXPECT_FALSE(ReceiptBuilder::withCurrentSettings(blank, 32).toEscPos().contains(hex("1D 6B")));
    EXPECT_TRUE(ReceiptBuilder::withCurrentSettings(blank, 32).toPlainText().contains("[ QR ]"));
}

TEST_F(ReceiptBuilderTest, FeedCutAndDrawer) {
    PrintSettings::cutPaper = false;
    const QByteArray uncut = ReceiptBuilder::withCurrentSettings(exampleSale(), 32).toEscPos();
    // The first of the five line ends closes the text line and the other four are the feed, so the
    // paper advances as far as it does before a cut.
    EXPECT_TRUE(uncut.endsWith(QByteArray("compra!" + hex("0A 0A 0A 0A 0A"))));
    EXPECT_FALSE(uncut.contains(hex("1D 56")));

    ReceiptData pasted = exampleSale();
    // The text carries the drawer command itself. The length is given because the sequence
    // contains a zero byte, at which the conversion would otherwise stop.
    pasted.lines.first().name = "Pan" + QString::fromLatin1("\x1B\x70\x00\x19\xFA", 5);
    pasted.note = QString::fromLatin1("\x1B\x70\x00");
    // Control characters in names and notes must not reach the printer as commands, or a product
    // name could open the drawer while the option is off.
    EXPECT_FALSE(ReceiptBuilder::withCurrentSettings(pasted, 32).toEscPos().contains(hex("1B 70")));

    PrintSettings::openDrawer = true;
    // With the option on, a single kick sent by the builder goes after the printer setup and
    // before the first text, so the drawer opens before the ticket prints.
    EXPECT_TRUE(ReceiptBuilder::withCurrentSettings(pasted, 32)
                    .toEscPos()
                    .startsWith(QByteArray(hex("1B 40 1B 74 02 1B 70 00 19 FA") +
                                           "           Mi Negocio")));
}

TEST_F(ReceiptBuilderTest, LogoPrintsOnlyWhenSwitchedOnWithAnImage) {
    TicketLayout::current.show(TicketBlock::logo);
    TicketLogo::enabled = true;
    // The block is shown and the switch is on, but there is no image yet: the ticket must equal
    // the plain example, without a stray separator.
    EXPECT_EQ(ReceiptBuilder::withCurrentSettings(exampleSale(), 32).toPlainText().toStdString(),
              shown(kExampleLines) + "\n\n");

    TicketLogo::bytes = "PNG";
    // Each paper width has its own raster, 384 dots for 32 columns and 576 for 48. The markers AA
    // and BB tell which one was used.
    TicketLogo::setRaster(384, hex("1B 61 01 AA 0A 1B 61 00"));
    TicketLogo::setRaster(576, hex("1B 61 01 BB 0A 1B 61 00"));
    EXPECT_TRUE(
        ReceiptBuilder::withCurrentSettings(exampleSale(), 32).toPlainText().startsWith("            [ logo ]\n---"));
    // The leading 02 is the end of the printer setup and the trailing 2D the first dash of the
    // separator, so the logo is both the first thing printed and closed off like any other block.
    EXPECT_TRUE(ReceiptBuilder::withCurrentSettings(exampleSale(), 32)
                    .toEscPos()
                    .contains(hex("02 1B 61 01 AA 0A 1B 61 00 2D")));
    EXPECT_TRUE(ReceiptBuilder::withCurrentSettings(exampleSale(), 48).toEscPos().contains(hex("BB")));

    TicketLogo::enabled = false;
    EXPECT_FALSE(ReceiptBuilder::withCurrentSettings(exampleSale(), 32).toEscPos().contains(hex("AA")));
    // The fixture resets the switch and the image bytes but not the rasters, so they are cleared
    // here.
    TicketLogo::setRaster(384, {});
    TicketLogo::setRaster(576, {});
}

TEST_F(ReceiptBuilderTest, InvoiceHeaderSettingsAndWords) {
    // This header replaces the business name of the sale at the top of the ticket.
    PrintSettings::header = "Pulpería La Bendición";
    PrintSettings::noteTop = "Abierto de lunes a sábado";
    PrintSettings::showWords = true;
    PrintSettings::showTime = false;
    // Without the closing note, the fiscal legend becomes the last text on the ticket.
    PrintSettings::noteBottom.clear();
    ReceiptData data = exampleSale();
    data.isInvoice = true;
    data.number = "000-001-01-00000042";
    data.cai = "ABC-123";
    data.rangeFrom = 1;
    data.rangeTo = 500;
    data.limitDate = "2026-12-31";
    data.sarLegend = "La factura es beneficio de todos. Exíjala.";
    data.businessRtn = "08011999000001";
    // An invoice keeps its customer line even when the name is empty.
    data.customerName.clear();
    // The builder prints these amounts on their own lines but does not work them into the total,
    // which stays at the 202.50 it was given.
    data.discount = 10;
    data.tip = 5;
    data.savings = 3;
    data.exempt = 12;
    const QStringList lines = plainLines(data, 32);
    const QStringList expectedHead = {
        "     Pulpería La Bendición",
        "      RTN: 08011999000001",
        "--------------------------------",
        "   Abierto de lunes a sábado",
        "--------------------------------",
        "            FACTURA",
        "No. 000-001-01-00000042",
        "CAI: ABC-123",
        "Rango: 1 - 500",
        "Fecha limite: 2026-12-31",
        "--------------------------------",
        "Fecha: 05/03/2025",
        "Cliente: ",
    };
    EXPECT_EQ(shown(lines.mid(0, expectedHead.size())), shown(expectedHead));
    const qsizetype total = lines.indexOf("TOTAL                   L 202.50");
    ASSERT_GE(total, 5);
    // Takes the five lines before the total, the total and the one after it, so their order is
    // checked as well as their text.
    EXPECT_EQ(
        shown(lines.mid(total - 5, 7)),
        shown(QStringList{"Importe exento           L 12.00", "Importe gravado         L 176.09",
                          "ISV 15%                  L 26.41", "Descuento                L 10.00",
                          "Servicio                  L 5.00", "TOTAL                   L 202.50",
                          "Ahorró en promociones     L 3.00"}));
    // The words follow the savings line. Written on one line they would need 34 characters, so the
    // fraction wraps at 32.
    EXPECT_EQ(shown(lines.mid(total + 2, 2)),
              shown(QStringList{"DOSCIENTOS DOS LEMPIRAS CON", "50/100"}));
    // Two lines of legend, then the two empty entries left by the closing line breaks.
    EXPECT_EQ(
        shown(lines.mid(lines.size() - 4)),
        shown(QStringList{"   La factura es beneficio de", "        todos. Exíjala.", "", ""}));
}

TEST_F(ReceiptBuilderTest, PrintsWithTheOptionsAndLayoutItIsGivenNotTheOnesInForce) {
    // Starts as a copy of the settings in force; the changes touch this copy and the local layout,
    // not the shared ones.
    ReceiptOptions options = ReceiptOptions::current();
    options.header = "Sucursal Centro";
    options.cutPaper = false;
    TicketLayout layout = TicketLayout::standard();
    layout.bigTotal = true;

    const ReceiptBuilder builder(exampleSale(), 32, options, layout);
    EXPECT_TRUE(builder.toPlainText().startsWith(TicketText::center("Sucursal Centro", 32)));
    EXPECT_TRUE(builder.toEscPos().contains(QByteArray(hex("1D 21 11") + "TOTAL   L 202.50")));
    EXPECT_FALSE(builder.toEscPos().endsWith(hex("1D 56 01")));

    // Building from the shared settings again proves that the other builder left them alone: the
    // header is absent and the cut is back.
    const QString inForce = ReceiptBuilder::withCurrentSettings(exampleSale(), 32).toPlainText();
    EXPECT_FALSE(inForce.contains("Sucursal Centro"));
    EXPECT_TRUE(ReceiptBuilder::withCurrentSettings(exampleSale(), 32).toEscPos().endsWith(
        hex("1D 56 01")));
}

namespace {

// With "Cliente: " in front, the name takes 36 columns, so it wraps at 32 and fits at 48.
const QString kBuyer = QStringLiteral("Ferretería López S. de R.L.");
const QString kBuyerRtn = QStringLiteral("08011999123456");
const QString kCai = QStringLiteral("35C8E5-6F8B42-5A4BE0-E2F2DA-40A3F0-B3");

// A fiscal ticket whose business, CAI and buyer are all longer than a 58 mm line.
ReceiptData longFiscalSale() {
    ReceiptData data = exampleSale();
    data.isInvoice = true;
    data.businessName = "Ferretería y Materiales de Construcción El Progreso";
    data.businessRtn = "08011999000001";
    data.businessAddress = "Barrio Guamilito, 3a avenida entre 8 y 9 calle, San Pedro Sula";
    data.number = "000-001-01-00000042";
    data.cai = kCai;
    data.rangeFrom = 1;
    data.rangeTo = 5000;
    data.limitDate = "31/12/2026";
    data.customerName = kBuyer;
    data.customerRtn = kBuyerRtn;
    return data;
}

}  // namespace

TEST_F(ReceiptBuilderTest, FiscalLinesWrapAtWordsAndNeverLoseACharacter) {
    const QString cai = "CAI: " + kCai;
    // The label and the code make 42 characters, which puts them between the two widths tested;
    // the cases below depend on it.
    ASSERT_EQ(cai.size(), 42);
    struct Case {
        int width;
        QStringList buyer;
        QStringList caiLines;
    };
    // At 32 columns the code breaks after a hyphen: the first part takes 26 columns, and the next
    // group with its hyphen would make 33. At 48 both the code and the buyer fit on one line.
    const QList<Case> cases = {
        {32,
         {"Cliente: Ferretería López S. de", "R.L.", "RTN Cliente: 08011999123456"},
         {"CAI: 35C8E5-6F8B42-5A4BE0-", "E2F2DA-40A3F0-B3"}},
        {48, {"Cliente: " + kBuyer, "RTN Cliente: 08011999123456"}, {cai}},
    };
    for (const Case& c : cases) {
        const QStringList lines = plainLines(longFiscalSale(), c.width);
        // Holds for the whole ticket, so a business name or address that failed to wrap would be
        // caught here too.
        for (const QString& line : lines)
            EXPECT_LE(TicketText::length(line), c.width) << c.width << ": " << line.toStdString();
        const qsizetype buyer = lines.indexOf(c.buyer.first());
        ASSERT_GE(buyer, 0) << c.width << "\n" << shown(lines);
        EXPECT_EQ(shown(lines.mid(buyer, c.buyer.size())), shown(c.buyer)) << c.width;
        const qsizetype caiAt = lines.indexOf(c.caiLines.first());
        ASSERT_GE(caiAt, 0) << c.width << "\n" << shown(lines);
        EXPECT_EQ(shown(lines.mid(caiAt, c.caiLines.size())), shown(c.caiLines)) << c.width;
        EXPECT_EQ(lines.mid(caiAt, c.caiLines.size()).join(""), cai)
            << "the CAI breaks after a hyphen: joined, not a character is lost";
        // Wrapping at a word drops the space at the break, so the parts are joined with one. The
        // last expected line, the buyer's tax number, is left out of the join.
        EXPECT_EQ(lines.mid(buyer, c.buyer.size() - 1).join(" "), "Cliente: " + kBuyer);
        EXPECT_TRUE(lines.contains("Rango: 1 - 5000"));
        EXPECT_TRUE(lines.contains("Fecha limite: 31/12/2026"));
    }

    // Each wrapped piece is centred by itself, so the left margin changes from line to line.
    const QStringList header = {
        "   Ferretería y Materiales de",   "    Construcción El Progreso",
        "      RTN: 08011999000001",       "  Barrio Guamilito, 3a avenida",
        "  entre 8 y 9 calle, San Pedro",  "              Sula",
        "--------------------------------"};
    EXPECT_EQ(shown(plainLines(longFiscalSale(), 32).mid(0, header.size())), shown(header))
        << "the business name wraps centred instead of being cut";
}

TEST_F(ReceiptBuilderTest, TheBuyerPrintsInCodePage850ExactlyAsStored) {
    const QByteArray bytes = ReceiptBuilder::withCurrentSettings(longFiscalSale(), 32).toEscPos();
    EXPECT_TRUE(bytes.startsWith(hex("1B 40 1B 74 02")));
    // In code page 850 the accented i is A1 and the accented o is A2. The line break falls where
    // the plain text has it, because the width is counted in characters and not in encoded bytes
    // of another form.
    EXPECT_TRUE(bytes.contains(QByteArray("Cliente: Ferreter" + hex("A1") + "a L" + hex("A2") +
                                          "pez S. de\nR.L.\nRTN Cliente: 08011999123456\n")));
    EXPECT_TRUE(bytes.contains("CAI: 35C8E5-6F8B42-5A4BE0-\nE2F2DA-40A3F0-B3\n"));
    EXPECT_FALSE(bytes.contains("De R.L.")) << "never title-cased";
}
