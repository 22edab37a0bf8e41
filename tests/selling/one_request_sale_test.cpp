/*
 * Sells a set and a loose mug to one customer, then checks stock, points, the toast and the number
 * of requests. Each test runs once per executor; on the lan one, a relay between the register and
 * the server counts what passes, and on the other there is nothing to count. The fixture prepares
 * loyalty, products, the set and the customer before it opens the session for selling. Tests
 * compare the company's stored data with the catalogue the session holds in memory, which must
 * agree after a sale without a reload by the test.
 */
#include "support/lan_company.h"
#include "support/on_both_executors.h"
#include "support/reply_cutter.h"
#include "support/selling_fixture.h"

#include "data/catalogue/product_repository.h"
#include "data/people/customer_repository.h"
#include "data/people/loyalty_service.h"
#include "data/settings/pos_settings.h"
#include "db/sqlite_db.h"
#include "net/lan_server.h"
#include "selling/lan_sale_operation.h"

#include <gtest/gtest.h>

#include <optional>

// What a sale costs a register in requests to its principal PC, and what the
// counter shows once it is saved: the same on the company's file.
namespace {

// The text the relay looks for in what it forwards; the difference between two counts is the
// number of requests made in between.
const std::string kRequest = "POST /db";

// Holds the company, the relay and the records both tests sell from. relay_ is empty except on the
// lan executor, so code that uses it must check it first.
class OneRequestSale : public OnBothExecutors {
protected:
    OneRequestSale() {
        PosSettings::autoNewOrder = false;
        LoyaltyConfig loyalty;
        loyalty.enabled = true;
        // One point per lempira: a sale of 70 + 50 = 120 earns 120 points.
        loyalty.earnPer = 1;
        LoyaltyService::instance().save(loyalty);
        mug_ = f_.addProduct(QStringLiteral("TAZA"), 50, 10, QStringLiteral("Taza"));
        plate_ = f_.addProduct(QStringLiteral("PLATO"), 30, 10, QStringLiteral("Plato"));
        // One set takes one mug and two plates out of stock, so a set plus a loose mug moves two
        // of each.
        set_ = f_.addCombo(QStringLiteral("JUEGO"), 70, {part(mug_, 1), part(plate_, 2)},
                           QStringLiteral("Juego"));
        marta_ = f_.addCustomer(QStringLiteral("Marta"), 1);
        // The relay is given the server's real port, and the company is then reached through the
        // relay's port instead. This comes before readyToSell(), so the session's selling goes
        // through the counter.
        if (GetParam() == TempCompany::Executor::lan) {
            relay_.emplace(LanServer::instance().port());
            LanCompany::reachThrough(relay_->port());
        }
        f_.readyToSell();
    }

    static ComboComponent part(const Product& product, double qty) {
        ComboComponent component;
        component.productId = product.id;
        component.code = product.code;
        component.name = product.name;
        component.qty = qty;
        return component;
    }

    // Marta buys one set and one mug; the requests it took on a register.
    int sellToMarta() {
        // Takes the customer from the list the cart loaded, matched by id, rather than the copy
        // kept when she was created.
        for (const Customer& loaded : f_.session().cart().customers())
            if (loaded.id == marta_.id)
                f_.session().cart().setCustomer(loaded);
        f_.session().cart().put(CartLine(set_), false);
        f_.session().cart().put(CartLine(mug_), false);
        // Counted just before charge(), so that choosing the customer and filling the cart are
        // left out of the result.
        const int before = relay_ ? relay_->seen(kRequest) : 0;
        EXPECT_TRUE(f_.charge());
        return relay_ ? relay_->seen(kRequest) - before : 0;
    }

    // Reads the stock from the session's catalogue, not from the company's file. The product must
    // be in the catalogue, since the pointer is used unchecked.
    double shownStock(const Product& product) {
        return f_.session().catalogue().productById(*product.id)->stock;
    }

    // Members are destroyed in reverse order, so this must stay declared before f_.
    std::optional<ReplyCutter> relay_;  // outlives the company's fixture
    SellingFixture f_;
    Product mug_;
    Product plate_;
    Product set_;
    Customer marta_;
};

INSTANTIATE_ON_BOTH_EXECUTORS(OneRequestSale);

}  // namespace

TEST_P(OneRequestSale, ASaleIsOneRequestAndTheCounterShowsWhatItMovedAndThePointsItLeft) {
    // An earlier sale, left out of the count, so the one measured is a repeat sale. Its toast is
    // cleared, and its 120 points explain the balance of 240 after the second.
    sellToMarta();
    f_.prompts.titled.clear();

    const int requests = sellToMarta();

    if (relay_) {
        EXPECT_EQ(requests, 1) << "the sale, its stock check and the reads after it";
    }
    EXPECT_TRUE(f_.prompts.titledErrors.isEmpty())
        << f_.prompts.titledErrors.join(u'|').toStdString();
    EXPECT_TRUE(f_.session().cart().lines().isEmpty());
    EXPECT_EQ(f_.prompts.previews.size(), 2);
    // Two sets and two mugs: 4 mugs and 4 plates out, on the file and on screen.
    EXPECT_DOUBLE_EQ(f_.reread(mug_).stock, 6);
    EXPECT_DOUBLE_EQ(shownStock(mug_), 6);
    EXPECT_DOUBLE_EQ(shownStock(plate_), 6);
    ASSERT_EQ(f_.prompts.titled.size(), 1);
    EXPECT_EQ(f_.prompts.titled.first(),
              QStringLiteral("Venta cobrada: Venta %1 cobrada: L 120.00  ·  pts +120 (saldo 240)")
                  .arg(lastSale().reference));
}

TEST_P(OneRequestSale, AProductChangedElsewhereShowsAsTheSaleLeftIt) {
    sellToMarta();
    // Another PC renames the mug and counts its stock again.
    SqliteDb other(f_.company().dbPath());
    other.rawUpdate(QStringLiteral("UPDATE products SET name = 'Taza grande', stock = 40 "
                                   "WHERE id = ?"),
                    {*mug_.id});

    sellToMarta();

    const Product* shown = f_.session().catalogue().productById(*mug_.id);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->name, QStringLiteral("Taza grande"));
    // 40 counted elsewhere minus the 2 mugs just sold. Subtracting from the old figure on screen
    // would give 6.
    EXPECT_DOUBLE_EQ(shown->stock, 38);
}
