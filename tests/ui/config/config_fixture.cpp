/*
 * Drives a settings page the way a user would and reads back what reached the company's database.
 * showPage() builds the page and sets page_ and host_, so it comes before the calls that look up
 * fields or click Save. The page's tray callbacks and the file chooser's answer read fixture
 * members at the moment they run, so a test can change fileAnswer_ between two clicks.
 */
#include "config_fixture.h"

#include "data/company/local_db.h"
#include "db/app_exec.h"
#include "support/ui_helpers.h"
#include "ui/config/configuracion_page.h"
#include "ui/shared/buttons/app_primary_button.h"
#include "ui/shared/inputs/app_input.h"
#include "ui/shared/inputs/file_chooser.h"

#include <QLabel>
#include <QLineEdit>
#include <QTest>

ConfigFixture::ConfigFixture() {
    applyKitTheme(false);
    FileChooser::answerForTesting([this](const QString&) { return fileAnswer_; });
}

// Windows close while the members their callbacks capture still exist; the empty answer then drops
// the chooser's lambda, which holds this fixture.
ConfigFixture::~ConfigFixture() {
    closeAllWindows();
    FileChooser::answerForTesting({});
}

ConfiguracionPage* ConfigFixture::showPage(int width, int height) {
    page_ = new ConfiguracionPage({[this] { return closeToTray_; },
                                   [this](bool on) {
                                       trayCalls_ << on;
                                       closeToTray_ = on;
                                   }});
    host_ = showHost(page_, width, height);
    settleLayouts();
    return page_;
}

QLineEdit* ConfigFixture::fieldNamed(const QString& label, int index) const {
    for (AppInput* input : page_->findChildren<AppInput*>()) {
        // `index` drops only on a visible match, because it is the last condition: index 1 passes
        // over the first match and returns the second.
        if (input->isVisible() && input->label() && input->label()->text() == label && index-- == 0)
            return input->field();
    }
    return nullptr;
}

void ConfigFixture::type(const QString& label, const QString& text, int index) const {
    QLineEdit* edit = fieldNamed(label, index);
    EXPECT_NE(edit, nullptr) << label.toStdString();
    if (!edit)
        return;
    edit->setFocus();
    edit->selectAll();
    // Deleting is a separate step so that an empty `text` still clears the field.
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
}

void ConfigFixture::clickSave() const {
    QTest::mouseClick(page_->saveButton(), Qt::LeftButton);
}

QString ConfigFixture::meta(const QString& key) const {
    return LocalDb::instance().getMeta(key);
}

qint64 ConfigFixture::count(const QString& sql) const {
    return value(sql).toLongLong();
}

QVariant ConfigFixture::value(const QString& sql) const {
    const Rows rows = LocalDb::instance().database().rawQuery(sql);
    // No rows give an invalid QVariant, which count() turns into 0.
    return rows.isEmpty() ? QVariant() : rows.first().values().value(0);
}

void ConfigFixture::refuseMetaKey(const QString& key) const {
    LocalDb::instance().database().execute(
        QStringLiteral("CREATE TRIGGER refuse_%1 BEFORE INSERT ON app_meta WHEN NEW.key = '%1' "
                       "BEGIN SELECT RAISE(ABORT, 'disco lleno'); END")
            .arg(key));
}
