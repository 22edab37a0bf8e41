/*
 * Prepares an empty variant catalogue and drives the variants page over it. Data helpers write to
 * and read from the company directly, while the card and chip helpers read what the page shows, so
 * tests can compare the two. showPage must run before the helpers that use the page. A dialog's
 * answer is registered before the click that opens it, and toastAfter wraps both steps to return
 * the message that follows.
 */
#include "variants_page_fixture.h"

#include "data/catalogue/variant_catalog_repository.h"
#include "db/app_exec.h"
#include "support/ui_helpers.h"
#include "ui/shared/buttons/app_primary_button.h"
#include "ui/shared/dialogs/app_dialog.h"
#include "ui/shared/feedback/app_toast.h"
#include "ui/shared/feedback/toast_host.h"
#include "ui/variants/variant_attribute_card.h"
#include "ui/variants/variant_value_chip.h"
#include "ui/variants/variants_page.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QTest>

VariantsPageHarness::VariantsPageHarness() {
    // Values are removed before the attributes they belong to.
    company.db().execute(QStringLiteral("DELETE FROM variant_values"));
    company.db().execute(QStringLiteral("DELETE FROM variant_attributes"));
}

VariantsPageHarness::~VariantsPageHarness() {
    // The destructor's body runs before the members are destroyed, so the windows close while the
    // company still exists.
    closeAllWindows();
}

// Values are added one at a time because a new value goes last; the list's order thus becomes the
// stored order.
qint64 VariantsPageHarness::addAttribute(const QString& name, const QStringList& values) {
    const VariantCatalogRepository catalogue;
    const qint64 id = catalogue.createAttribute(name);
    for (const QString& value : values)
        catalogue.addValue(id, value);
    return id;
}

void VariantsPageHarness::addVariant(const QString& name) {
    // The counter gives each product its own code: the first variant belongs to CAM-1, "Camisa 1",
    // and the next to CAM-2, "Camisa 2".
    ++products_;
    const qint64 product =
        company.db().insert(QStringLiteral("products"),
                            {{QStringLiteral("code"), QStringLiteral("CAM-%1").arg(products_)},
                             {QStringLiteral("name"), QStringLiteral("Camisa %1").arg(products_)}});
    company.db().insert(QStringLiteral("product_variants"),
                        {{QStringLiteral("product_id"), product}, {QStringLiteral("name"), name}});
}

QStringList VariantsPageHarness::variantNames() {
    QStringList names;
    for (const Row& row :
         company.db().rawQuery(QStringLiteral("SELECT name FROM product_variants ORDER BY id")))
        names << row.toText(QStringLiteral("name"));
    return names;
}

QStringList VariantsPageHarness::storedValues(const QString& attribute) {
    for (const VariantAttribute& stored : VariantCatalogRepository().all()) {
        // The name is compared exactly, including case. An unknown attribute and one without
        // values both give an empty list.
        if (stored.name != attribute)
            continue;
        QStringList values;
        for (const VariantValue& value : stored.values)
            values << value.value;
        return values;
    }
    return {};
}

VariantsPage* VariantsPageHarness::showPage(int width, int height) {
    page = new VariantsPage;
    host = showHost(page, width, height);
    settle();
    return page;
}

void VariantsPageHarness::settle() const {
    // Needs page to be set. A timeout is recorded as a failure, but the caller goes on.
    EXPECT_TRUE(waitUntil([this] { return page->settled() && !page->loading(); }));
    settleLayouts();
}

VariantAttributeCard* VariantsPageHarness::card(const QString& attribute) const {
    VariantAttributeCard* found = page->cardOf(attribute);
    // A missing card is a recorded failure and also a null result, so callers still check the
    // pointer before using it.
    EXPECT_NE(found, nullptr) << "no card for " << attribute.toStdString();
    return found;
}

QStringList VariantsPageHarness::chips(const QString& attribute) const {
    QStringList values;
    if (VariantAttributeCard* shown = card(attribute))
        for (const VariantValueChip* chip : shown->chips())
            values << chip->value();
    return values;
}

QStringList VariantsPageHarness::cardNames() const {
    QStringList names;
    // Follows the order of the page's attributes and leaves out those without a card.
    for (const VariantAttribute& attribute : page->attributes())
        if (page->cardOf(attribute.name))
            names << attribute.name;
    return names;
}

void VariantsPageHarness::clickAction(const QString& attribute, const QString& tooltip) {
    VariantAttributeCard* shown = card(attribute);
    ASSERT_NE(shown, nullptr);
    QAbstractButton* action = rowActionWithTip(shown, tooltip);
    // The assertion ends this helper, not the test, so a missing button shows up as a failure here
    // and as whatever the test expects next.
    ASSERT_NE(action, nullptr) << tooltip.toStdString();
    QTest::mouseClick(action, Qt::LeftButton);
}

void VariantsPageHarness::clickChip(const QString& attribute, const QString& value,
                                    bool onCloseMark) {
    VariantAttributeCard* shown = card(attribute);
    ASSERT_NE(shown, nullptr);
    for (VariantValueChip* chip : shown->chips()) {
        if (chip->value() != value)
            continue;
        // The two spots lead to different actions: the close mark deletes and the rest of the chip
        // renames. The second spot is 8 pixels from the left edge at half height, so (8, 15) on a
        // chip 30 high.
        const QPoint spot =
            onCloseMark ? chip->closeMark().center() : QPoint(8, chip->height() / 2);
        QTest::mouseClick(chip, Qt::LeftButton, Qt::NoModifier, spot);
        // Returns straight after the click, without touching the chips again, since the click may
        // have changed them.
        return;
    }
    ADD_FAILURE() << "no chip " << value.toStdString() << " in " << attribute.toStdString();
}

void saveListName(AppModalOverlay* overlay, const QString& text) {
    // The cast is unchecked: callers must pass an overlay that really is an AppDialog.
    auto* dialog = static_cast<AppDialog*>(overlay);
    auto* field = dialog->findChild<QLineEdit*>(QStringLiteral("listName"));
    ASSERT_NE(field, nullptr);
    // Emptying the field first matters when renaming, where it opens with the current name in it.
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Backspace);
    // Key events with their text: QTest types only ASCII.
    for (const QChar letter : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(letter));
        QApplication::sendEvent(field, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(letter));
        QApplication::sendEvent(field, &release);
    }
    QTest::mouseClick(dialog->actionButton(), Qt::LeftButton);
}

void VariantsPageHarness::answerWith(const QString& text) {
    // The text is captured by value because the callback runs after answerWith has returned.
    whenDialogOpens([text](AppModalOverlay* overlay) { saveListName(overlay, text); });
}

QString VariantsPageHarness::toastAfter(const std::function<void()>& action) {
    // QPointer turns null when its toast is deleted, so a new toast that happens to get the same
    // address is not mistaken for an old one.
    QList<QPointer<ToastHost>> before;
    for (ToastHost* toast : AppToast::live())
        before << toast;
    const auto fresh = [&]() -> ToastHost* {
        for (ToastHost* toast : AppToast::live())
            if (!before.contains(QPointer<ToastHost>(toast)))
                return toast;
        return nullptr;
    };
    action();
    const bool came = waitUntil([&] { return fresh() != nullptr; });
    // The reads that the action started are awaited too, so the caller can check cards and chips
    // right away.
    settle();
    // The toast is looked up again because it may have gone while the page settled; the result is
    // then an empty string.
    ToastHost* toast = fresh();
    return came && toast ? toast->message() : QString();
}
