/*
 * Drives the update notice through its buttons and checks three results: what its labels say,
 * which addresses reach the opener, and which version is stored as dismissed. Each test hands
 * UpdateNotice::show() a check filled in by newer(), after registering a callback that presses a
 * button in the notice. The fixture swaps the opener for one that records addresses, so pressing
 * "Descargar" starts no browser.
 */
#include "ui/support/update_notice.h"

#include "core/global_store.h"
#include "support/temp_data_dir.h"
#include "support/ui_helpers.h"
#include "support/update_service.h"
#include "ui/shared/buttons/app_primary_button.h"
#include "ui/shared/dialogs/app_modal_overlay.h"
#include "ui/shared/text/app_label.h"

#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class UpdateNoticeTest : public ::testing::Test {
protected:
    void SetUp() override {
        UpdateService::instance().load();
        host = showHost(new QWidget, 1000, 700);
        UpdateNotice::setOpener([this](const QUrl& url) {
            opened.append(url);
            return true;
        });
    }
    void TearDown() override {
        // The opener from SetUp captures this fixture, which is about to go away, so it is
        // replaced by one that captures nothing.
        UpdateNotice::setOpener([](const QUrl&) { return false; });
        closeAllWindows();
    }

    static UpdateCheck newer(const QString& url, const QString& notes = "Cobro con QR") {
        UpdateCheck check;
        check.ok = true;
        check.newer = true;
        check.version = "1.3.0";
        check.notes = notes;
        check.url = url;
        return check;
    }
    // Joins the visible labels only, so a text the notice holds but hides does not count as shown.
    static QString texts(QWidget* dialog) {
        QString all;
        for (QLabel* label : dialog->findChildren<QLabel*>())
            if (label->isVisible())
                all += label->text() + "\n";
        return all;
    }

    TempDataDir data;
    QWidget* host = nullptr;
    QList<QUrl> opened;
};

TEST_F(UpdateNoticeTest, DownloadOpensTheAddressAndTheVersionIsDismissed) {
    QString shown;
    whenDialogOpens([&shown](AppModalOverlay* notice) {
        shown = texts(notice);
        QTest::mouseClick(buttonWithText(notice, "Descargar"), Qt::LeftButton);
    });
    // The spaces around the address are part of the test: the opener must receive it trimmed.
    UpdateNotice::show(host, newer("  https://olvantec.com/tavrin/1.3.0  "));
    EXPECT_TRUE(shown.contains("Salió Tavrin 1.3.0"));
    EXPECT_TRUE(shown.contains("Tenés la 1.2.29. Esto es lo que trae la nueva:"));
    EXPECT_TRUE(shown.contains("Cobro con QR"));
    EXPECT_TRUE(shown.contains("Actualizar no borra nada"));
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened.front(), QUrl("https://olvantec.com/tavrin/1.3.0"));
    EXPECT_EQ(GlobalStore::get("up_dismissed"), "1.3.0");
}

TEST_F(UpdateNoticeTest, OnlyWebAddressesAreOpened) {
    const struct {
        const char* url;
        bool opens;
    } cases[] = {
        {"https://olvantec.com/d", true},
        {"HTTP://olvantec.com/d", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"ftp://olvantec.com/d", false},
        {"C:\\Windows\\system32\\calc.exe", false},
        {"https://", false},
        {"olvantec.com/d", false},
    };
    for (const auto& c : cases) {
        // The list is shared by all cases, so an address opened by an earlier one would be counted
        // again.
        opened.clear();
        whenDialogOpens([](AppModalOverlay* notice) {
            QTest::mouseClick(buttonWithText(notice, "Descargar"), Qt::LeftButton);
        });
        UpdateNotice::show(host, newer(c.url));
        EXPECT_EQ(opened.size(), c.opens ? 1 : 0) << c.url;
    }
}

TEST_F(UpdateNoticeTest, WithoutAnAddressOnlyNotNowAndTheGeneralNotes) {
    QString shown;
    bool download = true;
    whenDialogOpens([&shown, &download](AppModalOverlay* notice) {
        shown = texts(notice);
        download = buttonWithText(notice, "Descargar") != nullptr;
        QTest::mouseClick(buttonWithText(notice, "Ahora no"), Qt::LeftButton);
    });
    // Address and notes of nothing but spaces count as missing: the download button goes and a
    // general sentence replaces the notes.
    UpdateNotice::show(host, newer("   ", "  "));
    EXPECT_FALSE(download);
    EXPECT_TRUE(shown.contains("Correcciones y mejoras generales."));
    EXPECT_EQ(GlobalStore::get("up_dismissed"), "1.3.0");
    // Version 1.3.0 has just been dismissed, so no notice is due although the check still says
    // newer.
    EXPECT_FALSE(UpdateService::instance().noticeFor(newer("")).has_value());
}

}  // namespace
