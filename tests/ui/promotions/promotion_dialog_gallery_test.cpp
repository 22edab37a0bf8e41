/*
 * Takes pictures of the promotion editor for each kind and checks that its contents fit. SetUp()
 * stores the products and the category; each test then gives shoot() a name and either a promotion
 * to open or a function that fills a new one. For each combination that forEachGalleryShot() runs,
 * shoot() opens a fresh editor, saves it at the top and at the end of its scroll range, and adds a
 * picture of the comparison box when a combo shows one.
 */
#include "promotion_editor_fixture.h"

#include "support/layout_check.h"
#include "support/ui_helpers.h"
#include "ui/promotions/promotion_combo_section.h"
#include "ui/promotions/promotion_dialog.h"
#include "ui/shared/inputs/app_chip.h"

#include <QScrollArea>
#include <QScrollBar>
#include <QTime>

#include <gtest/gtest.h>

// The editor of each kind, in both themes, on the till's screen and 480 wide.
class PromotionDialogGallery : public PromotionEditorFixture, public ::testing::Test {
protected:
    void SetUp() override {
        // The category comes first, and the soda belongs to it, so that the offer on "Bebidas" has
        // a listed category to show.
        addCategory(QStringLiteral("Bebidas"));
        soda = addProduct(QStringLiteral("Coca-Cola 600 ml"), 25, 15, QStringLiteral("Bebidas"));
        churros = addProduct(QStringLiteral("Churros Diana picantes 45 g"), 20, 12);
        dulce = addProduct(QStringLiteral("Chocolate Snickers"), 90, 60);
    }

    // Shoots the editor of `existing` at the top and scrolled to its end.
    void shoot(const QString& name, const std::optional<Promotion>& existing,
               const std::function<void(PromotionDialog&)>& fill = {}) {
        // The name becomes part of the file name; the size is that of the window the editor opens
        // in.
        const QList<GallerySize> sizes{{QStringLiteral("wide"), {1366, 768}},
                                       {QStringLiteral("480"), {480, 800}}};
        forEachGalleryShot(
            sizes, [&](const QString& suffix, QSize size) {
                inEditor(
                    [&](PromotionDialog& editor) {
                        // An existing promotion brings its own values, so filling is optional and
                        // happens before anything is measured.
                        if (fill)
                            fill(editor);
                        // Filling can show or hide whole parts; the layout has to settle before
                        // fit and scroll range mean anything.
                        settleLayouts();
                        expectFitsAndSave(&editor, galleryDir() + QStringLiteral("/promotion-") +
                                                       name + QLatin1Char('-') + suffix);
                        // The body's own scroller, around its viewport.
                        auto* scroller = qobject_cast<QScrollArea*>(
                            editor.body()->parentWidget()->parentWidget());
                        // The two steps up from the body depend on how QScrollArea nests its
                        // widget: body, viewport, scroller. Another wrapper in between would make
                        // the cast null.
                        ASSERT_NE(scroller, nullptr);
                        // A combo's comparison box sits in the middle.
                        if (editor.comboSection() && editor.comboSection()->summary().box) {
                            scroller->ensureWidgetVisible(editor.comboSection()->summary().box, 0,
                                                          16);
                            expectFitsAndSave(&editor, galleryDir() +
                                                           QStringLiteral("/promotion-") + name +
                                                           QStringLiteral("-box-") + suffix);
                        }
                        // The maximum is read now, from the settled layout, because it differs
                        // with the kind and the window size.
                        scroller->verticalScrollBar()->setValue(
                            scroller->verticalScrollBar()->maximum());
                        expectFitsAndSave(&editor, galleryDir() + QStringLiteral("/promotion-") +
                                                       name + QStringLiteral("-end-") + suffix);
                        // Closes the editor without saving, so inEditor() can return and the next
                        // shot starts from the same stored data.
                        editor.reject();
                    },
                    existing, size.width(), size.height());
                // The window of this shot goes before the next is built, so that no widget carries
                // over into another theme or size.
                delete host;
                closeAllWindows();
            });
    }

    // Ids given by the database in SetUp(); the tests use them to refer to the stored products.
    qint64 soda = 0;
    qint64 churros = 0;
    qint64 dulce = 0;
};

TEST_F(PromotionDialogGallery, APercentAtNight) {
    shoot(QStringLiteral("percent"), std::nullopt, [](PromotionDialog& editor) {
        retype(editor.nameField(), QStringLiteral("Noches de viernes"));
        retype(editor.valueField(), QStringLiteral("20"));
        tap(editor.dayChips().at(4));
        // An end before the start also brings the midnight note into the picture, and position 4
        // is Friday.
        pickHour(editor, true, QTime(22, 0));
        pickHour(editor, false, QTime(2, 0));
    });
}

TEST_F(PromotionDialogGallery, AnOfferPriceOnACategory) {
    shoot(QStringLiteral("price"), Promotion({.id = 5,
                                              .name = QStringLiteral("Bebidas a 20"),
                                              .kind = Promotion::kPrice,
                                              .value = 20,
                                              .scope = Promotion::kScopeCategory,
                                              .target = QStringLiteral("Bebidas"),
                                              .priceLevel = 2,
                                              .startsOn = QStringLiteral("2026-12-01"),
                                              .endsOn = QStringLiteral("2026-12-31")}));
}

TEST_F(PromotionDialogGallery, ThreeForTwo) {
    // Take 3 and pay 2: value holds the count to take, pay the count to charge.
    shoot(QStringLiteral("nxm"), Promotion({.id = 6,
                                            .name = QStringLiteral("3x2 en churros"),
                                            .kind = Promotion::kNxM,
                                            .value = 3,
                                            .pay = 2,
                                            .scope = Promotion::kScopeProduct,
                                            .productId = churros}));
}

TEST_F(PromotionDialogGallery, AComboOfThree) {
    // A combo's contents are stored beside the promotion, not in it, so it has to be saved before
    // the editor can show them. Loose they cost 2 x 25 + 20 + 90 = 160 against 110, so the
    // comparison box appears and gets its picture.
    const Promotion combo = store(
        {.name = QStringLiteral("Merienda completa"), .kind = Promotion::kCombo, .value = 110},
        {{soda, 2}, {churros, 1}, {dulce, 1}});
    shoot(QStringLiteral("combo"), combo);
}
