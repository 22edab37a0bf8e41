/*
 * Checks how an invoice layout is written as JSON, read back with repairs, copied, and stored with
 * the open company. Reading never rejects a text in these cases: unusable input gives the standard
 * layout, and gaps in a usable one are filled by rules that the table of cases spells out. The
 * layout in use is a static member shared by the whole process. Loading and saving both replace
 * it, so the fixture sets it back after each test.
 */
#include "invoice/invoice_layout.h"
#include "data/company/local_db.h"
#include "support/temp_company.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using enum InvoiceBlock;
using C = InvoiceColumn;

// One stored text and what must be true after reading it. The label names the case in a failure
// message.
struct ReadCase {
    const char* label;
    const char* json;
    // Checks on the layout read back.
    std::function<void(const InvoiceLayout&)> check;
};

class InvoiceLayoutTest : public ::testing::Test {
protected:
    void TearDown() override { InvoiceLayout::current = InvoiceLayout::standard(); }
};

}  // namespace

TEST_F(InvoiceLayoutTest, StandardLayoutIsWrittenInItsKeyOrder) {
    // Compared as one string, so the key order and the way numbers are written, such as 1.0 and
    // 46.0, are part of the stored form. The accent 2450411 is 0x2563EB.
    EXPECT_EQ(InvoiceLayout::standard().toJson(),
              QStringLiteral(
                  R"({"order":["encabezado","datosFiscales","cliente","productos","totales",)"
                  R"("pago","pie"],"visible":["encabezado","datosFiscales","cliente","productos",)"
                  R"("totales","pago","pie"],"columns":["descripcion","cantidad","precio",)"
                  R"("importe"],"textScale":1.0,"margin":0.7,"accent":2450411,)"
                  R"("tintedTableHeader":true,"zebraRows":false,"signatureLine":false,)"
                  R"("footerNote":"","showLogo":false,"logoHeight":46.0})"));
}

TEST_F(InvoiceLayoutTest, ReadsStoredLayoutsByItsRules) {
    const InvoiceLayout standard = InvoiceLayout::standard();
    // These blocks are shown even when the stored list does not name them.
    const QList<InvoiceBlock> mandatory = {encabezado, productos, totales};
    // Accents are read as whole numbers, and only the low 24 bits make the colour: 4278190335 is
    // 0xFF0000FF, which leaves 0x0000FF, plain blue.
    const std::vector<ReadCase> cases = {
        {"empty text", "", [&](const InvoiceLayout& l) { EXPECT_EQ(l, standard); }},
        {"not JSON", "{nope", [&](const InvoiceLayout& l) { EXPECT_EQ(l, standard); }},
        {"an array", "[1,2]", [&](const InvoiceLayout& l) { EXPECT_EQ(l, standard); }},
        {"textScale as text", R"({"textScale":"2"})",
         [&](const InvoiceLayout& l) { EXPECT_EQ(l, standard); }},
        {"order not an array", R"({"order":"pie"})",
         [&](const InvoiceLayout& l) { EXPECT_EQ(l, standard); }},
        {"order lacking pago and with an unknown name", R"({"order":["pie","logo","cliente"]})",
         [](const InvoiceLayout& l) {
             // Known names keep their stored order, the unknown "logo" is dropped, and the five
             // missing blocks follow in the standard order.
             EXPECT_EQ(l.order, (QList<InvoiceBlock>{pie, cliente, encabezado, datosFiscales,
                                                     productos, totales, pago}));
         }},
        {"visible absent", "{}", [&](const InvoiceLayout& l) { EXPECT_EQ(l.visible, mandatory); }},
        {"visible empty with duplicates elsewhere", R"({"visible":["pago","pago"]})",
         [](const InvoiceLayout& l) {
             // The repeated pago is kept once, and the three mandatory blocks are added behind it.
             EXPECT_EQ(l.visible, (QList<InvoiceBlock>{pago, encabezado, productos, totales}));
         }},
        {"columns absent", "{}",
         [](const InvoiceLayout& l) {
             // A missing list does not bring back the four standard columns, only the two that are
             // expected here.
             EXPECT_EQ(l.columns, (QList<C>{C::descripcion, C::importe}));
         }},
        {"columns importe, cantidad", R"({"columns":["importe","cantidad"]})",
         [](const InvoiceLayout& l) {
             // The stored order stays: importe is already there, so only descripcion is added, at
             // the end.
             EXPECT_EQ(l.columns, (QList<C>{C::importe, C::cantidad, C::descripcion}));
         }},
        {"logoHeight 100", R"({"logoHeight":100})",
         [](const InvoiceLayout& l) { EXPECT_EQ(l.logoHeight, 90); }},
        {"logoHeight 10", R"({"logoHeight":10})",
         [](const InvoiceLayout& l) { EXPECT_EQ(l.logoHeight, 24); }},
        {"textScale 3 and margin 0 unclamped", R"({"textScale":3,"margin":0})",
         [](const InvoiceLayout& l) {
             // Unlike logoHeight, where 100 becomes 90 and 10 becomes 24, these two are taken as
             // stored.
             EXPECT_EQ(l.textScale, 3);
             EXPECT_EQ(l.margin, 0);
         }},
        {"accent truncated", R"({"accent":255.9})",
         [](const InvoiceLayout& l) { EXPECT_EQ(l.accent, 255); }},
        {"accent with high bits stays opaque RGB", R"({"accent":4278190335})",
         [](const InvoiceLayout& l) { EXPECT_EQ(l.accentColor(), QColor(0, 0, 255)); }},
        {"tintedTableHeader absent", "{}",
         [](const InvoiceLayout& l) { EXPECT_TRUE(l.tintedTableHeader); }},
        {"tintedTableHeader as the text false", R"({"tintedTableHeader":"false"})",
         [](const InvoiceLayout& l) { EXPECT_TRUE(l.tintedTableHeader); }},
        {"tintedTableHeader false", R"({"tintedTableHeader":false})",
         [](const InvoiceLayout& l) { EXPECT_FALSE(l.tintedTableHeader); }},
        {"zebraRows as the text true", R"({"zebraRows":"true","showLogo":1})",
         [](const InvoiceLayout& l) {
             // Neither the text "true" nor the number 1 counts as a JSON boolean, so both flags
             // fall back to false. For tintedTableHeader the same rule gives true.
             EXPECT_FALSE(l.zebraRows);
             EXPECT_FALSE(l.showLogo);
         }},
        {"footerNote of another type", R"({"footerNote":12,"signatureLine":true})",
         [](const InvoiceLayout& l) {
             // A number is turned into its text here instead of being replaced by the default.
             EXPECT_EQ(l.footerNote, QStringLiteral("12"));
             EXPECT_TRUE(l.signatureLine);
         }},
    };
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(c.label);
        c.check(InvoiceLayout::fromJson(QString::fromUtf8(c.json)));
    }
}

TEST_F(InvoiceLayoutTest, DesignedLayoutSurvivesARoundTrip) {
    InvoiceLayout layout = InvoiceLayout::standard();
    layout.order = {pago, encabezado, pie, cliente, productos, totales, datosFiscales};
    // The block is hidden but keeps its place in the order, so the round trip must store the two
    // lists separately.
    layout.visible.removeAll(cliente);
    layout.columns = {C::codigo, C::descripcion, C::descuento, C::importe};
    layout.textScale = 1.17;
    layout.margin = 0.33;
    layout.accent = 0x7C3AED;
    layout.tintedTableHeader = false;
    layout.zebraRows = true;
    layout.signatureLine = true;
    layout.footerNote = QStringLiteral("Sin devoluciones · ¡gracias!");
    layout.showLogo = true;
    layout.logoHeight = 63;
    EXPECT_EQ(InvoiceLayout::fromJson(layout.toJson()), layout);
}

TEST_F(InvoiceLayoutTest, CloneIsEditedApart) {
    const InvoiceLayout original = InvoiceLayout::standard();
    InvoiceLayout copy = original.clone();
    // The lists are changed in the copy only; the original must still have both the column and the
    // block.
    copy.columns.removeAll(C::precio);
    copy.visible.removeAll(pie);
    EXPECT_TRUE(original.hasColumn(C::precio));
    EXPECT_TRUE(original.shows(pie));
    EXPECT_FALSE(copy.shows(pie));
}

TEST_F(InvoiceLayoutTest, LoadsAndSavesTheOpenCompanysLayout) {
    TempCompany company;
    // Makes the current layout differ from the standard one, so the check shows that load()
    // replaces it when the company has no layout stored.
    InvoiceLayout::current.zebraRows = true;
    InvoiceLayout::load();
    EXPECT_EQ(InvoiceLayout::current, InvoiceLayout::standard());

    InvoiceLayout layout = InvoiceLayout::standard();
    layout.footerNote = QStringLiteral("Garantía 30 días");
    InvoiceLayout::save(layout);
    EXPECT_EQ(InvoiceLayout::current, layout);
    EXPECT_EQ(LocalDb::instance().getMeta(QStringLiteral("invoice_layout")), layout.toJson());

    // Clears what save() left in memory, so the next load() has to get the layout from the
    // company's database.
    InvoiceLayout::current = InvoiceLayout::standard();
    InvoiceLayout::load();
    EXPECT_EQ(InvoiceLayout::current, layout);

    // Valid JSON but not an object: loading it must give the standard layout and not keep the one
    // loaded before.
    LocalDb::instance().setMeta(QStringLiteral("invoice_layout"), QStringLiteral("[]"));
    InvoiceLayout::load();
    EXPECT_EQ(InvoiceLayout::current, InvoiceLayout::standard());
}
