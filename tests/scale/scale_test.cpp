/*
 * Checks how a scanned scale label becomes a product code with a weight or price, and how the
 * scale setup is stored. ScaleDecoder::decode works from its text and ScaleConfig arguments.
 * ScaleService keeps the setup in the company's database, so its tests open a TempCompany first.
 */
#include "data/company/local_db.h"
#include "scale/scale_decoder.h"
#include "scale/scale_service.h"
#include "support/temp_company.h"

#include <gtest/gtest.h>

namespace {

// The struct takes mode before divisor, the reverse of these parameters.
ScaleConfig setup(QString prefix = QStringLiteral("20"), int divisor = 1000,
                  QString mode = QStringLiteral("weight")) {
    return ScaleConfig{true, std::move(prefix), std::move(mode), divisor};
}

struct DecodeCase {
    const char* label;
    QString scanned;
    ScaleConfig config;
    std::optional<ScaleScan> expected;
};

ScaleScan scan(const char* code, double value, const char* mode = "weight") {
    return ScaleScan{QString::fromLatin1(code), value, QString::fromLatin1(mode)};
}

TEST(ScaleDecoder, DecodesLabelsOfTheSetup) {
    ScaleConfig off = setup();
    off.enabled = false;
    // The worked label splits into 20, 45678, 01250 and 3: prefix, five code digits, value digits
    // and a last digit that is ignored; 1250 / 1000 = 1.25. The value takes what the prefix
    // leaves: with no prefix 7801250 / 1000 = 7801.25, with six prefix digits a single 0, and with
    // seven nothing, so there is no result.
    const DecodeCase cases[] = {
        {"worked label", "2045678012503", setup(), scan("45678", 1.25)},
        {"check digit not read", "2045678012509", setup(), scan("45678", 1.25)},
        {"spaces around", "  2045678012503 \t", setup(), scan("45678", 1.25)},
        {"12 digits", "204567801250", setup(), std::nullopt},
        {"14 digits", "20456780125034", setup(), std::nullopt},
        {"a letter", "20456780125A3", setup(), std::nullopt},
        {"setup off", "2045678012503", off, std::nullopt},
        {"other prefix", "2145678012503", setup(), std::nullopt},
        {"empty prefix", "2145678012503", setup(QString()), scan("21456", 7801.25)},
        {"divisor 0 divides by 1", "2045678012503", setup("20", 0), scan("45678", 1250)},
        {"negative divisor divides by 1", "2045678012503", setup("20", -5), scan("45678", 1250)},
        {"price mode keeps leading zeros", "2000042002500", setup("20", 100, "price"),
         scan("00042", 2.5, "price")},
        {"six-digit prefix: one value digit", "2012345678905", setup("201234"), scan("56789", 0)},
        {"seven-digit prefix", "2012345678905", setup("2012345"), std::nullopt},
    };
    for (const DecodeCase& c : cases) {
        const std::optional<ScaleScan> got = ScaleDecoder::decode(c.scanned, c.config);
        // Stops before a missing result is dereferenced; cases where both are empty end at the
        // continue.
        ASSERT_EQ(got.has_value(), c.expected.has_value()) << c.label;
        if (!got)
            continue;
        EXPECT_EQ(got->code, c.expected->code) << c.label;
        EXPECT_DOUBLE_EQ(got->value, c.expected->value) << c.label;
        EXPECT_EQ(got->mode, c.expected->mode) << c.label;
    }
}

TEST(ScaleService, NewCompanyGetsTheDefaults) {
    TempCompany company;
    const ScaleConfig config = ScaleService::instance().getConfig();
    EXPECT_FALSE(config.enabled);
    EXPECT_EQ(config.prefix, "20");
    EXPECT_EQ(config.mode, "weight");
    EXPECT_EQ(config.divisor, 1000);
}

TEST(ScaleService, SavedSetupReadsBackAndBadValuesTakeDefaults) {
    TempCompany company;
    ScaleService::instance().saveConfig(setup(QString(), 100, QStringLiteral("price")));
    LocalDb& db = LocalDb::instance();
    EXPECT_EQ(db.getMeta("scale_enabled"), "1");
    EXPECT_EQ(db.getMeta("scale_divisor"), "100");
    ScaleConfig config = ScaleService::instance().getConfig();
    EXPECT_TRUE(config.enabled);
    EXPECT_EQ(config.prefix, "") << "a stored empty prefix stays empty";
    EXPECT_EQ(config.mode, "price");
    EXPECT_EQ(config.divisor, 100);

    // Written past the service: the next getConfig reads the database again, so the change shows
    // at once. The text true does not count as on; saveConfig writes 1.
    db.setMeta("scale_divisor", "abc");
    db.setMeta("scale_enabled", "true");
    config = ScaleService::instance().getConfig();
    EXPECT_EQ(config.divisor, 1000);
    EXPECT_FALSE(config.enabled);
}

}  // namespace
