/*
 * Visits every module of the real program at 1024 px wide and checks that no visible page header
 * cuts its title or subtitle. The fixture swaps the probe pages for the real ones before the shell
 * is built, and cutOf() turns a label's state into a readable reason that the test compares with
 * an empty string.
 */
#include "shell_fixture.h"

#include "support/ui_helpers.h"
#include "ui/shared/layout/app_page_header.h"
#include "ui/shared/text/app_label.h"
#include "ui/shell/home_shell.h"
#include "ui/shell/module_pages.h"
#include "ui/shell/shell_module.h"

#include <QMainWindow>
#include <QTest>

namespace {

// Every module's own page, the administrator signed in.
class PageHeadersTest : public GateTest {
public:
    void SetUp() override {
        GateTest::SetUp();
        // Comes after the base SetUp, which installs the probe pages, and before showGate(), which
        // builds the shell.
        ModulePages::overrideForTesting(std::nullopt);
        signInAdmin();
        showGate();
    }
};

// Why `label` does not show its whole text, or empty when it does.
QString cutOf(const AppLabel* label) {
    // Broken into lines, a text is still whole.
    if (label->text().simplified() != label->fullText().simplified())
        return QStringLiteral("shortened to \"%1\"").arg(label->text());
    // A wrapped text can be complete and still lose lines: a label 20 px high whose lines need 40
    // px at its width is reported.
    const int needed = label->heightForWidth(label->width());
    if (label->height() < needed)
        return QStringLiteral("%1 px high for %2 px of lines").arg(label->height()).arg(needed);
    return {};
}

}  // namespace

TEST_F(PageHeadersTest, At1024WideEveryPagesTitleAndSubtitleShowWhole) {
    window->resize(1024, 768);
    settleLayouts();
    int headers = 0;
    const QList<ShellModule> modules = shell->modules();
    for (const ShellModule& module : modules) {
        clickModule(module.label);
        settle();
        settleLayouts();
        QWidget* page = shell->pageOf(module.label);
        ASSERT_TRUE(page) << module.label.toStdString();
        for (const AppPageHeader* header : page->findChildren<AppPageHeader*>()) {
            if (!header->isVisible())
                continue;
            // Counted so that the final check fails if no headers were found, when the loop would
            // have compared nothing.
            ++headers;
            for (const AppLabel* label : {header->titleLabel(), header->subtitleLabel()}) {
                // A label may be null, and cutOf() reads it without checking.
                if (label) {
                    EXPECT_EQ(cutOf(label).toStdString(), "")
                        << module.label.toStdString() << ": " << label->fullText().toStdString();
                }
            }
        }
    }
    EXPECT_GT(headers, 10) << "the pages were built and shown";
}
