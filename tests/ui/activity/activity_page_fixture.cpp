/*
 * Writes log entries straight into a temporary company's database and drives the activity page
 * over them with mouse clicks. Entries come first, then showPage builds the page and waits until
 * it has read them. The other page helpers use the pointer that showPage stores, so they need that
 * call before them.
 */
#include "activity_page_fixture.h"

#include "core/date_time_text.h"
#include "db/app_exec.h"
#include "support/ui_helpers.h"
#include "support/wait_until.h"
#include "ui/activity/activity_page.h"
#include "ui/shared/inputs/app_chip.h"
#include "ui/shared/text/app_label.h"

#include <QTest>

// The body runs before the members are destroyed, so the windows close while company and clock
// still exist.
ActivityPageHarness::~ActivityPageHarness() {
    closeAllWindows();
}

void ActivityPageHarness::addEntry(const QDateTime& when, const QString& kind, const QString& text,
                                   const QString& user, const QString& reference) {
    company.db().insert(QStringLiteral("activity_log"),
                        {{QStringLiteral("date"), DateTimeText::isoLocal(when)},
                         {QStringLiteral("kind"), kind},
                         {QStringLiteral("description"), text},
                         {QStringLiteral("reference"), reference},
                         {QStringLiteral("user_name"), user}});
}

void ActivityPageHarness::addEntries(int count, const QString& user) {
    auto batch = company.db().batch();
    // The rows of one call share the stamp 08:00, so their time alone cannot order them.
    const QString when = DateTimeText::isoLocal(QDateTime(today(), QTime(8, 0)));
    for (int i = 0; i < count; ++i)
        batch->insert(QStringLiteral("activity_log"),
                      {{QStringLiteral("date"), when},
                       {QStringLiteral("kind"), QStringLiteral("sale")},
                       {QStringLiteral("description"), QStringLiteral("Venta %1").arg(i)},
                       {QStringLiteral("user_name"), user}});
    batch->commit(true);
}

ActivityPage* ActivityPageHarness::showPage(int width, int height) {
    page = new ActivityPage;
    host = showHost(page, width, height);
    settle();
    return page;
}

void ActivityPageHarness::settle() const {
    EXPECT_TRUE(waitUntil([this] { return page->settled() && !page->loading(); }));
    settleLayouts();
}

void ActivityPageHarness::click(AppChip* chip) const {
    ASSERT_NE(chip, nullptr);
    // Presses 14 px from the left edge instead of the centre; a test that wants the chip's close
    // mark aims at closeMarkRect.
    QTest::mouseClick(chip, Qt::LeftButton, {}, QPoint(14, chip->height() / 2));
    settle();
}

QString ActivityPageHarness::countLine() const {
    return page->countLabel()->fullText();
}
