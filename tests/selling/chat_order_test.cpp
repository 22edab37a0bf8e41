/*
 * Checks how addChatOrder turns the items chosen from a chat message into cart lines. The fixture
 * supplies the chosen items and the answer to the stock question, and records questions, toasts,
 * successes and sounds. Items pass the stock check one by one; a single add sound and one summary
 * follow if anything was added.
 */
#include "support/selling_fixture.h"

#include "data/settings/pos_settings.h"

#include <gtest/gtest.h>

namespace {

WhatsAppOrderItem itemOf(const Product& product, double qty) {
    return {product, qty};
}

}  // namespace

TEST(WhatsAppOrder, BlockedLineStaysOutAndTheRestIsAnnouncedOnce) {
    SellingFixture f;
    // In this mode bread with no stock is refused without a question to the user. The error sound
    // comes before the add sound, and the count of 2 in the summary leaves bread out.
    PosSettings::stockMode = StockMode::block;
    const Product cheese = f.addProduct(QStringLiteral("QUE"), 25, 10, QStringLiteral("Queso"));
    const Product bread = f.addProduct(QStringLiteral("PAN"), 4, 0, QStringLiteral("Pan"));
    const Product milk = f.addProduct(QStringLiteral("LEC"), 30, 10, QStringLiteral("Leche"));
    f.session().load();
    f.prompts.whatsAppOrder = QList{itemOf(cheese, 2), itemOf(bread, 3), itemOf(milk, 1)};
    f.session().entry().addChatOrder();
    EXPECT_EQ(cartText(f.session()), QStringList({"Queso 2", "Leche 1"}));
    EXPECT_EQ(f.sounds.events.filter(QStringLiteral("play:")),
              QStringList({"play:tavrin_error_mp3", "play:tavrin_agregar_mp3"}));
    EXPECT_EQ(f.prompts.toasts,
              QStringList{"Pan: no hay existencia para esa cantidad. Registrá la compra o "
                          "ajustá la existencia."});
    EXPECT_EQ(f.prompts.successes, QStringList{"2 producto(s) del pedido en el carrito"});
}

TEST(WhatsAppOrder, WarningsAskInMessageOrderAndOneProductMerges) {
    SellingFixture f;
    const Product cheese = f.addProduct(QStringLiteral("QUE"), 25, 1, QStringLiteral("Queso"));
    const Product bread = f.addProduct(QStringLiteral("PAN"), 4, 0, QStringLiteral("Pan"));
    const Product milk = f.addProduct(QStringLiteral("LEC"), 30, 10, QStringLiteral("Leche"));
    f.prompts.sellAnyway = true;
    f.prompts.whatsAppOrder =
        QList{itemOf(milk, 1), itemOf(bread, 3), itemOf(cheese, 2), itemOf(milk, 2)};
    f.session().entry().addChatOrder();
    EXPECT_EQ(f.prompts.asked, QStringList({"vender: Pan: querés sacar 3 y no hay ninguno",
                                            "vender: Queso: querés sacar 2 y sólo hay 1"}));
    // The two milk items share the place of the first, 1 + 2 = 3. The summary below counts the
    // four items added, not the three lines.
    EXPECT_EQ(cartText(f.session()), QStringList({"Leche 3", "Pan 3", "Queso 2"}));
    EXPECT_EQ(f.session().cart().total(), 3 * 30 + 3 * 4 + 2 * 25);
    EXPECT_EQ(f.sounds.events.filter(QStringLiteral("play:tavrin_agregar")).size(), 1)
        << "no beep per line, one at the end";
    EXPECT_EQ(f.prompts.successes, QStringList{"4 producto(s) del pedido en el carrito"});
}

TEST(WhatsAppOrder, NothingAddedOrCancelledSaysNothing) {
    SellingFixture f;
    const Product bread = f.addProduct(QStringLiteral("PAN"), 4, 0, QStringLiteral("Pan"));
    // sellAnyway keeps its default here, which declines, so bread without stock stays out.
    f.prompts.whatsAppOrder = QList{itemOf(bread, 3)};
    f.session().entry().addChatOrder();
    EXPECT_TRUE(f.session().cart().lines().isEmpty());
    EXPECT_TRUE(f.prompts.successes.isEmpty());
    EXPECT_TRUE(f.sounds.events.filter(QStringLiteral("agregar")).isEmpty());

    // An order without a value stands for a cancelled choice. asked is cleared so that what it
    // holds afterwards can come from the cancelled order alone.
    f.prompts.whatsAppOrder.reset();
    f.prompts.asked.clear();
    f.session().entry().addChatOrder();
    EXPECT_TRUE(f.prompts.asked.isEmpty());
    EXPECT_TRUE(f.prompts.successes.isEmpty());
}
