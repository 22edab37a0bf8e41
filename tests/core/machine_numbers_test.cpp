/*
 * Checks that numeric settings kept as free text reach their readers as usable numbers. A table
 * pairs a key and a stored text with the expected number, and each pair is tried twice: through
 * the store and by fitting the text directly. A second test goes over the declared keys themselves
 * and makes sure that their fallbacks survive the same fitting.
 */
#include "core/machine_numbers.h"

#include "core/global_store.h"
#include "support/temp_data_dir.h"

#include <gtest/gtest.h>

namespace {

// What each reader gets for what the file holds. A null text is a key never set.
struct Case {
    MachineNumbers::Key key;
    QString stored;
    int expected;
};

// Keys treat a number out of range in two ways. The printer width moves to the nearest limit, 0 to
// 24 and 2147483647 to 64, while ports and the kitchen width take their fallback, as 65536 becomes
// 9100. The twenty nines exceed even 64 bits, so they count as unreadable text and give 32, not
// the limit of 64.
const Case kCases[] = {
    {MachineNumbers::kPrinterWidth, "0", 24},
    {MachineNumbers::kPrinterWidth, "-1", 24},
    {MachineNumbers::kPrinterWidth, "2147483647", 64},
    {MachineNumbers::kPrinterWidth, "99999999999999999999", 32},
    {MachineNumbers::kPrinterWidth, "abc", 32},
    {MachineNumbers::kPrinterWidth, QString(), 32},
    {MachineNumbers::kPrinterWidth, " 48 ", 48},
    {MachineNumbers::kPrinterWidth, "42", 42},
    {MachineNumbers::kPrinterPort, "0", 9100},
    {MachineNumbers::kPrinterPort, "-1", 9100},
    {MachineNumbers::kPrinterPort, "2147483647", 9100},
    {MachineNumbers::kPrinterPort, "65536", 9100},
    {MachineNumbers::kPrinterPort, "abc", 9100},
    {MachineNumbers::kPrinterPort, "515", 515},
    {MachineNumbers::kPrinterPort, "65535", 65535},
    {MachineNumbers::kKitchenWidth, "0", 0},
    {MachineNumbers::kKitchenWidth, "-1", 0},
    {MachineNumbers::kKitchenWidth, "2147483647", 0},
    {MachineNumbers::kKitchenWidth, "abc", 0},
    {MachineNumbers::kKitchenWidth, "8", 0},
    {MachineNumbers::kKitchenWidth, "40", 40},
    {MachineNumbers::kLanPort, "0", 7345},
    {MachineNumbers::kLanPort, "-1", 7345},
    {MachineNumbers::kLanPort, "2147483647", 7345},
    {MachineNumbers::kLanPort, "abc", 7345},
    {MachineNumbers::kLanPort, "80", 7345},
    {MachineNumbers::kLanPort, "1024", 1024},
    {MachineNumbers::kLanPort, "7400", 7400},
    {MachineNumbers::kDisplayPort, "0", 6442},
    {MachineNumbers::kDisplayPort, "-1", 6442},
    {MachineNumbers::kDisplayPort, "2147483647", 6442},
    {MachineNumbers::kDisplayPort, "abc", 6442},
    {MachineNumbers::kDisplayPort, "8080", 8080},
};

}  // namespace

TEST(MachineNumbers, EveryStoredTextEndsInsideItsKeysRange) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::string(c.key.name) + " = " + c.stored.toStdString());
        // Set up anew on each pass and before anything is stored: the case of a key never set
        // follows one that stored "abc" under the same key, which must not be left over.
        TempDataDir data;
        if (!c.stored.isNull())
            GlobalStore::set(QLatin1String(c.key.name), c.stored);
        EXPECT_EQ(MachineNumbers::read(c.key), c.expected);
        EXPECT_EQ(MachineNumbers::fit(c.key, c.stored), c.expected);
    }
}

TEST(MachineNumbers, EveryKeysFallbackIsOneItsReadersAccept) {
    for (const MachineNumbers::Key& key : MachineNumbers::kAll) {
        SCOPED_TRACE(key.name);
        EXPECT_LT(key.min, key.max);
        // Here the fallback goes in as a number, not as text. A fallback that its own key refused
        // would leave readers with a value outside what they accept.
        EXPECT_EQ(MachineNumbers::fit(key, qint64(key.fallback)), key.fallback);
    }
}
