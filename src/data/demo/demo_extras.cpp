/*
 * Adds the finishing touches to products and customers that the load has already created, writing
 * through the connection it was given. Each kind of data finds its products differently: pictures
 * by position in the list, recipes by exact product name, and open orders by category. Orders are
 * saved first and seated at tables afterwards, while repairs are received, moved back in time and
 * then advanced to their state. Where a sample lacks what a touch needs, such as a picture, an
 * ingredient or a drink, that part is left out and the rest goes on.
 */
#include "data/demo/demo_extras.h"

#include "core/date_time_text.h"
#include "data/catalogue/product_repository.h"
#include "data/catalogue/promotion_repository.h"
#include "data/catalogue/recipe_repository.h"
#include "data/demo/demo_extras_promotions.h"
#include "data/demo/demo_extras_repairs.h"
#include "data/demo/demo_extras_tiles.h"
#include "data/models/combo_component.h"
#include "data/models/held_item.h"
#include "data/sales/held_order_repository.h"
#include "data/sales/repair_repository.h"
#include "data/sales/table_repository.h"
#include "data/transaction_scope.h"
#include "db/app_exec.h"

#include <QDir>
#include <QHash>

#include <algorithm>
#include <exception>

namespace {

const QString kUser = QStringLiteral("Demo");
const QString kProducts = QStringLiteral("products");

// Keeps the order of `products` and returns fewer than `count` when the category runs short, so
// callers must check the size before taking an element. The category has to match exactly, case
// included.
QList<Product> firstOfCategory(const QList<Product>& products, const QString& category, int count) {
    QList<Product> found;
    for (const Product& product : products) {
        if (found.size() == count)
            break;
        if (product.category == category)
            found << product;
    }
    return found;
}

// Copies the product's price and texts as they are in the list passed in; nothing is read again
// from the database.
HeldItem heldLine(const Product& product, double qty) {
    HeldItem item;
    item.productId = product.id;
    item.code = product.code;
    item.name = product.name;
    item.qty = qty;
    item.price = product.price;
    item.exempt = product.exempt;
    return item;
}

// The table of that name, else the one `fallback` picks.
const DiningTable& tableNamed(const QList<DiningTable>& tables, const QString& name,
                              const DiningTable& fallback) {
    // The result refers into `tables` or to `fallback`, so both must stay alive while it is used.
    const auto it = std::find_if(tables.cbegin(), tables.cend(),
                                 [&](const DiningTable& table) { return table.name == name; });
    return it == tables.cend() ? fallback : *it;
}

}  // namespace

// Keeps references to the connection and the sample, which must outlive this object; the moment is
// copied.
DemoExtras::DemoExtras(AppExec& exec, const DemoRubro& rubro, const QDateTime& moment)
    : exec_(exec), rubro_(rubro), moment_(moment) {}

void DemoExtras::applyTiles(const QList<Product>& products, const QString& imagesFolder) {
    // Tiles are paired with products by row, so lists of different length could give products the
    // wrong picture; then none is applied. An empty folder means that no pictures are wanted.
    if (imagesFolder.isEmpty() || rubro_.tiles.size() != rubro_.products.size())
        return;
    QDir().mkpath(imagesFolder);
    // Clears the earlier sample's pictures before the copies start; done later, it could take the
    // new ones too.
    DemoExtrasTiles::removeSamplePictures(imagesFolder);
    // The check above compares the tiles with the sample's rows, not with the products really
    // created, so the shorter list sets the limit: 40 tiles and 38 products give 38 rounds.
    const qsizetype rows = std::min(products.size(), rubro_.tiles.size());
    for (qsizetype i = 0; i < rows; ++i) {
        const QString& tile = rubro_.tiles.at(i);
        // An empty tile marks a row without a picture, and a product without an id has no row to
        // update.
        if (tile.isEmpty() || !products.at(i).id)
            continue;
        const QString stored = DemoExtrasTiles::copy(rubro_.key, tile, imagesFolder);
        // An empty name means there is no copy to point to, so image_path stays untouched.
        if (stored.isEmpty())
            continue;
        try {
            exec_.update(kProducts, {{QStringLiteral("image_path"), stored}},
                         QStringLiteral("id = ?"), {*products.at(i).id});
        } catch (const std::exception&) {
            // A product without its picture is still a product to sell.
        }
    }
}

void DemoExtras::applyRecipes(const QList<Product>& products) {
    // Recipes name their dish and ingredients by text. If two products share a name, the later one
    // replaces the earlier in this table.
    QHash<QString, Product> byName;
    for (const Product& product : products)
        byName.insert(product.name, product);
    for (auto dish = rubro_.recipes.cbegin(); dish != rubro_.recipes.cend(); ++dish) {
        const auto combo = byName.constFind(dish.key());
        if (combo == byName.cend() || !combo->id)
            continue;
        QList<ComboComponent> components;
        for (const auto& [ingredient, qty] : dish.value()) {
            const auto part = byName.constFind(ingredient);
            // An ingredient the catalogue lacks is dropped and the dish is built from the others:
            // three ingredients with one unknown give two components. With none found, the dish
            // stays an ordinary product.
            if (part != byName.cend())
                components << ComboComponent{part->id, part->code, part->name, qty};
        }
        if (!components.isEmpty())
            makeCombo(*combo->id, components);
    }
}

// The dish leaves the shelf: a sale takes its ingredients from now on.
void DemoExtras::makeCombo(qint64 dishId, const QList<ComboComponent>& components) {
    // One transaction for the three changes, so a failure cannot leave a dish marked as combo
    // without its components.
    inTransaction(exec_, [&](AppExec& exec) {
        exec.update(kProducts,
                    {{QStringLiteral("type"), Product::kTypeCombo}, {QStringLiteral("stock"), 0.0}},
                    QStringLiteral("id = ?"), {dishId});
        // The repositories work on the connection the transaction hands in, so their writes belong
        // to it. The cost comes last because it depends on the components stored here.
        ProductRepository(&exec).setComboItems(dishId, components);
        RecipeRepository(&exec).refreshCost(dishId);
    });
}

// The tables must exist before the orders look for theirs; numbers 4 and 7 fall in the first and
// the second area.
void DemoExtras::seedTables(const QList<Product>& products) {
    const TableRepository tables(&exec_);
    tables.createRange(1, 6, QStringLiteral("Adentro"));
    tables.createRange(7, 9, QStringLiteral("Terraza"));
    seedHeldOrders(products);
}

void DemoExtras::seedHeldOrders(const QList<Product>& products) {
    // Without dishes there are no orders and the tables stay free; drinks are optional.
    const QList<Product> dishes = firstOfCategory(products, QStringLiteral("Platos"), 3);
    if (dishes.isEmpty())
        return;
    const QList<Product> drinks = firstOfCategory(products, QStringLiteral("Bebidas"), 2);

    // With three dishes and two drinks, the first order takes 2 of dish one, 1 of dish two and 3
    // of drink one, and the second takes 1 of dish three and 1 of drink two. With a single dish,
    // first() and last() are the same and both orders carry it.
    QList<HeldItem> first{heldLine(dishes.first(), 2)};
    if (dishes.size() > 1)
        first << heldLine(dishes.at(1), 1);
    if (!drinks.isEmpty())
        first << heldLine(drinks.first(), 3);
    QList<HeldItem> second{heldLine(dishes.last(), 1)};
    if (drinks.size() > 1)
        second << heldLine(drinks.at(1), 1);

    const HeldOrderRepository orders(&exec_);
    HeldOrderRepository::SaveOptions withNote;
    withNote.note = QStringLiteral("Uno sin cebolla");
    const qint64 sent = orders.save(first, QStringLiteral("Mesa 4"), kUser, withNote);
    const qint64 waiting = orders.save(second, QStringLiteral("Mesa 7"), kUser);
    seatOrders(sent, waiting);
}

// Seats both orders but sends a round only for the first, so the demo shows one order already sent
// and one still waiting.
void DemoExtras::seatOrders(qint64 sent, qint64 waiting) {
    const TableRepository tables(&exec_);
    const QList<DiningTable> active = tables.all();
    // first() and last() below need at least one table.
    if (active.isEmpty())
        return;
    const DiningTable& sentTable = tableNamed(active, QStringLiteral("Mesa 4"), active.first());
    tables.assignTable(sent, *sentTable.id);
    tables.sendRound(sent);
    const DiningTable& waitingTable = tableNamed(active, QStringLiteral("Mesa 7"), active.last());
    // With a single table the second order stays unseated rather than refused.
    if (waitingTable.id != sentTable.id)
        tables.assignTable(waiting, *waitingTable.id);
}

void DemoExtras::seedRepairs(const QList<Customer>& customers) {
    const bool vehicles = rubro_.kind == QStringLiteral("taller");
    const RepairRepository repairs(&exec_);
    const QList<Repair> intakes = DemoExtrasRepairs::intakes(vehicles);
    for (int i = 0; i < intakes.size(); ++i) {
        Repair intake = intakes.at(i);
        // Counts back 8, 6, 4 and 2 days for positions 0 to 3. A fifth intake would fall on the
        // moment itself and a sixth after it, so a longer list needs another formula.
        intake.receivedAt = moment_.addDays(-(8 - 2 * i));
        if (!customers.isEmpty()) {
            // Customers are reused in turn when there are fewer than intakes: with three, the
            // fourth intake goes back to the first. The check above also keeps the remainder from
            // dividing by zero.
            const Customer& customer = customers.at(i % customers.size());
            intake.customerId = customer.id;
            intake.customerName = customer.name;
            intake.customerPhone = customer.phone;
        }
        const qint64 id = *repairs.receive(intake, kUser, i == 0 ? 0 : 300).id;
        // The intake is stamped now; it came in days ago.
        exec_.update(QStringLiteral("repairs"),
                     {{QStringLiteral("received_at"), DateTimeText::isoLocal(intake.receivedAt)}},
                     QStringLiteral("id = ?"), {id});
        advanceRepair(id, i, vehicles);
    }
}

// Each intake after the first has got further: ready, on the bench, delivered.
void DemoExtras::advanceRepair(qint64 id, int position, bool vehicles) {
    const RepairRepository repairs(&exec_);
    const QString diagnosis = DemoExtrasRepairs::diagnosis(vehicles, position);
    // Each case stores the diagnosis before the repair moves on. Position 0 matches no case and
    // stays as received.
    switch (position) {
        case 1:
            repairs.diagnose(diagnosis, 450, id, kUser, 900);
            repairs.setStatus(id, Repair::kReady, kUser);
            break;
        case 2:
            repairs.diagnose(diagnosis, 1200, id, kUser, 2500);
            repairs.setStatus(id, Repair::kRepairing, kUser);
            break;
        case 3:
            repairs.diagnose(diagnosis, 800, id, kUser);
            repairs.deliver(id, kUser, 30, 500);
            break;
        default:
            break;
    }
}

// Dates count from the load's moment and not from the clock, in step with the rest of the demo.
void DemoExtras::seedPromotions() {
    const PromotionRepository promotions(&exec_);
    for (const Promotion& promotion : DemoExtrasPromotions::of(rubro_, moment_.date()))
        promotions.save(promotion);
}
