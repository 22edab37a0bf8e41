/*
 * Pins the exact wording of the messages sent to customers and between branches, line by line.
 * Each builder gets plain values and returns text whose last line is also closed by a line break;
 * a helper checks that and splits it. The transfer acknowledgement also carries a document between
 * two marker lines, which the cleaning function must recover from a pasted chat, so those two have
 * to change together.
 */
#include "core/whatsapp_messages.h"

#include <gtest/gtest.h>

namespace {

using Msg = WhatsAppMessages;

// The text as its lines, checking that every line ends in a line break.
QStringList linesOf(const QString& text) {
    // A failed expectation does not stop the helper: without the final break, removeLast() would
    // drop a real line and the comparison would fail as well.
    EXPECT_TRUE(text.endsWith(QLatin1Char('\n'))) << text.toStdString();
    QStringList lines = text.split(QLatin1Char('\n'));
    // The final line break leaves an empty piece after the split; only that one is removed, so
    // blank lines inside the message stay.
    lines.removeLast();
    return lines;
}

const QDate kMarch5(2026, 3, 5);

TEST(WhatsAppMessages, GreetsByTheShortName) {
    struct Case {
        const char* name;
        const char* greeting;
    };
    // A name of one or two words is kept whole, inner blanks included, and a longer one is cut to
    // its first word. An empty name and the generic customer, in whatever case, get "buen día".
    const Case cases[] = {
        {"", "buen día"},
        {"  Consumidor FINAL ", "buen día"},
        {"María", "María"},
        {" María  López ", "María  López"},
        {"María José López", "María"},
    };
    for (const Case& c : cases) {
        const QString text =
            Msg::venta(1, QString::fromUtf8(c.name), "F-1", kMarch5, "Tienda", 0, 10);
        EXPECT_EQ(linesOf(text).first(), QStringLiteral("Hola %1, gracias por su compra en Tienda.")
                                             .arg(QString::fromUtf8(c.greeting)))
            << c.name;
    }
}

TEST(WhatsAppMessages, RepairReadySaysWhatIsLeftToPay) {
    // A balance under one cent counts as paid: 0.009 gives the paid line, 0.01 the amount due.
    EXPECT_EQ(linesOf(Msg::reparacionLista("Ana", "celular Samsung", "Cel Centro", "R-0012", 0.009,
                                           1250)),
              QStringList({"Hola Ana, le escribo de Cel Centro.", "",
                           "Su celular Samsung ya está listo (R-0012).", "",
                           "Total del trabajo: L 1,250.00", "*Ya está pagado.*", "",
                           "Puede pasar a recogerlo cuando guste. ¡Gracias!"}));
    // Index 5 is the balance line: greeting, blank, ready notice, blank and total come before it.
    EXPECT_EQ(linesOf(Msg::reparacionLista("Ana", "radio", "Cel Centro", "R-1", 0.01, 5)).at(5),
              "*Queda por pagar: L 0.01*");
}

TEST(WhatsAppMessages, AccountStatementListsEachInvoice) {
    // The flag at the end marks an invoice as overdue; the time of day does not reach the text.
    const QList<Msg::Factura> facturas{
        {"V-0001", QDateTime(kMarch5, QTime(10, 30)), 150.5, true},
        {"V-0002", QDateTime(QDate(2026, 12, 1), QTime(8, 0)), 1200, false},
    };
    EXPECT_EQ(
        linesOf(Msg::estadoDeCuenta("consumidor final", facturas, "Pulpería Luna", 1350.5)),
        QStringList({"Hola buen día, le escribo de Pulpería Luna.", "",
                     "Este es su estado de cuenta:", "",
                     "V-0001  ·  5 de marzo  ·  L 150.50  (vencida)",
                     "V-0002  ·  1 de diciembre  ·  L 1,200.00", "",
                     "*Total pendiente: L 1,350.50*", "", "Cualquier cosa me avisa. ¡Gracias!"}));
}

TEST(WhatsAppMessages, ReminderNamesTheDueDateByDaysLate) {
    struct Case {
        int daysLate;
        const char* third;
    };
    // The sign picks the sentence: positive is late, negative is still to come, zero is today. The
    // due date is the same in each row, so the wording follows daysLate alone. One day takes the
    // singular either way.
    const Case cases[] = {
        {1, "Le recuerdo que su factura F-9 del 5 de marzo venció el 4 de abril (hace 1 día)."},
        {4, "Le recuerdo que su factura F-9 del 5 de marzo venció el 4 de abril (hace 4 días)."},
        {-3, "Le recuerdo que su factura F-9 del 5 de marzo vence el 4 de abril (en 3 días)."},
        {-1, "Le recuerdo que su factura F-9 del 5 de marzo vence el 4 de abril (en 1 día)."},
        {0, "Le recuerdo que su factura F-9 del 5 de marzo vence hoy."},
    };
    for (const Case& c : cases) {
        const QStringList lines = linesOf(Msg::cobro("Luis Pérez", c.daysLate, "F-9", kMarch5,
                                                     "Agro", QDate(2026, 4, 4), 0, 80, 80));
        EXPECT_EQ(lines.at(2), QString::fromUtf8(c.third)) << c.daysLate;
    }
    // The last three arguments are paid, pending and total: 20 + 60 = 80.
    EXPECT_EQ(linesOf(Msg::cobro("Luis", 2, "F-9", kMarch5, "Agro", QDate(2026, 4, 4), 20, 60, 80)),
              QStringList({"Hola Luis, le escribo de Agro.", "",
                           "Le recuerdo que su factura F-9 del 5 de marzo venció el 4 de abril "
                           "(hace 2 días).",
                           "", "Total: L 80.00", "Abonado: L 20.00", "*Saldo pendiente: L 60.00*",
                           "", "Cualquier cosa me avisa. ¡Gracias!"}));
    // A payment below one cent prints no "Abonado" line; joining the lines searches the whole
    // message at once.
    EXPECT_FALSE(
        linesOf(Msg::cobro("Luis", 2, "F-9", kMarch5, "Agro", QDate(2026, 4, 4), 0.009, 80, 80))
            .join('|')
            .contains("Abonado"));
}

TEST(WhatsAppMessages, TransferAcknowledgementListsOnlyTheDifferences) {
    const QString doc = QStringLiteral(R"({"ref":"T-7","ok":true})");
    // The document stands alone and unaltered between the markers, because the receiving side
    // reads back what lies between them.
    const QStringList tail{"",
                           "Para que les quede registrado, copien esto y péguenlo en Traslados "
                           "→ Recibir archivo:",
                           "",
                           "--- Tavrin: copiá de aquí ---",
                           doc,
                           "--- hasta aquí ---"};
    // Each row is name, sent, received and broken. 2.5 against 2.50005 is within the tolerance, so
    // the transfer counts as complete.
    EXPECT_EQ(linesOf(Msg::acuseTraslado(doc, {{"Arroz", 3, 3, 0}, {"Sal", 2.5, 2.50005, 0}},
                                         "Sucursal Norte", "T-7")),
              QStringList({"Recibimos el traslado *T-7* en Sucursal Norte.", "",
                           "*Llegó completo.* Gracias."}) +
                  tail);
    // Rice matches and is left out, while milk is listed although 3 of 3 arrived, because 2 were
    // broken. Whole quantities print without decimals, others with two: 2.5 - 2 gives 0.50.
    EXPECT_EQ(linesOf(Msg::acuseTraslado(doc,
                                         {{"Huevos", 12, 10, 1},
                                          {"Arroz", 3, 3, 0},
                                          {"Queso", 2.5, 2, 0},
                                          {"Leche", 3, 3, 2},
                                          {"Azúcar", 1, 1.5, 0}},
                                         "Sucursal Norte", "T-7")),
              QStringList({"Recibimos el traslado *T-7* en Sucursal Norte.", "",
                           "*Llegó con diferencia:*", "",
                           "• Huevos: salieron 12, llegaron 10 (faltaron 2, 1 llegó quebrado)",
                           "• Queso: salieron 2.50, llegaron 2 (faltaron 0.50)",
                           "• Leche: salieron 3, llegaron 3 (2 llegó quebrado)",
                           "• Azúcar: salieron 1, llegaron 1.50 ()"}) +
                  tail);
}

// The balance line follows the total at index 6; with nothing owed, that place holds the blank
// line before the closing.
TEST(WhatsAppMessages, SaleThanksShowsTheBalanceOnlyWhenOwed) {
    EXPECT_EQ(
        linesOf(Msg::venta(3, "Carlos", "000-001-01-00000042", kMarch5, "Ferretería", 0, 2.5)),
        QStringList({"Hola Carlos, gracias por su compra en Ferretería.", "",
                     "Factura: 000-001-01-00000042", "Fecha: 5 de marzo", "Artículos: 3",
                     "*Total: L 2.50*", "",
                     "Guarde este mensaje como comprobante. ¡Que lo disfrute!"}));
    EXPECT_EQ(linesOf(Msg::venta(1, "Carlos", "V-1", kMarch5, "F", 1234.5, 2000)).at(6),
              "Saldo pendiente: L 1,234.50");
}

TEST(WhatsAppMessages, PastedChatIsCleanedToTheDocument) {
    const QString doc = QStringLiteral(R"({"ref":"T-7","lineas":[{"n":"Café"}]})");
    // Built by the real function, so the test fails if the markers it writes and those searched
    // for drift apart.
    const QString ack = Msg::acuseTraslado(doc, {}, "Norte", "T-7");
    struct Case {
        const char* label;
        QString pasted;
        QString cleaned;
    };
    // Without a start marker followed by an end marker, the pasted text comes back whole, trimmed
    // at both ends.
    const Case cases[] = {
        {"chat with greetings", "[10:02] Norte: Buenas!\n" + ack + "\nSaludos 👋", doc},
        {"no markers", "  solo texto \n", "solo texto"},
        {"end before start", "x --- hasta aquí --- y --- Tavrin: copiá de aquí --- z ",
         "x --- hasta aquí --- y --- Tavrin: copiá de aquí --- z"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Msg::limpiarPegado(c.pasted), c.cleaned) << c.label;
}

}  // namespace
