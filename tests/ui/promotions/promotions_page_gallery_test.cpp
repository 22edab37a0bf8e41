/*
 * Takes pictures of the promotions page at each gallery size, once with no promotions and once
 * with a varied list. The data is seeded a single time, while the page is built anew for each size
 * by showPage and removed again by shoot. The clock is fixed for the full list, because the state
 * shown on each row depends on the current time.
 */
#include "promotions_page_fixture.h"

#include "support/fixed_clock.h"
#include "support/layout_check.h"
#include "support/ui_helpers.h"
#include "ui/promotions/promotions_page.h"

class PromotionsPageGallery : public PromotionsPageTest {
protected:
    // At the test's fixed time, Tuesday 15 December 2026 at 10:00, the first four promotions are
    // running, the fifth is scheduled, the sixth has expired and the last is switched off. The
    // product ids are needed first, since three of the promotions refer to them.
    void seed() {
        const qint64 soda =
            addProduct(QStringLiteral("Coca-Cola 600 ml"), 25, QStringLiteral("Bebidas"));
        const qint64 chips =
            addProduct(QStringLiteral("Churros Diana"), 15, QStringLiteral("Golosinas"));
        addPromotion({.name = QStringLiteral("Martes de bebidas"),
                      .value = 15,
                      .scope = Promotion::kScopeCategory,
                      .target = QStringLiteral("Bebidas"),
                      .weekdays = QStringLiteral("2")});
        addPromotion({.name = QStringLiteral("Coca a precio de oferta"),
                      .kind = Promotion::kPrice,
                      .value = 21.5,
                      .scope = Promotion::kScopeProduct,
                      .productId = soda,
                      .endsOn = QStringLiteral("2026-12-31")});
        addPromotion({.name = QStringLiteral("Lleve 3 pague 2 en churros"),
                      .kind = Promotion::kNxM,
                      .value = 3,
                      .pay = 2,
                      .scope = Promotion::kScopeProduct,
                      .productId = chips});
        // The two products cost 25 + 15 = 40 apart, so the package at 35 saves 5.
        addPromotion(
            {.name = QStringLiteral("Refacción completa"), .kind = Promotion::kCombo, .value = 35},
            {{soda, 1}, {chips, 1}});
        addPromotion({.name = QStringLiteral("Mayoristas de fin de año"),
                      .value = 5,
                      .priceLevel = 2,
                      .startsOn = QStringLiteral("2026-12-26")});
        addPromotion({.name = QStringLiteral("Liquidación de verano"),
                      .value = 30,
                      .endsOn = QStringLiteral("2026-08-31")});
        // Switched off takes precedence, so this row shows as off and not as waiting for 17:00.
        addPromotion({.name = QStringLiteral("Hora feliz"),
                      .value = 20,
                      .startsAt = QStringLiteral("17:00"),
                      .endsAt = QStringLiteral("19:00"),
                      .active = false});
    }

    // Ends the shot that showPage began. Treat `page` as stale afterwards, until the next showPage
    // sets both pointers again.
    void shoot(const QString& name) {
        expectFitsAndSave(host, galleryDir() + QStringLiteral("/promotions-") + name);
        delete host;
        // Cleared so that no later step uses the deleted window.
        host = nullptr;
        closeAllWindows();
    }
};

// No clock is needed here, as there is no promotion whose state could change with the time.
TEST_F(PromotionsPageGallery, EmptyList) {
    forEachGalleryShot(gallerySizesWith480(), [&](const QString& suffix, QSize size) {
        showPage(size.width(), size.height());
        shoot(QStringLiteral("empty-") + suffix);
    });
}

TEST_F(PromotionsPageGallery, EveryKindAndState) {
    // Tuesday 15 December 2026 at 10:00: the Tuesday offer runs.
    const FixedClock clock(QDateTime(QDate(2026, 12, 15), QTime(10, 0)));
    // Seeded outside the loop; doing it per size would add the seven promotions again for every
    // picture.
    seed();
    forEachGalleryShot(gallerySizesWith480(), [&](const QString& suffix, QSize size) {
        showPage(size.width(), size.height());
        shoot(QStringLiteral("list-") + suffix);
    });
}
