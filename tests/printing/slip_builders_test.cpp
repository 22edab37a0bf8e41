/*
 * Pins down the exact output of the payment and intake slips, as plain text for the layout and as
 * ESC/POS bytes for the printer commands and the code page. payment and intake return fully filled
 * data; a test changes or clears a few fields, builds the slip at 32 or 48 columns and compares it
 * with literal lines. sp and dashes spell out padding and rules, and linesOf cuts the text into
 * lines. The builders also follow the process-wide PrintSettings, which the fixture sets before
 * each test and puts back afterwards.
 */
#include "data/settings/print_settings.h"
#include "printing/cp850.h"
#include "printing/esc_pos.h"
#include "printing/intake_slip_builder.h"
#include "printing/payment_slip_builder.h"

#include <gtest/gtest.h>

namespace {

QString sp(int count) {
    return QString(count, QLatin1Char(' '));
}

QString dashes(int width) {
    return QString(width, QLatin1Char('-'));
}

// Splitting "a\nb\n" gives "a", "b" and an empty piece after the last newline; that piece is
// dropped, so an empty string at the end of an expected list stands for a real blank line. The
// check is an EXPECT because gtest's ASSERT macros cannot be used in a function that returns a
// value.
QStringList linesOf(const QString& text) {
    EXPECT_TRUE(text.endsWith(QLatin1Char('\n')));
    QStringList lines = text.split(QLatin1Char('\n'));
    lines.removeLast();
    return lines;
}

class SlipTest : public ::testing::Test {
protected:
    void SetUp() override {
        PrintSettings::accents = true;
        PrintSettings::cutLines = 3;
        PrintSettings::cutPaper = true;
    }
    // The tests write to static settings, so the same values are set again for whatever runs next.
    void TearDown() override { SetUp(); }
};

// ---- payment slip ----

PaymentSlipData payment() {
    // The figures agree with each other: 1000 − 300 paid before − 250 now = 450 left. The line
    // break in the address, and the empty line and indent in the note, are there to exercise the
    // text wrapping.
    PaymentSlipData data;
    data.businessName = QStringLiteral("Ferretería El Martillo");
    data.businessRtn = QStringLiteral("08011999123456");
    data.businessAddress =
        QStringLiteral("Barrio El Centro, 3a calle\nfrente al parque central de Comayagüela");
    data.businessPhone = QStringLiteral("2222-3344");
    data.currencySymbol = QStringLiteral("L");
    data.customerName = QStringLiteral("María José Cálix");
    data.invoiceReference = QStringLiteral("000-001-01-00000123");
    data.date = QDateTime(QDate(2025, 3, 5), QTime(14, 7));
    data.amount = 250;
    data.method = QStringLiteral("Cheque");
    data.bank = QStringLiteral("Banco Atlántida");
    data.chequeNumber = QStringLiteral("000457");
    data.invoiceTotal = 1000;
    data.paidBefore = 300;
    data.balanceAfter = 450;
    data.note = QStringLiteral("Abono de marzo.\n\n  El resto en abril.");
    data.receivedBy = QStringLiteral("Ana");
    return data;
}

TEST_F(SlipTest, PaymentSlipLineForLineAtBothWidths) {
    struct Case {
        int width;
        QStringList lines;
    };
    // Centred lines round the left margin down: "RECIBO DE ABONO" has 15 characters, so (32 − 15)
    // / 2 gives 8 spaces. Money rows fill the width exactly, as in 9 + 15 + 8 = 32 for RECIBIMOS.
    // The second address line has 39 characters, so it wraps at 32 and stays whole at 48. The note
    // loses its empty line and its indent.
    const QList<Case> cases = {
        {32,
         {sp(5) + "Ferretería El Martillo", sp(6) + "RTN: 08011999123456",
          sp(3) + "Barrio El Centro, 3a calle", sp(2) + "frente al parque central de",
          sp(10) + "Comayagüela", sp(9) + "Tel: 2222-3344", dashes(32),
          sp(8) + "RECIBO DE ABONO", sp(9) + "NO ES FACTURA", dashes(32),
          "Fecha:   05/03/2025 14:07", "Cliente: María José Cálix",
          "Factura: 000-001-01-00000123", "Recibió: Ana", dashes(32),
          "RECIBIMOS" + sp(15) + "L 250.00", "Forma de pago: Cheque",
          "Cheque 000457 · Banco Atlántida", dashes(32),
          "Total de la factura" + sp(4) + "L 1000.00", "Abonado antes" + sp(11) + "L 300.00",
          "Este abono" + sp(14) + "L 250.00", dashes(32), "SALDO PENDIENTE" + sp(9) + "L 450.00",
          dashes(32), "Abono de marzo.", "El resto en abril.", dashes(32), "",
          sp(6) + "____________________", sp(5) + "Firma de quien recibe", ""}},
        {48,
         {sp(13) + "Ferretería El Martillo", sp(14) + "RTN: 08011999123456",
          sp(11) + "Barrio El Centro, 3a calle", sp(4) + "frente al parque central de Comayagüela",
          sp(17) + "Tel: 2222-3344", dashes(48), sp(16) + "RECIBO DE ABONO",
          sp(17) + "NO ES FACTURA", dashes(48), "Fecha:   05/03/2025 14:07",
          "Cliente: María José Cálix", "Factura: 000-001-01-00000123", "Recibió: Ana",
          dashes(48), "RECIBIMOS" + sp(31) + "L 250.00", "Forma de pago: Cheque",
          "Cheque 000457 · Banco Atlántida", dashes(48),
          "Total de la factura" + sp(20) + "L 1000.00", "Abonado antes" + sp(27) + "L 300.00",
          "Este abono" + sp(30) + "L 250.00", dashes(48),
          "SALDO PENDIENTE" + sp(25) + "L 450.00", dashes(48), "Abono de marzo.",
          "El resto en abril.", dashes(48), "", sp(14) + "____________________",
          sp(13) + "Firma de quien recibe", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        EXPECT_EQ(linesOf(PaymentSlipBuilder(payment(), c.width).toPlainText()), c.lines);
    }
}

TEST_F(SlipTest, PaymentSlipBalanceAndChequeLines) {
    struct Case {
        const char* label;
        double balance;
        QString bank;
        QString cheque;
        QString balanceLine32;
        QString chequeLine;  // empty: no cheque line
    };
    // The limit is one cent: 0.009 counts as paid and 0.01 is still owed. "QUEDA PAGADA" has no
    // amount but is padded to the full width, 12 + 20 = 32. A bank or a cheque number alone is
    // enough for the cheque line, which keeps its separator while the other half stays empty; with
    // neither, the line goes.
    const QList<Case> cases = {
        {"settled below a cent", 0.009, "", "123", "QUEDA PAGADA" + sp(20), "Cheque 123 ·"},
        {"one cent owed", 0.01, "Banco Atlántida", "", "SALDO PENDIENTE" + sp(11) + "L 0.01",
         "Cheque  · Banco Atlántida"},
        {"nothing owed, no cheque", 0, "", "", "QUEDA PAGADA" + sp(20), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        PaymentSlipData data = payment();
        data.balanceAfter = c.balance;
        data.bank = c.bank;
        data.chequeNumber = c.cheque;
        const QStringList lines = linesOf(PaymentSlipBuilder(data, 32).toPlainText());
        EXPECT_TRUE(lines.contains(c.balanceLine32));
        const int method = lines.indexOf("Forma de pago: Cheque");
        ASSERT_GE(method, 0);
        // Without a cheque line, the rule that closes the block comes straight after the payment
        // method.
        EXPECT_EQ(lines.at(method + 1), c.chequeLine.isEmpty() ? dashes(32) : c.chequeLine);
    }
    PaymentSlipData data = payment();
    data.balanceAfter = 0.009;
    EXPECT_TRUE(linesOf(PaymentSlipBuilder(data, 48).toPlainText())
                    .contains("QUEDA PAGADA" + sp(36)));
}

TEST_F(SlipTest, ThePaymentSlipAddsTheLateChargesSoItsFiguresMakeTheBalance) {
    PaymentSlipData data = payment();
    data.charges = 50;
    data.balanceAfter = 500;  // 1000 + 50 − 300 − 250
    const QStringList lines = linesOf(PaymentSlipBuilder(data, 32).toPlainText());
    const int total = lines.indexOf("Total de la factura" + sp(4) + "L 1000.00");
    ASSERT_GE(total, 0);
    // Taking five lines, closing rule included, proves the order and also that no other row slips
    // in between.
    EXPECT_EQ(lines.mid(total, 5),
              (QStringList{"Total de la factura" + sp(4) + "L 1000.00",
                           "Recargos por mora" + sp(8) + "L 50.00",
                           "Abonado antes" + sp(11) + "L 300.00", "Este abono" + sp(14) + "L 250.00",
                           dashes(32)}));
    EXPECT_TRUE(lines.contains("SALDO PENDIENTE" + sp(9) + "L 500.00"));
    // Charges follow the same one-cent limit as the balance, so a rounding remainder does not
    // print as a row of L 0.00.
    data.charges = 0.009;
    EXPECT_FALSE(PaymentSlipBuilder(data, 32).toPlainText().contains("Recargos"))
        << "less than a cent is no charge to print";
}

TEST_F(SlipTest, PaymentSlipWithoutOptionalFieldsDropsTheirLines) {
    // Only the required fields are set. The RTN, address, phone, receiver and cheque lines go
    // without leaving a gap, and the note takes its rule with it. "Abonado antes" still prints at
    // L 0.00, because the three money rows are not optional.
    PaymentSlipData data;
    data.businessName = QStringLiteral("Pulpería");
    data.currencySymbol = QStringLiteral("L");
    data.customerName = QStringLiteral("Juan");
    data.invoiceReference = QStringLiteral("V-1");
    data.date = QDateTime(QDate(2025, 1, 2), QTime(8, 5));
    data.amount = 10;
    data.method = QStringLiteral("Efectivo");
    data.invoiceTotal = 10;
    const QStringList expected = {
        sp(12) + "Pulpería", dashes(32), sp(8) + "RECIBO DE ABONO", sp(9) + "NO ES FACTURA",
        dashes(32), "Fecha:   02/01/2025 08:05", "Cliente: Juan", "Factura: V-1", dashes(32),
        "RECIBIMOS" + sp(16) + "L 10.00", "Forma de pago: Efectivo", dashes(32),
        "Total de la factura" + sp(6) + "L 10.00", "Abonado antes" + sp(13) + "L 0.00",
        "Este abono" + sp(15) + "L 10.00", dashes(32), "QUEDA PAGADA" + sp(20), dashes(32), "",
        sp(6) + "____________________", sp(5) + "Firma de quien recibe", ""};
    EXPECT_EQ(linesOf(PaymentSlipBuilder(data, 32).toPlainText()), expected);
}

TEST_F(SlipTest, APaymentSlipNeverCutsAmountsOrLongWords) {
    PaymentSlipData data = payment();
    data.currencySymbol = QStringLiteral("USD$");
    // Below 2^53, so the double holds it exactly and the cents print as .00. The row needs 9 + 1 +
    // 24 = 34 columns on a 32-column slip: the padding shrinks to a single space and the amount
    // runs past the edge rather than lose digits.
    data.amount = 1234567890123456.0;
    data.note = QStringLiteral("Referencia: TRANSFERENCIA-BANCARIA-000123456789 ok");
    const QStringList lines = linesOf(PaymentSlipBuilder(data, 32).toPlainText());
    EXPECT_TRUE(lines.contains("RECIBIMOS USD$ 1234567890123456.00"));
    // This word has 35 characters, more than the line holds, so it gets a line of its own in one
    // piece, with the words before and after it on separate lines.
    EXPECT_TRUE(lines.contains("TRANSFERENCIA-BANCARIA-000123456789"));
    EXPECT_TRUE(lines.contains("Referencia:"));
    EXPECT_TRUE(lines.contains("ok"));

    // A first word longer than the line starts it: no blank line before it.
    data.note = QStringLiteral("TRANSFERENCIA-BANCARIA-000123456789 ok");
    const QStringList note = linesOf(PaymentSlipBuilder(data, 32).toPlainText());
    const int word = note.indexOf("TRANSFERENCIA-BANCARIA-000123456789");
    // At least 1, not 0, because the line before the word is read next.
    ASSERT_GE(word, 1);
    EXPECT_EQ(note.at(word - 1), dashes(32));
    EXPECT_EQ(note.at(word + 1), "ok");
}

TEST_F(SlipTest, PaymentSlipBytesFeedCutAndPrintOnlyTheAmountLarge) {
    // Starting the expected ending with the signature text makes the number of feeds exact: one
    // too many would push that text out of place and endsWith would fail.
    const QByteArray tail = encodeCp850(sp(5) + "Firma de quien recibe") + QByteArray("\n\n\n");
    struct Case {
        int cutLines;
        bool cut;
        QByteArray ending;
    };
    // The cutLines setting is held between 0 and 10: 25 gives ten extra feeds and −3 gives none.
    // With cutting off, the feeds still go out but the cut command does not.
    const Case cases[] = {{25, true, tail + QByteArray(10, '\n') + EscPos::kPartialCut},
                          {-3, true, tail + EscPos::kPartialCut},
                          {3, false, tail + QByteArray(3, '\n')}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cutLines);
        PrintSettings::cutLines = c.cutLines;
        PrintSettings::cutPaper = c.cut;
        const QByteArray bytes = PaymentSlipBuilder(payment(), 32).toEscPos();
        EXPECT_TRUE(bytes.startsWith(QByteArray(EscPos::kInitialize + EscPos::kCodePage850)));
        EXPECT_TRUE(bytes.endsWith(c.ending));
        EXPECT_EQ(bytes.count(EscPos::kModeDoubleHeight), 1);
        EXPECT_EQ(bytes.count(EscPos::kModeNormal), 1);
        // Double height is switched on just before the amount row and off right after its newline,
        // so the rows that follow print at normal size. The two counts above show it happens once.
        EXPECT_TRUE(bytes.contains(QByteArray(EscPos::kModeDoubleHeight + "RECIBIMOS" +
                                              sp(15).toLatin1() + "L 250.00\n" +
                                              EscPos::kModeNormal)));
    }
}

TEST_F(SlipTest, PaymentSlipFoldsAccentsWhenTheyAreOff) {
    const QByteArray on = PaymentSlipBuilder(payment(), 32).toEscPos();
    // In code page 850, \xA2 is ó, \xA0 is á and \xFA is the middle dot. With accents off the
    // letters lose their marks and the dot becomes a hyphen, so the text stays plain ASCII.
    EXPECT_TRUE(on.contains("Recibi\xA2: Ana"));
    EXPECT_TRUE(on.contains("Cheque 000457 \xFA Banco Atl\xA0ntida"));
    PrintSettings::accents = false;
    const QByteArray off = PaymentSlipBuilder(payment(), 32).toEscPos();
    EXPECT_TRUE(off.contains("Recibio: Ana"));
    EXPECT_TRUE(off.contains("Cheque 000457 - Banco Atlantida"));
}

TEST_F(SlipTest, SlipTextNeverCarriesPrinterCommands) {
    PaymentSlipData data = payment();
    // The name carries ESC @, which resets the printer, and GS V 1, which cuts the paper. The
    // counts of one below mean that only the builder's own commands are in the output.
    data.customerName = QStringLiteral("Juan\x1B@\x1D\x56\x01");
    const QByteArray bytes = PaymentSlipBuilder(data, 32).toEscPos();
    EXPECT_EQ(bytes.count(EscPos::kInitialize), 1);
    EXPECT_EQ(bytes.count(EscPos::kPartialCut), 1);
}

// ---- intake slip ----

IntakeSlipData intake() {
    // The estimate less the advance, 3500 − 1000, gives the 2500 shown as pending. promisedAt is
    // text, not a date, so it can also hold free wording. The device word prints in capitals,
    // accent included, while the serial and extra labels print as given.
    IntakeSlipData data;
    data.businessName = QStringLiteral("Taller Don Beto");
    data.businessAddress = QStringLiteral("Col. Kennedy");
    data.currencySymbol = QStringLiteral("L");
    data.reference = QStringLiteral("REP-00042");
    data.receivedAt = QDateTime(QDate(2025, 3, 5), QTime(9, 30));
    data.customerName = QStringLiteral("Carlos Núñez");
    data.customerPhone = QStringLiteral("9988-7766");
    data.deviceWord = QStringLiteral("Vehículo");
    data.serialLabel = QStringLiteral("Placa");
    data.extraLabel = QStringLiteral("Kilometraje");
    data.device = QStringLiteral("Toyota Hilux 2015");
    data.serial = QStringLiteral("HAA 1234");
    data.extraValue = QStringLiteral("152,300 km");
    data.reportedFault = QStringLiteral("Ruido al frenar.\n\n  Vibra el volante.");
    data.receivedState =
        QStringLiteral("Rayón en la puerta trasera izquierda y el retrovisor derecho flojo");
    data.promisedAt = QStringLiteral("2025-03-12");
    data.estimate = 3500;
    data.advance = 1000;
    data.receivedBy = QStringLiteral("Beto");
    return data;
}

TEST_F(SlipTest, IntakeSlipLineForLineAtBothWidths) {
    struct Case {
        int width;
        QStringList lines;
    };
    // Wrapping fills a line up to its last column: "Firmando acepta que el equipo se" is exactly
    // 32 characters and stays whole. "izquierda y el retrovisor derecho" would be 33, so "derecho"
    // moves down. At 48 columns the same texts break at other words, which is why each width has
    // its own list.
    const QList<Case> cases = {
        {32,
         {sp(8) + "Taller Don Beto", sp(10) + "Col. Kennedy", dashes(32),
          sp(4) + "COMPROBANTE DE RECEPCION", sp(5) + "*** NO ES FACTURA ***",
          sp(9) + "No. REP-00042", dashes(32), "Fecha: 05/03/2025 09:30",
          "Cliente: Carlos Núñez", "Tel: 9988-7766", dashes(32), "VEHÍCULO: Toyota Hilux 2015",
          "Placa: HAA 1234", "Kilometraje: 152,300 km", dashes(32), "FALLA QUE REPORTA",
          "Ruido al frenar.", "Vibra el volante.", dashes(32), "ESTADO EN QUE SE RECIBE",
          "Rayón en la puerta trasera", "izquierda y el retrovisor", "derecho flojo", dashes(32),
          "Se entrega el" + sp(9) + "12/03/2025", "Presupuesto" + sp(12) + "L 3500.00",
          "Adelanto recibido" + sp(6) + "L 1000.00", "Queda pendiente" + sp(8) + "L 2500.00",
          dashes(32), "Recibe: Beto", dashes(32), "", sp(4) + "_______________________",
          sp(7) + "Firma del cliente", "", "Firmando acepta que el equipo se",
          "recibe en el estado descrito", "arriba.", "", "Conserve este comprobante: se",
          "pide para retirar el equipo.", ""}},
        {48,
         {sp(16) + "Taller Don Beto", sp(18) + "Col. Kennedy", dashes(48),
          sp(12) + "COMPROBANTE DE RECEPCION", sp(13) + "*** NO ES FACTURA ***",
          sp(17) + "No. REP-00042", dashes(48), "Fecha: 05/03/2025 09:30",
          "Cliente: Carlos Núñez", "Tel: 9988-7766", dashes(48), "VEHÍCULO: Toyota Hilux 2015",
          "Placa: HAA 1234", "Kilometraje: 152,300 km", dashes(48), "FALLA QUE REPORTA",
          "Ruido al frenar.", "Vibra el volante.", dashes(48), "ESTADO EN QUE SE RECIBE",
          "Rayón en la puerta trasera izquierda y el", "retrovisor derecho flojo", dashes(48),
          "Se entrega el" + sp(25) + "12/03/2025", "Presupuesto" + sp(28) + "L 3500.00",
          "Adelanto recibido" + sp(22) + "L 1000.00", "Queda pendiente" + sp(24) + "L 2500.00",
          dashes(48), "Recibe: Beto", dashes(48), "", sp(12) + "_______________________",
          sp(15) + "Firma del cliente", "", "Firmando acepta que el equipo se recibe en el",
          "estado descrito arriba.", "", "Conserve este comprobante: se pide para retirar",
          "el equipo.", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        EXPECT_EQ(linesOf(IntakeSlipBuilder(intake(), c.width).toPlainText()), c.lines);
    }
}

TEST_F(SlipTest, IntakeSlipMoneyLines) {
    struct Case {
        const char* label;
        double estimate;
        double advance;
        QStringList lines;
    };
    // A row prints only when it has something to say: no estimate means no "Presupuesto" and
    // nothing pending, and an advance equal to the estimate leaves 500 − 500 = 0, so "Queda
    // pendiente" is dropped.
    const QList<Case> cases = {
        {"advance without estimate", 0, 200, {"Adelanto recibido" + sp(7) + "L 200.00"}},
        {"advance equal to the estimate",
         500,
         500,
         {"Presupuesto" + sp(13) + "L 500.00", "Adelanto recibido" + sp(7) + "L 500.00"}},
        {"no estimate, no advance", 0, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        IntakeSlipData data = intake();
        // The delivery date shares the block with the money rows, so it is cleared to leave only
        // those to compare.
        data.promisedAt.clear();
        data.receivedBy.clear();
        data.estimate = c.estimate;
        data.advance = c.advance;
        const QStringList lines = linesOf(IntakeSlipBuilder(data, 32).toPlainText());
        // "derecho flojo" is the last line of the received state; adding 2 steps over it and the
        // rule below it, to where the money rows start. When there are none, to equals from and
        // mid returns an empty list.
        const int from = lines.indexOf("derecho flojo") + 2;
        const int to = lines.indexOf(dashes(32), from);
        EXPECT_EQ(lines.mid(from, to - from), c.lines);
    }
}

TEST_F(SlipTest, PromisedDateReadsIsoDatesOnly) {
    // A time after the date is ignored. Text that is not a real date, whether free wording or
    // month 13, prints as it was stored, so the customer's slip never loses what was promised.
    const QList<QPair<QString, QString>> cases = {
        {"2025-03-12", "12/03/2025"},
        {"2025-03-12T10:30:00", "12/03/2025"},
        {"el viernes en la tarde", "el viernes en la tarde"},
        {"2025-13-40", "2025-13-40"},
        {"", ""},
    };
    for (const auto& [stored, printed] : cases)
        EXPECT_EQ(IntakeSlipBuilder::dayText(stored), printed) << stored.toStdString();
}

TEST_F(SlipTest, IntakeSlipBlankBlocksAndEmptyCustomerLeaveNoLines) {
    IntakeSlipData data = intake();
    data.customerName.clear();
    data.customerPhone.clear();
    // Text made only of spaces and line breaks counts as empty, so its heading and its rule go as
    // well.
    data.reportedFault = QStringLiteral("   \n  ");
    data.receivedState.clear();
    data.accessories = QStringLiteral("Cargador\n\nEstuche");
    // The value "152,300 km" is still set, but without a label its line is left out.
    data.extraLabel.clear();
    const QStringList lines = linesOf(IntakeSlipBuilder(data, 32).toPlainText());
    const int date = lines.indexOf("Fecha: 05/03/2025 09:30");
    ASSERT_GE(date, 0);
    // With no customer name or phone, the rule follows the date directly and no doubled rule
    // appears. The accessories list drops its empty line in the same way as the other text blocks.
    EXPECT_EQ(lines.mid(date, 8),
              QStringList({"Fecha: 05/03/2025 09:30", dashes(32), "VEHÍCULO: Toyota Hilux 2015",
                           "Placa: HAA 1234", dashes(32), "LO QUE DEJA CON EL EQUIPO",
                           "Cargador", "Estuche"}));
    EXPECT_EQ(lines.at(date + 8), dashes(32));
    EXPECT_EQ(lines.at(date + 9), "Se entrega el" + sp(9) + "12/03/2025");
}

TEST_F(SlipTest, IntakeSlipBytesAlwaysEndWithThreeFeedsAndACut) {
    // Six newlines in all: three that come with the text, then the three feeds before GS V 1, the
    // partial cut.
    const QByteArray tail = encodeCp850("pide para retirar el equipo.") + "\n\n\n" +
                            QByteArray("\x0A\x0A\x0A\x1D\x56\x01");
    for (const bool cut : {true, false}) {
        SCOPED_TRACE(cut);
        // Unlike the payment slip, this one ignores both settings: cutLines at 8 still gives three
        // feeds, and the cut is sent even when cutPaper is false.
        PrintSettings::cutPaper = cut;
        PrintSettings::cutLines = 8;
        const QByteArray bytes = IntakeSlipBuilder(intake(), 32).toEscPos();
        EXPECT_TRUE(bytes.startsWith(QByteArray(EscPos::kInitialize + EscPos::kCodePage850)));
        EXPECT_TRUE(bytes.endsWith(tail));
        // \xD6 is Í in code page 850. The literal is split because C is a hex digit and would
        // otherwise be read as part of the escape.
        EXPECT_TRUE(bytes.contains("VEH\xD6" "CULO: Toyota"));
    }
    // The capital letter is folded as well, so the device word prints as plain VEHICULO.
    PrintSettings::accents = false;
    EXPECT_TRUE(IntakeSlipBuilder(intake(), 32).toEscPos().contains("VEHICULO: Toyota"));
}

}  // namespace
