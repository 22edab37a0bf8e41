/*
 * Builds and clears the setting for the promotion preview and product choice tests: a signed-in
 * administrator, a temporary company, and helpers that seed products and send key events. SetUp
 * and TearDown both reset the shared AuthService, so a session does not pass from one test to the
 * next. The product helpers go through the company's database, so pickerProduct finds only what
 * addProduct stored and removeProduct has not deleted.
 */
#include "promotion_preview_fixture.h"

#include "auth/auth_service.h"
#include "data/catalogue/product_repository.h"
#include "data/models/app_user.h"
#include "db/app_exec.h"
#include "support/test_users.h"
#include "support/ui_helpers.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

namespace {
const QString kAdminPin = QStringLiteral("482913");
}  // namespace

template <typename Base>
void PromotionPreviewFixtureOn<Base>::SetUp() {
    applyKitTheme(false);
    AuthService::instance().resetForTesting();
    addTestUser(QStringLiteral("Marta"), AppUser::kAdmin, kAdminPin);
    ASSERT_TRUE(AuthService::instance().loginConPin(kAdminPin));
}

// company_ is a member, so it outlives this method and is still there while the windows close.
template <typename Base>
void PromotionPreviewFixtureOn<Base>::TearDown() {
    forgetDialogWaits();
    closeAllWindows();
    AuthService::instance().resetForTesting();
}

// Codes run PR-1, PR-2 and so on, starting again at 1 with each test's new fixture object.
template <typename Base>
qint64 PromotionPreviewFixtureOn<Base>::addProduct(const Seed& seed) {
    return company_.db().insert(QStringLiteral("products"),
                                {{QStringLiteral("code"), QStringLiteral("PR-%1").arg(nextCode_++)},
                                 {QStringLiteral("name"), seed.name},
                                 {QStringLiteral("unit"), QStringLiteral("Unidad")},
                                 {QStringLiteral("type"), QStringLiteral("product")},
                                 {QStringLiteral("category"), seed.category},
                                 {QStringLiteral("cost"), seed.cost},
                                 {QStringLiteral("price"), seed.price}});
}

template <typename Base>
PickerProduct PromotionPreviewFixtureOn<Base>::pickerProduct(qint64 id) {
    const std::optional<Product> product = ProductRepository().byId(id);
    // ASSERT would return without a value, which a method with a result can't do, so a missing id
    // is recorded and an empty PickerProduct goes back.
    EXPECT_TRUE(product);
    return product ? PickerProduct::of(*product) : PickerProduct{};
}

template <typename Base>
void PromotionPreviewFixtureOn<Base>::removeProduct(qint64 id) {
    company_.db().execute(QStringLiteral("DELETE FROM products WHERE id = ?"), {id});
}

template <typename Base>
void PromotionPreviewFixtureOn<Base>::type(QWidget* field, const QString& text) {
    for (const QChar c : text) {
        // The character travels in the event's text, so a letter such as ñ needs no key code of
        // its own.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(field, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(field, &release);
    }
}

// The member bodies live in this .cpp, so a Base that a suite uses must be instantiated here or
// the suite won't link.
template class PromotionPreviewFixtureOn<::testing::Test>;
template class PromotionPreviewFixtureOn<OnBothExecutors>;
