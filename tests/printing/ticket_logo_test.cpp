/*
 * Follows the ticket logo from a stored base64 PNG to the ESC/POS bytes and the preview image.
 * storeLogo writes the database values, TicketLogo::load reads them into static members, and
 * escPosFor and previewFor then answer for a paper width in dots. The LogoRaster steps (size,
 * crop, dither, pack) are also checked alone. setImage and prepare work through futures, and when
 * two overlap the one started last must decide the result.
 */
#include "printing/ticket_logo.h"
#include "data/company/local_db.h"
#include "printing/logo_raster.h"
#include "support/png_bytes.h"
#include "support/temp_company.h"

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QPromise>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {


QByteArray png(QSize size, QColor colour = Qt::black) {
    QImage image(size, QImage::Format_ARGB32);
    image.fill(colour);
    return pngBytesOf(image);
}

void storeLogo(const QByteArray& image, const QString& on = "1", const QString& width = "70") {
    LocalDb::instance().setMeta("ticket_logo_on", on);
    LocalDb::instance().setMeta("ticket_logo_width", width);
    LocalDb::instance().setMeta("ticket_logo_png", QString::fromLatin1(image.toBase64()));
}

// qWaitFor keeps the event loop running, so work posted back to this thread can still finish the
// future. A timeout leaves only this helper; the calling test goes on.
void waitFor(const QFuture<void>& future) {
    ASSERT_TRUE(QTest::qWaitFor([&] { return future.isFinished(); }, 30000));
}

class TicketLogoTest : public ::testing::Test {
protected:
    // The shrinker goes first because it may hold references to locals of a finished test body.
    // The last prepare rebuilds from the cleared bytes, so that the next test does not start with
    // this raster.
    void TearDown() override {
        TicketLogo::setShrinker(nullptr);
        TicketLogo::enabled = false;
        TicketLogo::widthPercent = TicketLogo::kDefaultWidthPercent;
        TicketLogo::bytes.clear();
        waitFor(TicketLogo::prepare());
    }

    TempCompany company;
};

}  // namespace

TEST_F(TicketLogoTest, ASolidBlackLogoOn58mmPaper) {
    // 70 % of 384 is 268.8, cut to 264, a multiple of 8, and 264 * 1000 / 1100 gives 240 rows of
    // 33 bytes.
    storeLogo(png({1100, 1000}));
    TicketLogo::load();
    QByteArray expected = QByteArray::fromHex("1b6101");
    // The image is sent in bands of up to 64 rows, each with its own GS v 0 header that holds the
    // width in bytes and the rows, low byte first. In all 3 + 4 * 8 + 33 * 240 + 4 = 7959 bytes.
    for (const int rows : {64, 64, 64, 48}) {
        expected += QByteArray::fromHex("1d763000") + char(33) + char(0) + char(rows) + char(0);
        expected += QByteArray(33 * rows, '\xFF');
    }
    expected += QByteArray::fromHex("0a1b6100");
    const QByteArray raster = TicketLogo::escPosFor(384);
    EXPECT_EQ(raster.size(), 7959);
    EXPECT_TRUE(raster == expected);
    EXPECT_EQ(TicketLogo::previewFor(384).size(), QSize(264, 240));
    // 403.2 is cut to 400 dots. Held to 240 rows that leaves 400 * 240 / 364 = 263.7, cut to 256,
    // and so 233 rows.
    EXPECT_EQ(TicketLogo::previewFor(576).size(), QSize(256, 233))
        << "400 dots at 70 % would be 364 high";
}

TEST_F(TicketLogoTest, SizesFollowThePaperTheShareAndTheHeightLimit) {
    struct Case {
        const char* label;
        int dots;
        int percent;
        QSize box;
        QSize size;
    };
    // The width is a multiple of 8 and at least 8, even if the height then passes 240, as in the 8
    // x 1600 case. The height is at least 1, where 112 / 5000 would round to 0.
    const Case cases[] = {
        {"square is held to 240", 384, 70, {500, 500}, {240, 240}},
        {"wide logo on 80 mm", 576, 70, {1200, 300}, {400, 100}},
        {"full width", 384, 100, {1200, 300}, {384, 96}},
        {"tall and narrow stops at 8 dots", 384, 70, {10, 2000}, {8, 1600}},
        {"a sliver of a line", 384, 30, {5000, 1}, {112, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(LogoRaster::targetSize(c.dots, c.percent, c.box), c.size);
    }
    storeLogo(png({500, 500}));
    TicketLogo::load();
    EXPECT_EQ(TicketLogo::previewFor(384).size(), QSize(240, 240));
    EXPECT_TRUE(
        TicketLogo::escPosFor(384).startsWith(QByteArray::fromHex("1b61011d7630001e004000")));
}

TEST_F(TicketLogoTest, StoredWidthsSwitchAndBadImages) {
    struct Case {
        const char* label;
        QString stored;
        int percent;
    };
    const Case cases[] = {{"below", "25", 30},
                          {"above", "150", 100},
                          {"not a number", "x", 70},
                          {"nothing", "", 70},
                          {"in range", " 55 ", 55}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        storeLogo(png({40, 20}), "1", c.stored);
        TicketLogo::load();
        EXPECT_EQ(TicketLogo::widthPercent, c.percent);
    }

    storeLogo(png({40, 20}), "0");
    TicketLogo::load();
    EXPECT_FALSE(TicketLogo::enabled);
    EXPECT_TRUE(TicketLogo::escPosFor(384).isEmpty());
    EXPECT_TRUE(TicketLogo::escPosFor(576).isEmpty());
    EXPECT_FALSE(TicketLogo::previewFor(384).isNull()) << "the designer still shows it";

    LocalDb::instance().setMeta("ticket_logo_png", "no es base64!");
    EXPECT_NO_THROW(TicketLogo::load());
    EXPECT_FALSE(TicketLogo::hasLogo());
    EXPECT_TRUE(TicketLogo::previewFor(384).isNull());

    // hasLogo asks for stored bytes, not for a readable image. storeLogo also turns the switch
    // back on, so the empty raster comes from the image.
    storeLogo("not an image");
    TicketLogo::load();
    EXPECT_TRUE(TicketLogo::hasLogo());
    EXPECT_TRUE(TicketLogo::escPosFor(384).isEmpty()) << "an unreadable image has no raster";
}

TEST_F(TicketLogoTest, ContentIsCroppedAndGreyIsThresholdedAt128) {
    QImage image(100, 50, QImage::Format_RGBA8888);
    image.fill(Qt::white);
    for (int y = 5; y < 10; ++y)
        for (int x = 10; x < 20; ++x)
            image.setPixelColor(x, y, Qt::black);
    // The black 10 x 5 patch at (10, 5) gets a margin of 2 on each side.
    EXPECT_EQ(LogoRaster::contentBox(image), QRect(8, 3, 14, 9));
    image.fill(Qt::transparent);
    EXPECT_EQ(LogoRaster::contentBox(image), QRect(0, 0, 100, 50)) << "nothing is content";

    EXPECT_EQ(LogoRaster::dither({128.0f}, 1, 1), std::vector<std::uint8_t>{0});
    EXPECT_EQ(LogoRaster::dither({127.99f}, 1, 1), std::vector<std::uint8_t>{1});
    // The error of a mid grey spreads: a 50 % field prints every other dot.
    EXPECT_EQ(LogoRaster::dither({127.5f, 127.5f, 127.5f, 127.5f}, 4, 1),
              (std::vector<std::uint8_t>{1, 0, 1, 0}));
    // Eight dots make one byte with the leftmost dot in the top bit: 10000001 is 0x81.
    EXPECT_EQ(LogoRaster::pack({1, 0, 0, 0, 0, 0, 0, 1}, 8, 1),
              QByteArray::fromHex("1b61011d76300001000100810a1b6100"));
}

TEST_F(TicketLogoTest, TheLatestImageWinsWhenShrinksEndInReverseOrder) {
    std::vector<std::shared_ptr<QPromise<ImagenLista>>> shrinks;
    TicketLogo::setShrinker([&](const QByteArray&) {
        shrinks.push_back(std::make_shared<QPromise<ImagenLista>>());
        shrinks.back()->start();
        return shrinks.back()->future();
    });
    const QByteArray older = png({100, 100});
    const QByteArray newer = png({200, 100});
    const QFuture<void> first = TicketLogo::setImage(older);
    const QFuture<void> second = TicketLogo::setImage(newer);
    ASSERT_EQ(shrinks.size(), 2u);
    shrinks[1]->addResult(ImagenLista{newer, ".png"});
    shrinks[1]->finish();
    waitFor(second);
    // The older result arrives last and must change neither the bytes, the database nor the
    // raster; its square would give a preview of 240 x 240.
    shrinks[0]->addResult(ImagenLista{older, ".png"});
    shrinks[0]->finish();
    waitFor(first);

    EXPECT_TRUE(TicketLogo::bytes == newer);
    EXPECT_EQ(LocalDb::instance().getMeta("ticket_logo_png"),
              QString::fromLatin1(newer.toBase64()));
    EXPECT_EQ(TicketLogo::previewFor(384).size(), QSize(264, 132));
}

TEST_F(TicketLogoTest, RemovingTheImageKeepsSwitchAndWidth) {
    TicketLogo::setShrinker([](const QByteArray& picked) {
        return QtFuture::makeReadyFuture(ImagenLista{picked, ".png"});
    });
    TicketLogo::enabled = true;
    TicketLogo::widthPercent = 50;
    waitFor(TicketLogo::setImage(png({64, 32})));
    EXPECT_FALSE(TicketLogo::escPosFor(384).isEmpty());

    // Removal stores an empty value and leaves the switch and width in memory alone; saveSettings
    // then writes those two.
    waitFor(TicketLogo::setImage({}));
    EXPECT_EQ(LocalDb::instance().getMeta("ticket_logo_png"), "");
    EXPECT_TRUE(TicketLogo::escPosFor(384).isEmpty());
    EXPECT_TRUE(TicketLogo::previewFor(576).isNull());
    EXPECT_TRUE(TicketLogo::enabled);
    EXPECT_EQ(TicketLogo::widthPercent, 50);

    TicketLogo::saveSettings();
    EXPECT_EQ(LocalDb::instance().getMeta("ticket_logo_on"), "1");
    EXPECT_EQ(LocalDb::instance().getMeta("ticket_logo_width"), "50");
}

TEST_F(TicketLogoTest, AGradientLogoDithersIntoDotsForTheGallery) {
    QImage image(600, 300, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    QLinearGradient gradient(0, 0, 600, 0);
    gradient.setColorAt(0, Qt::black);
    gradient.setColorAt(1, QColor(230, 230, 230));
    painter.setBrush(gradient);
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(QRect(20, 20, 560, 260));
    painter.end();
    storeLogo(pngBytesOf(image));
    TicketLogo::load();

    const QImage preview = TicketLogo::previewFor(576);
    // The 560 x 260 ellipse with its margin is 564 x 264, and 400 * 264 / 564 gives 187.
    ASSERT_EQ(preview.size(), QSize(400, 187)) << "cropped to the ellipse, then scaled";
    const QString dir = QCoreApplication::applicationDirPath() + "/gallery";
    QDir().mkpath(dir);
    EXPECT_TRUE(preview.save(dir + "/ticket_logo_576.png"));
    // Dark on the left, light on the right: the share of black dots falls.
    const auto blackShare = [&](int x0) {
        // Both 40 x 56 windows lie wholly inside the ellipse, so the empty corners do not affect
        // the count.
        int black = 0;
        for (int y = 60; y < 116; ++y)
            for (int x = x0; x < x0 + 40; ++x)
                black += preview.pixelColor(x, y) == Qt::black;
        return black;
    };
    EXPECT_GT(blackShare(40), blackShare(320));
}

TEST_F(TicketLogoTest, ARebuildStartedLaterWins) {
    TicketLogo::bytes = png({1000, 100});
    TicketLogo::widthPercent = 100;
    const QFuture<void> wide = TicketLogo::prepare();
    TicketLogo::widthPercent = 30;
    const QFuture<void> narrow = TicketLogo::prepare();
    waitFor(narrow);
    waitFor(wide);
    // 30 % of 384 is 115.2, cut to 112; the superseded build at 100 % would give 384. Its future
    // still has to finish.
    EXPECT_EQ(TicketLogo::previewFor(384).width(), 112);
}
