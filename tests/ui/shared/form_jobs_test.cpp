#include "ui/shared/actions/form_jobs.h"

#include "core/user_error.h"
#include "kit_fixture.h"
#include "support/temp_company.h"
#include "support/wait_until.h"

#include <QSemaphore>

#include <gtest/gtest.h>

namespace {

// A form that saves one document, and how often it said it changed.
class FormJobsTest : public KitTest {
protected:
    TempCompany company;
    QWidget* form = showHost(new QWidget, 800, 600);
    int changes = 0;
    FormJobs jobs{form, [this] { ++changes; }};
};

TEST_F(FormJobsTest, TheFormIsSavingUntilTheDocumentIsStored) {
    QSemaphore answer;
    QString stored;
    jobs.save<QString>(
        [&answer](AppDb&) {
            answer.acquire();
            return QStringLiteral("AP-00001");
        },
        [&](QString reference) {
            EXPECT_FALSE(jobs.saving());
            stored = reference;
        });
    EXPECT_TRUE(jobs.saving());
    EXPECT_EQ(changes, 1);
    answer.release();
    ASSERT_TRUE(waitUntil([&] { return !stored.isEmpty(); }));
    EXPECT_EQ(stored, QStringLiteral("AP-00001"));
    EXPECT_FALSE(jobs.saving());
}

// A refused save must not leave the form stuck as saving: it can be saved again.
TEST_F(FormJobsTest, ARefusedSaveFreesTheFormAndTellsWhy) {
    jobs.save<QString>([](AppDb&) -> QString { throw UserError(QStringLiteral("Sin disco")); },
                       [](QString) { ADD_FAILURE() << "a refused save was stored"; });
    ASSERT_TRUE(waitUntil([&] { return !jobs.saving(); }));
    EXPECT_EQ(changes, 2);
    EXPECT_TRUE(newestToast().contains(QStringLiteral("Sin disco")));
}

}  // namespace
