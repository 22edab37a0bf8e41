/*
 * Checks how a ticket layout becomes JSON text and comes back. Three tests call toJson and
 * fromJson directly; the other two go through save and load, which use the ticket_layout value of
 * the company's database and leave the result in the static TicketLayout::current. That static and
 * the PrintSettings flags outlive a test, so the fixture resets them after each one.
 */
#include "printing/ticket_layout.h"
#include "data/company/local_db.h"
#include "data/settings/print_settings.h"
#include "support/temp_company.h"

#include <gtest/gtest.h>

namespace {

using enum TicketBlock;

// fromJson appends those of these blocks that a stored visible list lacks. Lists compare in order,
// so the order here matters.
const QList<TicketBlock> kMandatory = {negocio, documento, productos, totales};

const char* const kStandardJson =
    R"({"order":["logo","negocio","notaSuperior","documento","fechaYCliente","productos",)"
    R"("totales","pago","nota","credito","codigos","pie"],"visible":["negocio","notaSuperior",)"
    R"("documento","fechaYCliente","productos","totales","pago","nota","credito","pie"],)"
    R"("separator":"-","blockSpacing":0,"bigTotal":false})";

struct ReadCase {
    const char* label;
    const char* json;
    QString separator;
    int blockSpacing;
    bool bigTotal;
};

class TicketLayoutTest : public ::testing::Test {
protected:
    void TearDown() override {
        PrintSettings::barcode = false;
        PrintSettings::qr = false;
        TicketLayout::current = TicketLayout::standard();
    }
};

}  // namespace

TEST_F(TicketLayoutTest, StandardLayoutIsStoredAsItsExactText) {
    const TicketLayout standard = TicketLayout::standard();
    EXPECT_EQ(standard.toJson(), QString::fromLatin1(kStandardJson));
    EXPECT_EQ(TicketLayout::fromJson(kStandardJson), standard);
    EXPECT_FALSE(standard.isVisible(logo));
    EXPECT_FALSE(standard.isVisible(codigos));
    EXPECT_EQ(standard.printed().size(), 10);
}

TEST_F(TicketLayoutTest, ReadsStoredLayoutsLeniently) {
    // Blocks missing from order follow the named ones in standard sequence. Without a visible list
    // just the mandatory blocks show, not the standard ten.
    const TicketLayout partial = TicketLayout::fromJson(R"({"order":["pie","negocio"]})");
    EXPECT_EQ(partial.order,
              (QList<TicketBlock>{pie, negocio, logo, notaSuperior, documento, fechaYCliente,
                                  productos, totales, pago, nota, credito, codigos}));
    EXPECT_EQ(partial.visible, kMandatory);

    // Unknown names and the number are skipped and the second pago is dropped; the missing blocks
    // then fill the order up to twelve.
    const TicketLayout unknown =
        TicketLayout::fromJson(R"({"order":["nada",3,"pago"],"visible":["pago","x","pago"]})");
    EXPECT_EQ(unknown.order.first(), pago);
    EXPECT_EQ(unknown.order.size(), 12);
    EXPECT_EQ(unknown.visible, (QList<TicketBlock>{pago, negocio, documento, productos, totales}));

    // Absent fields take their defaults. Spacing is cut to a whole number and held to 0..2: 1.9
    // gives 1, 5 and 1e300 give 2, -1 gives 0.
    const ReadCase cases[] = {
        {"double separator keeps its first character", R"({"separator":"=="})", "=", 0, false},
        {"empty separator", R"({"separator":""})", "-", 0, false},
        {"number as separator", R"({"separator":7})", "7", 0, false},
        {"emoji separator stays whole", "{\"separator\":\"\xF0\x9F\x98\x80x\"}",
         QString::fromUcs4(U"\U0001F600"), 0, false},
        {"spacing above the range", R"({"blockSpacing":5})", "-", 2, false},
        {"spacing below the range", R"({"blockSpacing":-1})", "-", 0, false},
        {"spacing truncated", R"({"blockSpacing":1.9})", "-", 1, false},
        {"huge spacing", R"({"blockSpacing":1e300})", "-", 2, false},
        {"big total as a string", R"({"bigTotal":"true"})", "-", 0, false},
        {"big total", R"({"bigTotal":true,"separator":"*"})", "*", 0, true},
    };
    for (const ReadCase& row : cases) {
        const TicketLayout layout = TicketLayout::fromJson(QString::fromUtf8(row.json));
        EXPECT_EQ(layout.separator, row.separator) << row.label;
        EXPECT_EQ(layout.blockSpacing, row.blockSpacing) << row.label;
        EXPECT_EQ(layout.bigTotal, row.bigTotal) << row.label;
    }
}

// One field of the wrong type can reject the whole text: the valid separator and bigTotal beside
// the string spacing are dropped too. A string bigTotal is milder and just reads as false.
TEST_F(TicketLayoutTest, UnreadableTextGivesTheStandardLayout) {
    const char* const unreadable[] = {
        R"({"blockSpacing":"1","separator":"*","bigTotal":true})",
        R"({"order":"pie"})",
        R"({"visible":{"a":1}})",
        R"(["negocio"])",
        "{no es json",
        "",
    };
    for (const char* text : unreadable)
        EXPECT_EQ(TicketLayout::fromJson(QString::fromUtf8(text)), TicketLayout::standard())
            << text;
}

TEST_F(TicketLayoutTest, SaveThenLoadGivesAnEqualLayoutWithCodesFollowingTheSettings) {
    TempCompany company;
    TicketLayout layout = TicketLayout::standard();
    layout.order.move(layout.order.indexOf(pie), 0);
    layout.show(logo);
    layout.show(codigos);
    layout.hide(nota);
    layout.separator = "=";
    layout.blockSpacing = 2;
    layout.bigTotal = true;
    TicketLayout::save(layout);
    EXPECT_EQ(TicketLayout::current, layout);

    TicketLayout::current = TicketLayout::standard();
    TicketLayout::load();
    TicketLayout expected = layout;
    // load hides codigos in memory while both flags are off. The stored text keeps it, as the next
    // load with qr on shows.
    expected.hide(codigos);
    EXPECT_EQ(TicketLayout::current, expected) << "barcode and QR are off";

    PrintSettings::qr = true;
    TicketLayout::load();
    EXPECT_EQ(TicketLayout::current, layout);
}

TEST_F(TicketLayoutTest, LoadFallsBackSilentlyAndKeepsTheStoredText) {
    TempCompany company;
    PrintSettings::barcode = true;
    LocalDb::instance().setMeta("ticket_layout", "{roto");
    TicketLayout::load();
    TicketLayout expected = TicketLayout::standard();
    // The standard layout hides codigos, yet load turns it on because barcode is set, even on the
    // fallback path.
    expected.show(codigos);
    EXPECT_EQ(TicketLayout::current, expected);
    EXPECT_EQ(LocalDb::instance().getMeta("ticket_layout"), "{roto");
}
