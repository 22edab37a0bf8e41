#include "ui/shared/actions/form_save.h"

#include "core/user_error.h"
#include "kit_fixture.h"
#include "support/temp_company.h"
#include "support/wait_until.h"

#include <QSemaphore>

#include <gtest/gtest.h>

namespace {

// A form that saves one document: its line of jobs, how often it said it
// changed and what it was handed back.
class FormSaveTest : public KitTest {
protected:
    TempCompany company;
    QWidget* form = showHost(new QWidget, 800, 600);
    DatabaseTaskLine* line = new DatabaseTaskLine(form);
    int changes = 0;
    FormSave store{form, *line, [this] { ++changes; }};
};

TEST_F(FormSaveTest, TheFormIsSavingUntilTheDocumentIsStored) {
    QSemaphore answer;
    QString stored;
    store.run<QString>(
        [&answer](AppDb&) {
            answer.acquire();
            return QStringLiteral("AP-00001");
        },
        [&](QString reference) {
            EXPECT_FALSE(store.saving());
            stored = reference;
        });
    EXPECT_TRUE(store.saving());
    EXPECT_EQ(changes, 1);
    answer.release();
    ASSERT_TRUE(waitUntil([&] { return !stored.isEmpty(); }));
    EXPECT_EQ(stored, QStringLiteral("AP-00001"));
    EXPECT_FALSE(store.saving());
}

// A refused save must not leave the form stuck as saving: it can be saved again.
TEST_F(FormSaveTest, ARefusedSaveFreesTheFormAndTellsWhy) {
    store.run<QString>([](AppDb&) -> QString { throw UserError(QStringLiteral("Sin disco")); },
                       [](QString) { ADD_FAILURE() << "a refused save was stored"; });
    ASSERT_TRUE(waitUntil([&] { return !store.saving(); }));
    EXPECT_EQ(changes, 2);
    EXPECT_TRUE(newestToast().contains(QStringLiteral("Sin disco")));
}

}  // namespace
