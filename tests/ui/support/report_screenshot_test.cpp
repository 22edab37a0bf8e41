/*
 * Checks the PNG that capture() makes of a shown window: wide windows are scaled down to 1400
 * pixels, narrower ones keep their size, and a null window gives no picture.
 */
#include "ui/support/report_screenshot.h"


#include <QImage>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

TEST(ReportScreenshot, AtMost1400PixelsWideAndNeverEnlarged) {
    const struct {
        int width;
        int pictureWidth;
    } cases[] = {{2800, 1400}, {1000, 1000}};
    for (const auto& c : cases) {
        auto* window = new QWidget;
        window->setFixedSize(c.width, 300);
        window->show();
        const std::optional<QByteArray> png = ReportScreenshot::capture(window);
        ASSERT_TRUE(png) << c.width;
        QImage picture;
        ASSERT_TRUE(picture.loadFromData(*png, "PNG"));
        EXPECT_EQ(picture.width(), c.pictureWidth) << c.width;
        // Height follows the same ratio: 2800x300 becomes 1400x150, while 1000x300 stays 300 high.
        EXPECT_EQ(picture.height(), 300 * c.pictureWidth / c.width) << c.width;
        delete window;
    }
    EXPECT_FALSE(ReportScreenshot::capture(nullptr));
}

}  // namespace
