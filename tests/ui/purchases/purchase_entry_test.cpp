/*
 * Checks the state and arithmetic behind a purchase form: its lines, margins, presentations,
 * serial numbers, payment, freight and the arguments for saving. Tests build lines through the
 * fixture, change them through the entry's setters, then read back the derived figures and the
 * Spanish texts. Accepted price raises and catalogue data are looked up by product, apart from the
 * lines, so several tests check what survives when a line or the whole form goes. Lines are
 * addressed by position, which shifts on removal, and loops over cases start from a fresh entry so
 * that nothing carries over.
 */
#include "ui/purchases/purchase_entry.h"
#include "core/serial_entry.h"

#include "ui/shared/dialogs/multi_item_picker.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using Tone = PurchaseEntry::Tone;

// Target margin as a percentage of the sale price, not of the cost: a cost of 75 needs 75 / (1 -
// 0.40) = 125, of which 50 is 40%.
constexpr double kTarget = 40;

// A purchase being entered, its products put in the catalogue as they are
// added, each with its own id.
class PurchaseEntryTest : public ::testing::Test {
protected:
    // Appends `qty` units of a new product bought at `cost` that sells at
    // `price` and is stored at `storedCost`; its line's index.
    int add(const QString& code, double qty, double cost, double price = 100,
            double storedCost = 0) {
        // Ids start at 1 in each test and keep counting when a loop replaces the entry, so only
        // the first product added can be relied on to have id 1.
        const qint64 id = ++lastId_;
        // Adding a code again replaces its id here, so setCatalogueIds then refers to the newest
        // product of that code.
        ids_.insert(code, id);
        PickerProduct product;
        product.id = id;
        product.code = code;
        product.name = QStringLiteral("Producto ") + code;
        product.price = price;
        product.cost = storedCost;
        // The catalogue must know the product before margins are read, because the picked row
        // carries a cost but no sale price.
        entry.rememberCatalogue({product});
        entry.append({PickedRow{id, code, QStringLiteral("Producto ") + code, qty, cost}});
        // Counts on the append having added a line. A quantity of zero adds none, and the result
        // would then be the previous line's index, or -1 in an empty entry.
        return int(entry.items().size()) - 1;
    }
    // The products of these codes have presentations, and those of `serialCodes` serial numbers.
    void setCatalogueIds(const QStringList& unitCodes, const QStringList& serialCodes = {}) {
        QSet<qint64> units;
        QSet<qint64> serials;
        // Products must be added before this is called: an unknown code looks up as id 0, which
        // belongs to no product made by add.
        for (const QString& code : unitCodes)
            units.insert(ids_.value(code));
        for (const QString& code : serialCodes)
            serials.insert(ids_.value(code));
        entry.setCatalogueIds(units, serials);
    }
    // A cost of 0 stands for a presentation with no stored cost, which makes the entry work it out
    // from the base unit's cost.
    static ProductUnit box(double factor, double cost = 0) {
        ProductUnit unit;
        unit.name = QStringLiteral("Caja");
        unit.factor = factor;
        unit.cost = cost;
        return unit;
    }
    const PurchaseItem& line(int index) const { return entry.items().at(index); }
    // A line of 2 boxes of 12 at 120 a box, of a product that sells at 12 a unit.
    int addTwoBoxes() {
        // The line starts as 2 units at 10. Choosing the box keeps the quantity at 2, now meaning
        // boxes, and 120 / 12 leaves the unit cost at 10.
        const int index = add(QStringLiteral("BOX"), 2, 10, 12);
        entry.choosePresentation(index, box(12, 120));
        return index;
    }

    PurchaseEntry entry;

private:
    // Last id handed out; raised before use, so 0 is never given to a product.
    qint64 lastId_ = 0;
    QHash<QString, qint64> ids_;
};

TEST_F(PurchaseEntryTest, MarginTagsAgainstTheTargetOnAPriceOf100) {
    struct Case {
        double cost;
        double price;
        QString tag;
        Tone tone;
        bool bold;
        MarginHealth health;
    };
    // The margin is (price - cost) / price. With a target of 40, 36% still passes and 34% is thin,
    // so the limit lies a little under the target rather than on it. Selling at cost already
    // counts as a loss, and a price of 0 gives no margin at all instead of a division by zero.
    const QList<Case> cases = {
        {64, 100, "deja 36%", Tone::plain, false, MarginHealth::ok},
        {66, 100, "deja 34%", Tone::warning, true, MarginHealth::thin},
        {100, 100, "pérdida 0%", Tone::bad, true, MarginHealth::loss},
        {112, 100, "pérdida -12%", Tone::bad, true, MarginHealth::loss},
        {50, 0, "sin precio de venta", Tone::plain, false, MarginHealth::unknown},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag.toStdString());
        // A fresh entry puts the line at index 0 again and drops prices held for the reused code.
        entry = PurchaseEntry();
        const int index = add(QStringLiteral("P"), 1, c.cost, c.price);
        EXPECT_EQ(entry.healthOf(line(index), kTarget), c.health);
        EXPECT_EQ(entry.marginTag(line(index), kTarget),
                  (PurchaseEntry::MarginTag{c.tag, c.tone, c.bold}));
    }
}

// Thin lines alone give the amber wording. One loss is enough to turn the whole panel red, and its
// text then counts the losses only, while the flagged list still holds the thin lines too.
TEST_F(PurchaseEntryTest, ThinLinesMakeAnAmberPanelAndLossesARedOne) {
    add("OK", 1, 64);
    add("THIN", 1, 66);
    add("NOPRICE", 1, 50, 0);
    auto warning = entry.marginWarning(kTarget);
    ASSERT_TRUE(warning);
    // Only index 1 is flagged: 36% passes, and the product without a price has no margin to judge.
    EXPECT_EQ(warning->flagged, QList<int>{1});
    EXPECT_EQ(warning->losses, 0);
    EXPECT_EQ(warning->tone, Tone::warning);
    EXPECT_EQ(warning->title, "Esta compra te deja con poca ganancia");
    EXPECT_EQ(warning->text,
              "1 producto(s) quedan por debajo del 40% que configuraste como ganancia.");
    EXPECT_EQ(warning->button, "Subir el precio para dejar 40%");

    add("EVEN", 1, 100);
    add("LOSS", 1, 112);
    warning = entry.marginWarning(kTarget);
    ASSERT_TRUE(warning);
    // Flagged lines come in line order and mix thin (1) with losses (3 and 4), so a raise started
    // from the red panel covers the thin line as well.
    EXPECT_EQ(warning->flagged, (QList<int>{1, 3, 4}));
    EXPECT_EQ(warning->losses, 2);
    EXPECT_EQ(warning->tone, Tone::bad);
    EXPECT_EQ(warning->title, "Con estos costos vas a vender a pérdida");
    EXPECT_EQ(warning->text,
              "2 producto(s) te costarían más de lo que los vendés. Revisá el "
              "precio de venta antes de registrar.");
}

// An absent warning means there is no panel to show, whether the entry is empty or holds only good
// and unpriced lines.
TEST_F(PurchaseEntryTest, NoPanelWithoutLinesOrWhenEveryLineLeavesEnough) {
    EXPECT_FALSE(entry.marginWarning(kTarget));
    add("OK", 1, 64);
    add("NOPRICE", 1, 50, 0);
    EXPECT_FALSE(entry.marginWarning(kTarget));
}

TEST_F(PurchaseEntryTest, RaisingALineLeavesItAtTheTarget) {
    const int index = add("P", 1, 75);
    // The flagged indexes go straight into raise, which only proposes prices; acceptRaise is the
    // step that puts them in force.
    const PurchaseEntry::Raise raise = entry.raise(entry.marginWarning(kTarget)->flagged, kTarget);
    ASSERT_EQ(raise.rows.size(), 1);
    EXPECT_DOUBLE_EQ(raise.rows.at(0).newPrice, 125);
    entry.acceptRaise(raise);
    EXPECT_DOUBLE_EQ(entry.priceOf(line(index)), 125);
    EXPECT_EQ(entry.marginTag(line(index), kTarget).text, "deja 40%");
    EXPECT_FALSE(entry.marginWarning(kTarget));
}

TEST_F(PurchaseEntryTest, BoxesArePricedAtTheUnitPriceTimesTheFactorAndRaisedUnrounded) {
    const int index = addTwoBoxes();
    // The catalogue price is per base unit, so a box sells at 12 × 12 = 144. Against a cost of 120
    // that leaves 24 / 144 = 16.7%, shown as 17%.
    EXPECT_DOUBLE_EQ(entry.priceOf(line(index)), 144);
    EXPECT_EQ(entry.marginTag(line(index), kTarget),
              (PurchaseEntry::MarginTag{"deja 17%", Tone::warning, true}));

    const PurchaseEntry::Raise raise = entry.raise({index}, kTarget);
    EXPECT_EQ(raise.subtitle,
              "Para que cada uno deje el 40%. Los precios se cambian al registrar la compra.");
    ASSERT_EQ(raise.rows.size(), 1);
    EXPECT_EQ(raise.rows.at(0).name, "Producto BOX");
    // The proposal speaks in the line's own presentation: cost and prices are per box, and 120 /
    // 0.6 gives 200.
    EXPECT_DOUBLE_EQ(raise.rows.at(0).cost, 120);
    EXPECT_DOUBLE_EQ(raise.rows.at(0).currentPrice, 144);
    EXPECT_DOUBLE_EQ(raise.rows.at(0).newPrice, 200);
    entry.acceptRaise(raise);
    ASSERT_EQ(entry.newPrices().size(), 1);
    EXPECT_EQ(entry.newPrices().at(0).first, "BOX");
    // The accepted price is kept per base unit: 200 / 12 is the same as 10 / 0.6, about 16.6667.
    // Rounding it to cents would fail this check and move the box price off 200.
    EXPECT_DOUBLE_EQ(entry.newPrices().at(0).second, 10.0 / 0.6);
    EXPECT_EQ(entry.marginTag(line(index), kTarget).text, "deja 40%");
}

// The price calculation caps the target at 95%, since cost / (1 - target) has no usable result at
// 100% or more. The texts and the health check go on using the target as given.
TEST_F(PurchaseEntryTest, ATargetAbove95RaisesTo95YetSaysTheTarget) {
    const int index = add("P", 1, 75);
    const auto warning = entry.marginWarning(120);
    ASSERT_TRUE(warning);
    EXPECT_EQ(warning->button, "Subir el precio para dejar 120%");
    const PurchaseEntry::Raise raise = entry.raise(warning->flagged, 120);
    EXPECT_TRUE(raise.subtitle.startsWith("Para que cada uno deje el 120%."));
    // At the 95% cap, 75 / 0.05 is 1500. The comparison has a margin because 0.95 has no exact
    // binary form.
    EXPECT_NEAR(raise.rows.at(0).newPrice, 75 * 20, 1e-9);
    entry.acceptRaise(raise);
    // The raised line leaves 95%, still short of 120, so it stays thin and flagged however often
    // the raise is accepted.
    EXPECT_EQ(entry.healthOf(line(index), 120), MarginHealth::thin);
    EXPECT_EQ(entry.marginWarning(120)->flagged, QList<int>{index});
}

// A target of 0 means none is set. The 1% margin of the first line then passes, the loss is still
// reported, and the button is absent because there is no percentage to raise to.
TEST_F(PurchaseEntryTest, WithoutATargetOnlyLossesAreFlaggedAndNothingOffersARaise) {
    add("LOW", 1, 99);
    add("LOSS", 1, 112);
    const auto warning = entry.marginWarning(0);
    ASSERT_TRUE(warning);
    EXPECT_EQ(warning->flagged, QList<int>{1});
    EXPECT_EQ(warning->tone, Tone::bad);
    EXPECT_FALSE(warning->button);
}

TEST_F(PurchaseEntryTest, ARaiseNotAcceptedChangesNothing) {
    const int index = add("P", 1, 66);
    const PurchaseEntry::MarginTag before = entry.marginTag(line(index), kTarget);
    // The result is dropped on purpose: computing a raise must leave both the stored prices and
    // the displayed margin untouched.
    entry.raise({index}, kTarget);
    EXPECT_TRUE(entry.newPrices().isEmpty());
    EXPECT_EQ(entry.marginTag(line(index), kTarget), before);
}

TEST_F(PurchaseEntryTest, RaisedPricesKeepTheirFirstOrderTheLaterPriceAndOutliveTheirLine) {
    const int first = add("B", 1, 75);
    const int second = add("A", 1, 90);
    entry.acceptRaise(entry.raise({first}, kTarget));
    entry.acceptRaise(entry.raise({second}, kTarget));
    // Raising the same product again replaces its price, from 125 to 75 / 0.5 = 150, but keeps its
    // place ahead of A in the list.
    entry.acceptRaise(entry.raise({first}, 50));
    // Removal comes last because it shifts the later lines down, which would make the index held
    // in second stale.
    entry.remove(first);

    ASSERT_EQ(entry.newPrices().size(), 2);
    EXPECT_EQ(entry.newPrices().at(0).first, "B");
    EXPECT_DOUBLE_EQ(entry.newPrices().at(0).second, 150);
    EXPECT_EQ(entry.newPrices().at(1).first, "A");
    EXPECT_DOUBLE_EQ(entry.newPrices().at(1).second, 150);

    // Picked again, the product shows its raised price.
    const int again = add("B", 1, 75);
    // add registers the product again with a catalogue price of 100, yet the accepted 150 wins.
    EXPECT_DOUBLE_EQ(entry.priceOf(line(again)), 150);
}

TEST(PurchaseEntryTextTest, NumbersAndQuantitiesAreWrittenShort) {
    // Plain numbers are rounded to two decimals and lose trailing zeros, so 2.999 becomes 3 and
    // 2.5 stays 2.5.
    const QList<std::pair<double, QString>> numbers = {
        {2.5, "2.5"}, {1.25, "1.25"}, {1.0 / 3, "0.33"}, {2.999, "3"}, {24, "24"}, {0, "0"}};
    for (const auto& [value, text] : numbers)
        EXPECT_EQ(PurchaseEntry::numberText(value), text) << value;
    // Quantities on display are either whole or written with two decimals, hence 2.50.
    const QList<std::pair<double, QString>> quantities = {
        {2, "2"}, {2.5, "2.50"}, {1.0 / 3, "0.33"}};
    for (const auto& [value, text] : quantities)
        EXPECT_EQ(PurchaseEntry::qtyText(value), text) << value;
    // The text put in the edit field drops the padding zero that the displayed quantity has.
    EXPECT_EQ(PurchaseEntry::qtyEditText(2.5), "2.5");
    EXPECT_EQ(PurchaseEntry::qtyEditText(3), "3");
}

TEST_F(PurchaseEntryTest, PickedRowsWithoutAQuantityAddNoLine) {
    // Returns how many lines were added, here 2 of 3. A quantity of 0 skips the row, whereas a
    // cost of 0 is accepted and keeps its line.
    EXPECT_EQ(entry.append({PickedRow{1, "A", "Arroz", 2, 10}, PickedRow{2, "B", "Frijol", 0, 5},
                            PickedRow{3, "C", "Café", 1, 0}}),
              2);
    ASSERT_EQ(entry.items().size(), 2);
    EXPECT_EQ(line(0).unitName, "");
    // A new line is in base units: no presentation name, a factor of 1 and a landed cost equal to
    // the typed cost.
    EXPECT_DOUBLE_EQ(line(0).unitFactor, 1);
    EXPECT_DOUBLE_EQ(line(0).landedCost, 10);
    EXPECT_TRUE(line(0).serials.isEmpty());
    EXPECT_EQ(entry.codes(), (QSet<QString>{"A", "C"}));
    EXPECT_EQ(entry.countText(), "2 productos");
    EXPECT_EQ(PurchaseEntry::addedMessage(1), "1 producto agregado");
    EXPECT_EQ(PurchaseEntry::addedMessage(3), "3 productos agregados");
}

TEST_F(PurchaseEntryTest, QuantityTextReadsACommaAsThePointAndRemovesTheLineAtZero) {
    struct Case {
        QString typed;
        std::optional<QString> shown;  // none: the line is gone
    };
    // Text that can't be read as a finite number, including an empty field, leaves the quantity of
    // 1 alone. A readable zero or negative is taken as a wish to remove the line.
    const QList<Case> cases = {{"2,5", "2.50"}, {"abc", "1"},        {"", "1"},
                               {"inf", "1"},    {"0", std::nullopt}, {"-3", std::nullopt}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        entry = PurchaseEntry();
        add("P", 1, 10);
        entry.setQtyFromText(0, c.typed);
        if (!c.shown) {
            EXPECT_TRUE(entry.isEmpty());
            continue;
        }
        ASSERT_EQ(entry.items().size(), 1);
        EXPECT_EQ(PurchaseEntry::qtyText(line(0).qty), *c.shown);
    }
}

TEST_F(PurchaseEntryTest, TheMinusStepOnOneOrAHalfRemovesTheLine) {
    // Stepping down gives 0 and -0.5. Both remove the line, so a fraction never ends up as a
    // negative quantity.
    for (const double qty : {1.0, 0.5}) {
        entry = PurchaseEntry();
        add("P", qty, 10);
        entry.stepQty(0, -1);
        EXPECT_TRUE(entry.isEmpty()) << qty;
    }
    add("P", 2, 10);
    // The quantity goes 2, 3, 1, and both serial numbers remain although only one is now needed:
    // changing a quantity doesn't discard typed numbers.
    entry.setSerials(0, {"A1", "A2"});
    entry.stepQty(0, 1);
    entry.stepQty(0, -2);
    EXPECT_DOUBLE_EQ(line(0).qty, 1);
    EXPECT_EQ(line(0).serials, (QStringList{"A1", "A2"}));
}

TEST_F(PurchaseEntryTest, CostTextDropsCommasAndKeepsTheOldCostWhenUnreadableOrNegative) {
    // Costs treat the comma as a thousands separator, unlike quantities, so 12,5 reads as 125 and
    // not 12.5. Zero is a valid cost, while unreadable, negative and excessively large entries
    // keep the old 10.
    const QList<std::pair<QString, double>> cases = {
        {"1,250.50", 1250.5}, {"12,5", 125}, {"abc", 10}, {"-5", 10}, {"0", 0}, {"100000000", 10}};
    for (const auto& [typed, cost] : cases) {
        SCOPED_TRACE(typed.toStdString());
        entry = PurchaseEntry();
        add("P", 2, 10);
        entry.setCostFromText(0, typed);
        EXPECT_DOUBLE_EQ(line(0).cost, cost);
        // The landed cost must follow the typed one, and the quantity must not move with it.
        EXPECT_DOUBLE_EQ(line(0).landedCost, cost);
        EXPECT_DOUBLE_EQ(line(0).qty, 2);
    }
}

TEST_F(PurchaseEntryTest, APresentationWithoutACostIsPricedFromTheBaseUnitAndBack) {
    add("P", 2, 10);
    setCatalogueIds({"P"});
    EXPECT_EQ(entry.unitChip(line(0))->text, "Por unidad");

    // With no stored box cost, the unit cost is multiplied by the factor: 10 × 12 = 120. The
    // quantity is still 2, so the chip announces 24 units coming in.
    entry.choosePresentation(0, box(12));
    EXPECT_DOUBLE_EQ(line(0).cost, 120);
    EXPECT_DOUBLE_EQ(line(0).qty, 2);
    EXPECT_EQ(line(0).unitName, "Caja");
    EXPECT_EQ(entry.unitChip(line(0))->text, "Caja  ·  entran 24");

    // No presentation means the base unit. The cost is divided back, 120 / 12 = 10, so switching
    // there and back loses nothing.
    entry.choosePresentation(0, std::nullopt);
    EXPECT_DOUBLE_EQ(line(0).cost, 10);
    EXPECT_DOUBLE_EQ(line(0).unitFactor, 1);
    EXPECT_EQ(line(0).unitName, "");
    EXPECT_DOUBLE_EQ(line(0).landedCost, 10);
}

TEST_F(PurchaseEntryTest, AStoredPresentationCostComesBackOverATypedOne) {
    add("P", 1, 7);
    entry.setSerials(0, {"S1"});
    // The stored 100 is used rather than the 84 that 7 × 12 would give.
    entry.choosePresentation(0, box(12, 100));
    EXPECT_DOUBLE_EQ(line(0).cost, 100);
    entry.setCostFromText(0, "95");
    // Choosing the same box again restores the stored cost over the typed 95, and the serial
    // numbers are kept throughout.
    entry.choosePresentation(0, box(12, 100));
    EXPECT_DOUBLE_EQ(line(0).cost, 100);
    EXPECT_EQ(line(0).serials, QStringList{"S1"});
}

// Chips depend on the product ids given by the catalogue, and none were given here.
TEST_F(PurchaseEntryTest, AProductWithoutPresentationsOrSerialsShowsNoChip) {
    add("P", 1, 10);
    EXPECT_FALSE(entry.unitChip(line(0)));
    EXPECT_FALSE(entry.serialChip(line(0)));
    EXPECT_FALSE(entry.needsSerials(line(0)));
}

TEST_F(PurchaseEntryTest, TheSerialChipCountsTheBaseUnits) {
    const int index = add("IMEI", 2, 10);
    setCatalogueIds({"IMEI"}, {"IMEI"});
    entry.choosePresentation(index, box(12));
    // Serial numbers are asked for per base unit, not per box: 2 boxes of 12 need 24.
    EXPECT_EQ(entry.serialChip(line(index)), (PurchaseEntry::Chip{"IMEI / serie  0 de 24", false}));

    QStringList numbers;
    for (int n = 1; n <= 24; ++n)
        numbers << QStringLiteral("N%1").arg(n);
    entry.setSerials(index, numbers);
    EXPECT_EQ(entry.serialChip(line(index)), (PurchaseEntry::Chip{"IMEI / serie  24 de 24", true}));

    // A third box raises the need to 36. The 24 numbers stay, but the chip goes back to
    // incomplete.
    entry.setQty(index, 3);
    EXPECT_EQ(entry.serialChip(line(index)),
              (PurchaseEntry::Chip{"IMEI / serie  24 de 36", false}));
}

TEST_F(PurchaseEntryTest, AFractionOfAUnitNeedsNoSerialsYetIsNotComplete) {
    add("IMEI", 0.4, 10);
    add("HALF", 2.5, 10);
    setCatalogueIds({}, {"IMEI", "HALF"});
    // 0.4 rounds to 0 units needed, and 0 of 0 still doesn't count as complete, so the chip never
    // looks finished without a number.
    EXPECT_EQ(entry.serialChip(line(0)), (PurchaseEntry::Chip{"IMEI / serie  0 de 0", false}));
    // Halves round up, so 2.5 units need 3 numbers.
    EXPECT_EQ(PurchaseEntry::serialsNeeded(line(1)), 3);
}

TEST_F(PurchaseEntryTest, SerialTextSplitsAtBreaksCommasAndSemicolons) {
    const QStringList numbers = SerialEntry::split("A1, A2;A3");
    EXPECT_EQ(numbers, (QStringList{"A1", "A2", "A3"}));
    // Surrounding blanks are trimmed and empty pieces dropped, so repeated separators and Windows
    // line ends produce no blank serial numbers.
    EXPECT_EQ(SerialEntry::split("\n B1 \n\n,;B2\r\n"), (QStringList{"B1", "B2"}));
    EXPECT_EQ(SerialEntry::status(int(numbers.size()), 3),
              (SerialEntry::Count{"Listo: 3 de 3", true}));
    EXPECT_EQ(
        SerialEntry::status(2, 3),
        (SerialEntry::Count{"Van 2 de 3. Tiene que haber uno por cada unidad que entra.", false}));
}

TEST_F(PurchaseEntryTest, TheFirstLineMissingSerialsIsNamedWithItsCount) {
    add("PLAIN", 5, 10);
    add("DONE", 1, 10);
    add("PHONE", 3, 10);
    add("LATER", 2, 10);
    // PLAIN is left out of the serial set, so its 5 units without numbers must not be reported.
    setCatalogueIds({}, {"DONE", "PHONE", "LATER"});
    entry.setSerials(1, {"D1"});
    entry.setSerials(2, {"A1", "A2"});

    const auto missing = entry.firstMissingSerials();
    ASSERT_TRUE(missing);
    // DONE is complete and both PHONE and LATER are short; the earlier one in line order is named.
    EXPECT_EQ(missing->index, 2);
    EXPECT_EQ(missing->title, "Faltan números de serie en Producto PHONE");
    EXPECT_EQ(missing->text, "Van 2 de 3. Cada unidad que entra necesita el suyo.");
    EXPECT_EQ(SerialEntry::subtitle(line(2).name, PurchaseEntry::serialsNeeded(line(2))),
              "Producto PHONE · 3 unidades");
    EXPECT_EQ(SerialEntry::subtitle(line(1).name, PurchaseEntry::serialsNeeded(line(1))),
              "Producto DONE · 1 unidad");

    entry.setSerials(2, SerialEntry::split("A1, A2;A3"));
    entry.setSerials(3, {"L1", "L2"});
    // Nothing is missing only once LATER has its numbers too, as it was hidden behind PHONE until
    // then.
    EXPECT_FALSE(entry.firstMissingSerials());
}

TEST_F(PurchaseEntryTest, ACostJumpOf15PercentAsksAndSmallerOnesOrNoStoredCostDoNot) {
    struct Case {
        double stored;
        QString typed;
        std::optional<QString> text;
    };
    // The change is measured against the stored cost: 11.50 over 10 is exactly 15% and asks, 11.40
    // is 14% and doesn't. Drops count as well, written with a true minus sign. A new cost of 0 or
    // a stored cost of 0 gives nothing to compare.
    const QList<Case> cases = {
        {10, "11.50", "Venía a L 10.00 y lo estás poniendo a L 11.50 (+15%)."},
        {10, "11.40", std::nullopt},
        {10, "8", "Venía a L 10.00 y lo estás poniendo a L 8.00 (\u221220%)."},
        {10, "0", std::nullopt},
        {0, "50", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        entry = PurchaseEntry();
        add("P", 1, 10, 100, c.stored);
        entry.setCostFromText(0, c.typed);
        const QList<SaltosDeCosto::Salto> jumps = entry.costJumps();
        ASSERT_EQ(jumps.size(), c.text ? 1 : 0);
        if (c.text) {
            EXPECT_EQ(jumps.at(0).nombre, "Producto P");
            EXPECT_EQ(PurchaseEntry::costJumpText(jumps.at(0)), *c.text);
        }
    }
}

TEST_F(PurchaseEntryTest, ABoxCostJumpIsMeasuredPerBaseUnit) {
    add("P", 1, 10, 100, 10);
    // A box at 138 costs 138 / 12 = 11.5 a unit, 15% over the stored 10. Comparing 138 with 10
    // directly would report a huge false jump.
    entry.choosePresentation(0, box(12, 138));
    add("Q", 1, 30, 100, 20);
    const QList<SaltosDeCosto::Salto> jumps = entry.costJumps();
    ASSERT_EQ(jumps.size(), 2);
    EXPECT_DOUBLE_EQ(jumps.at(0).ahora, 11.5);
    EXPECT_EQ(PurchaseEntry::costJumpTitle(1), "Ese costo cambió bastante");
    EXPECT_EQ(PurchaseEntry::costJumpTitle(int(jumps.size())), "2 costos cambiaron bastante");
}

TEST_F(PurchaseEntryTest, PaymentFiguresAndTheRegisterButton) {
    struct Case {
        QString name;
        double total;
        bool credit;
        QString paid;
        double paidValue;
        double balance;
        bool exceeds;
    };
    // Cash counts as paid in full whatever the text. On credit the typed amount is read with
    // commas as thousands separators, and negative or unreadable text counts as 0. An excess of
    // 0.009 is forgiven as rounding, while 150 on 100 is an error.
    const QList<Case> cases = {
        {"cash", 100, false, "", 100, 0, false},
        {"credit without down payment", 100, true, "", 0, 100, false},
        {"thousands", 2000, true, "1,250.50", 1250.5, 749.5, false},
        {"negative", 100, true, "-20", 0, 100, false},
        {"unreadable", 100, true, "abc", 0, 100, false},
        {"within the tolerance", 100, true, "100.009", 100, 0, false},
        {"too much", 100, true, "150", 100, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        entry = PurchaseEntry();
        add("P", 1, c.total);
        entry.setCredit(c.credit);
        entry.paidText = c.paid;
        EXPECT_DOUBLE_EQ(entry.total(), c.total);
        // The value is capped at the total even when too much was typed, so the balance never goes
        // negative and only paymentExceeds reveals the excess.
        EXPECT_DOUBLE_EQ(entry.paidValue(), c.paidValue);
        EXPECT_DOUBLE_EQ(entry.balance(), c.balance);
        EXPECT_EQ(entry.paymentExceeds(), c.exceeds);
        EXPECT_EQ(entry.canRegister(), !c.exceeds);
        EXPECT_EQ(entry.paymentError().has_value(), c.exceeds);
    }
}

TEST_F(PurchaseEntryTest, ADownPaymentAboveThePurchaseBlocksItUntilCash) {
    add("P", 1, 100);
    entry.setCredit(true);
    entry.due = QDate(2027, 1, 15);
    entry.paidText = "150";
    EXPECT_EQ(entry.paymentError(), "La compra es de L 100.00.");
    EXPECT_EQ(entry.registerText(), "El abono es mayor que la compra");
    EXPECT_FALSE(entry.canRegister());

    // Switching to cash clears the down payment and the due date, which is what lifts the block;
    // going back to credit starts with neither.
    entry.setCredit(false);
    EXPECT_EQ(entry.paidText, "");
    EXPECT_FALSE(entry.due);
    EXPECT_EQ(entry.dueText(), "Sin fecha");
    EXPECT_FALSE(entry.paymentError());
    EXPECT_EQ(entry.registerText(), "Registrar compra  ·  L 100.00");
    EXPECT_TRUE(entry.canRegister());
}

TEST_F(PurchaseEntryTest, FreightIsShownBesideTheTotalAndNeverAddedToIt) {
    add("P", 2, 100);
    EXPECT_FALSE(entry.realCost());
    EXPECT_TRUE(entry.freightHelp().startsWith("Lo que costó traer la mercadería."));

    entry.freightText = "50";
    EXPECT_DOUBLE_EQ(entry.freightValue(), 50);
    // Goods of 200 plus 50 of freight make a real cost of 250, while the register button keeps
    // showing the 200 owed to the supplier.
    EXPECT_EQ(entry.realCost(), 250);
    EXPECT_EQ(entry.freightHelp(),
              "Se reparte entre los productos según lo que vale cada uno. No se le suma al total: "
              "al proveedor se le deben L 200.00, el flete se le paga a otro.");
    EXPECT_EQ(entry.registerText(), "Registrar compra  ·  L 200.00");

    // Freight that is unreadable or negative counts as 0 instead of lowering the real cost.
    for (const QString typed : {"abc", "-50"}) {
        entry.freightText = typed;
        EXPECT_DOUBLE_EQ(entry.freightValue(), 0) << typed.toStdString();
    }
}

TEST_F(PurchaseEntryTest, NoLinesOrASaveUnderWayKeepTheButtonDisabled) {
    EXPECT_EQ(entry.registerText(), "Agregá productos para registrar");
    EXPECT_FALSE(entry.canRegister());
    add("P", 1, 10);
    // The line alone would allow registering; the saving flag blocks it so that a second press
    // can't record the purchase twice.
    entry.saving = true;
    EXPECT_FALSE(entry.canRegister());
}

TEST_F(PurchaseEntryTest, TheDueDatePickerSpansTwoYearsAndOpensAMonthOn) {
    const QDate today(2026, 12, 19);
    EXPECT_EQ(PurchaseEntry::dueFirst(today), today);
    // The span is a fixed 730 days, so with the leap day of 2028 it ends on 18 December 2028, one
    // day short of two calendar years.
    EXPECT_EQ(PurchaseEntry::dueLast(today), today.addDays(730));
    EXPECT_EQ(entry.dueOpening(today), today.addDays(30));
    entry.due = QDate(2027, 3, 1);
    // A date already chosen takes precedence over the default of 30 days ahead.
    EXPECT_EQ(entry.dueOpening(today), QDate(2027, 3, 1));
    EXPECT_EQ(entry.dueText(), "01/03/2027");
}

TEST_F(PurchaseEntryTest, TheCreateArgumentsNameWhoBoughtAndFromWhom) {
    add("P", 2, 100);
    entry.supplierId = 7;
    entry.setCredit(true);
    entry.due = QDate(2027, 2, 1);
    entry.paidText = "50";
    entry.freightText = "30";
    PurchaseEntry::CreateArguments arguments = entry.createArguments(3, "Ana", "Distribuidora X");
    // The date is passed on in ISO order, unlike the day-first form shown on screen.
    EXPECT_EQ(arguments.dueDate, "2027-02-01");
    ASSERT_EQ(arguments.items.size(), 1);
    EXPECT_EQ(arguments.items.at(0).code, "P");
    EXPECT_EQ(arguments.paid, 50);
    EXPECT_EQ(arguments.supplierId, 7);
    EXPECT_DOUBLE_EQ(arguments.details.freight, 30);
    EXPECT_EQ(arguments.details.supplier, "Distribuidora X");
    EXPECT_EQ(arguments.details.userId, 3);
    EXPECT_EQ(arguments.details.userName, "Ana");

    entry.setCredit(false);
    entry.supplierId.reset();
    // In cash the paid amount is left unset rather than sent as the total. Without a supplier id
    // the name passed in is ignored, so a purchase can't carry a supplier's name with no supplier
    // behind it.
    arguments = entry.createArguments(3, "Ana", "Distribuidora X");
    EXPECT_EQ(arguments.dueDate, "");
    EXPECT_FALSE(arguments.paid);
    EXPECT_FALSE(arguments.supplierId);
    EXPECT_EQ(arguments.details.supplier, "");
}

TEST(PurchaseEntryNoticeTest, TheSavedToastNamesTheReferenceAndWhatIsOwed) {
    Purchase purchase;
    purchase.reference = "C-0007";
    purchase.total = 300;
    purchase.paid = 300;
    PurchaseEntry::Notice notice = PurchaseEntry::savedNotice(purchase);
    EXPECT_EQ(notice.title, "Compra C-0007");
    EXPECT_EQ(notice.text, "L 300.00 · stock actualizado");
    EXPECT_FALSE(notice.warning);

    // Paying 100 of 300 on credit leaves 200 owed, which the toast states and marks as a warning.
    purchase.paid = 100;
    purchase.status = Purchase::kCredit;
    notice = PurchaseEntry::savedNotice(purchase);
    EXPECT_EQ(notice.text, "L 300.00 · al crédito (saldo L 200.00)");
    EXPECT_TRUE(notice.warning);
    // Covers a purchase that was stored while a later step failed: the message must say it is
    // registered, so that it isn't entered again.
    EXPECT_EQ(PurchaseEntry::storedButMessage("C-0007", "no se pudo cambiar un precio."),
              "La compra C-0007 quedó registrada, pero no se pudo cambiar un precio.");
}

TEST_F(PurchaseEntryTest, ResetEmptiesTheFormAndKeepsWhatTheCatalogueSaid) {
    add("P", 1, 66, 100, 10);
    setCatalogueIds({"P"}, {"P"});
    entry.acceptRaise(entry.raise({0}, kTarget));
    entry.supplierId = 4;
    entry.setCredit(true);
    entry.due = QDate(2027, 1, 1);
    entry.paidText = "10";
    entry.freightText = "5";
    entry.saving = true;

    entry.reset();
    EXPECT_TRUE(entry.isEmpty());
    EXPECT_TRUE(entry.newPrices().isEmpty());
    // Remembered sale prices go along with the accepted raises, while last costs and the
    // presentation and serial ids stay.
    EXPECT_FALSE(entry.salePrice("P"));
    EXPECT_FALSE(entry.supplierId);
    EXPECT_FALSE(entry.credit());
    EXPECT_FALSE(entry.due);
    EXPECT_EQ(entry.paidText, "");
    EXPECT_EQ(entry.freightText, "");
    EXPECT_FALSE(entry.saving);
    EXPECT_EQ(entry.lastCosts().value("P"), 10);

    // Id 1 is the one the fixture gave P, so the ids kept through the reset match again. Appending
    // directly avoids add, which would put the price back in the catalogue.
    entry.append({PickedRow{1, "P", "Producto P", 1, 10}});
    EXPECT_TRUE(entry.unitChip(line(0)));
    EXPECT_TRUE(entry.serialChip(line(0)));
    // With neither a raise nor a remembered sale price, the product is priced at 0 until the
    // catalogue is supplied again.
    EXPECT_DOUBLE_EQ(entry.priceOf(line(0)), 0);
}

}  // namespace
