/*
 * Takes pictures of the quotes page at three window sizes and checks that what is drawn fits:
 * without data, with a quote half written beside the saved ones, and with the actions dialog of a
 * saved quote open. The data is seeded once per test, while the page is built anew for each size.
 * Two tests save the host window through shoot(); the third saves the dialog instead.
 */
#include "quotes_page_fixture.h"

#include "data/sales/quote_repository.h"
#include "support/layout_check.h"
#include "support/ui_helpers.h"
#include "ui/quotes/quote_editor.h"
#include "ui/quotes/quote_recent_card.h"
#include "ui/quotes/quotes_page.h"
#include "ui/shared/dialogs/app_modal_overlay.h"
#include "ui/shared/dialogs/multi_item_picker.h"

#include <QTest>

class QuotesGallery : public QuotesPageTest {
protected:
    static QList<GallerySize> sizes() {
        // 1024 stands for the till's 1366 less its sidebar, and narrower.
        return {{QStringLiteral("wide"), QSize(1366, 768)},
                {QStringLiteral("laptop"), QSize(1024, 768)},
                {QStringLiteral("420"), QSize(420, 844)}};
    }

    // Leaves three quotes of different kinds for the recent card: one valid to 1 March, one
    // already sold and one valid to 20 March.
    void seed() {
        addProduct(QStringLiteral("7501001"), QStringLiteral("Taladro percutor 1/2\" 750 W"), 1850,
                   10);
        addProduct(QStringLiteral("7501002"), QStringLiteral("Juego de brocas para concreto"),
                   325.5, 20, true);
        const qint64 ana = addCustomer(QStringLiteral("Constructora Valle Alto S. de R.L."),
                                       QStringLiteral("98765432"));
        addQuote(QStringLiteral("7501001"), 2, 1800, ana,
                 QStringLiteral("Constructora Valle Alto S. de R.L."),
                 QStringLiteral("2026-03-01"));
        const Quote sold = addQuote(QStringLiteral("7501002"), 3, 325.5);
        QuoteRepository().convertToSale(sold, std::nullopt, QString());
        addQuote(QStringLiteral("7501001"), 1, 1850, ana,
                 QStringLiteral("Constructora Valle Alto S. de R.L."),
                 QStringLiteral("2026-03-20"));
    }

    void fill() {
        pickLines({{QStringLiteral("7501001"), QStringLiteral("2.5"), QStringLiteral("1800")},
                   {QStringLiteral("7501002"), QStringLiteral("10"), QStringLiteral("325.50")}});
    }

    void shoot(const QString& name) {
        expectFitsAndSave(host, galleryDir() + QStringLiteral("/quotes-") + name);
        // The host goes before the next size, so lines typed for one picture cannot show up in the
        // next.
        delete host;
        host = nullptr;
        closeAllWindows();
    }
};

TEST_F(QuotesGallery, Empty) {
    forEachGalleryShot(sizes(), [&](const QString& suffix, QSize size) {
        showPage(size.width(), size.height());
        shoot(QStringLiteral("empty-") + suffix);
    });
}

TEST_F(QuotesGallery, AQuoteBeingWrittenBesideTheSavedOnes) {
    seed();
    // Quoting another price than the list's takes the right to change prices.
    signInAdmin();
    forEachGalleryShot(sizes(), [&](const QString& suffix, QSize size) {
        showPage(size.width(), size.height());
        fill();
        shoot(QStringLiteral("filled-") + suffix);
    });
}

TEST_F(QuotesGallery, TheActionsOfAQuote) {
    seed();
    forEachGalleryShot(sizes(), [&](const QString& suffix, QSize size) {
        showPage(size.width(), size.height());
        const QString reference = page->recentCard()->references().first();
        QWidget* tile = page->recentCard()->tileOf(reference);
        // Set before the click, since the dialog has already come and gone when the click returns.
        whenDialogOpens([&](AppModalOverlay* overlay) {
            QTest::qWait(300);
            settleLayouts();
            expectFitsAndSave(overlay, galleryDir() + QStringLiteral("/quotes-actions-") + suffix);
            // Leaves without choosing an action, so the seeded quote is unchanged for the next
            // size.
            overlay->reject();
        });
        QTest::mouseClick(tile, Qt::LeftButton, {}, tile->rect().center());
        delete host;
        host = nullptr;
        closeAllWindows();
    });
}
