/*
 * Seeds products straight into the company database and works the bulk price dialog with simulated
 * keys and clicks. inDialog is the centre: it registers what to do on opening, shows the dialog,
 * which blocks until closed, and returns the answer. The static helpers are meant to be called
 * from inside that callback.
 */
#include "bulk_price_fixture.h"

#include "db/app_exec.h"
#include "support/ui_helpers.h"
#include "support/wait_until.h"
#include "ui/products/bulk_price_preview.h"
#include "ui/shared/dialogs/app_modal_overlay.h"
#include "ui/shared/text/app_label.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

// The body runs before the members are destroyed, so the windows are closed while the company
// database still exists.
BulkPriceFixture::~BulkPriceFixture() {
    forgetDialogWaits();
    closeAllWindows();
}

qint64 BulkPriceFixture::add(const Seed& seed) {
    // Counts across all tests in the process, so codes run B1, B2, ... and do not repeat within a
    // company.
    static int next = 0;
    return company.db().insert(QStringLiteral("products"),
                               {{QStringLiteral("code"), QStringLiteral("B%1").arg(++next)},
                                {QStringLiteral("name"), seed.name},
                                {QStringLiteral("price"), seed.price},
                                {QStringLiteral("cost"), seed.cost},
                                {QStringLiteral("category"), seed.category},
                                {QStringLiteral("brand"), seed.brand},
                                {QStringLiteral("type"), seed.type}});
}

void BulkPriceFixture::addNumbered(int count, double price) {
    for (int i = 1; i <= count; ++i)
        add({.name = QStringLiteral("Producto %1").arg(i, 2, 10, QChar(u'0')), .price = price});
}

// Expects the name to exist; if several products share it, the first row found counts.
double BulkPriceFixture::priceOf(const QString& name) {
    return company.db()
        .rawQuery(QStringLiteral("SELECT price FROM products WHERE name = ?"), {name})
        .first()
        .toDouble(QStringLiteral("price"));
}

qint64 BulkPriceFixture::logEntries() {
    return company.db()
        .rawQuery(QStringLiteral("SELECT COUNT(*) AS n FROM activity_log"))
        .first()
        .toInt(QStringLiteral("n"));
}

std::optional<bool> BulkPriceFixture::inDialog(const std::function<void(BulkPriceDialog&)>& act,
                                               int width, int height) {
    // The host is kept between calls, so a test can open several dialogs over one window; only its
    // size is set anew.
    if (!host)
        host = showHost(nullptr, width, height);
    host->resize(width, height);
    // Has to be registered before the dialog is shown, since that call returns only after closing.
    // This is also why capturing act by reference works.
    whenDialogOpens([&act](AppModalOverlay* overlay) {
        act(*static_cast<BulkPriceDialog*>(overlay));
        // Without this, an act that leaves the dialog open would block the test.
        if (overlay->isVisible())
            overlay->reject();
    });
    const std::optional<bool> answer = showBulkPriceDialog(host);
    forgetDialogWaits();
    return answer;
}

void BulkPriceFixture::choose(QComboBox* box, const QString& text) {
    box->setFocus();
    QTest::keyClick(box, Qt::Key_Home);
    // Bounded by the number of entries, so a missing text ends in the ASSERT below and not in an
    // endless loop.
    for (int i = 0; i < box->count() && box->currentText() != text; ++i)
        QTest::keyClick(box, Qt::Key_Down);
    ASSERT_EQ(box->currentText(), text);
}

void BulkPriceFixture::retype(QLineEdit* field, const QString& text) {
    field->setFocus();
    field->selectAll();
    // Clears the selection on its own, so retyping an empty text leaves the field empty.
    QTest::keyClick(field, Qt::Key_Backspace);
    QTest::keyClicks(field, text);
}

void BulkPriceFixture::calculate(BulkPriceDialog& dialog) {
    QTest::mouseClick(dialog.previewButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&dialog] { return dialog.previewed() && !dialog.calculating(); }));
}

QStringList BulkPriceFixture::shownNewValues(const BulkPriceDialog& dialog) {
    QStringList values;
    if (!dialog.previewTable())
        return values;
    for (const AppLabel* label :
         dialog.previewTable()->findChildren<AppLabel*>(QStringLiteral("newValue")))
        values << label->fullText();
    return values;
}
