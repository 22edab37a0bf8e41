/*
 * Writes a sample's products, suppliers and customers through their repositories and returns them
 * with the ids that create() gave. createProducts() registers the names with ensureNames() and
 * then builds each row with productOf(), which asks codeOf() and locationOf() for the values that
 * depend on position. The create methods share just the executor and the sample.
 */
#include "data/demo/demo_catalogue_step.h"

#include "core/money.h"
#include "data/catalogue/brand_repository.h"
#include "data/catalogue/category_repository.h"
#include "data/catalogue/product_repository.h"
#include "data/catalogue/unit_repository.h"
#include "data/people/customer_repository.h"
#include "data/people/supplier_repository.h"

#include <QStringList>

namespace {

const QString kUserName = QStringLiteral("Demo");

constexpr int kFirstCode = 1001;
// Turns the price into price2 in productOf(): 18 becomes 15.84.
constexpr double kWholesaleFactor = 0.88;
constexpr double kWholesaleFrom = 12;
constexpr double kMinStockByFraction = 10;
constexpr double kMinStockByUnit = 5;

// The distinct non-empty values in order of first appearance.
template <typename Field>
QStringList distinct(const QList<DemoProduct>& rows, Field field) {
    QStringList values;
    for (const DemoProduct& row : rows) {
        // Field is a pointer to a DemoProduct member, so one function serves category, unit and
        // brand.
        const QString& value = row.*field;
        if (!values.contains(value))
            values << value;
    }
    return values;
}

// Four aisles and three shelves cycle side by side, so a pair returns after 12 rows: index 5 gives
// Pasillo 2 with Estante C, and index 12 is back at Pasillo 1 with Estante A.
QString aisleAndShelf(int index) {
    static const char* const shelves[] = {"A", "B", "C"};
    return QStringLiteral("Pasillo %1 · Estante %2")
        .arg(index % 4 + 1)
        .arg(QLatin1String(shelves[index % 3]));
}

// A null name marks the row that firmFor() names; its phone, price level and credit days are still
// read from here.
struct SampleCustomer {
    const char* name;
    const char* phone;
    int priceLevel;
    int creditDays;
};

// Made-up people; the third row, the wholesale firm, is named per sample.
const SampleCustomer kPeople[] = {
    {"Rosa Amalia Cárcamo", "9645-2180", 1, 15},
    {"José Andrés Midence", "9731-0462", 1, 30},
    {nullptr, "2236-7415", 2, 30},
    {"Karla Suyapa Banegas", "3318-5097", 1, 0},
    {"Luis Fernando Irías", "8854-1326", 1, 0},
    {"Dunia Marisol Fiallos", "9502-6748", 1, 0},
};

const char* const kFirmRtn = "08019015483261";

Customer firmFor(const QString& rubroKey) {
    Customer firm;
    if (rubroKey == QLatin1String("ferreteria")) {
        firm.name = QStringLiteral("Constructora Cerro Verde");
        firm.company = firm.name + QStringLiteral(" S. de R.L.");
    } else {
        firm.name = QStringLiteral("Comercial La Vega Alta");
        firm.company = firm.name;
    }
    firm.rtn = QLatin1String(kFirmRtn);
    return firm;
}

}  // namespace

// Keeps references, not copies, so the executor and the sample must outlive the step.
DemoCatalogueStep::DemoCatalogueStep(AppExec& exec, const DemoRubro& rubro)
    : exec_(exec), rubro_(rubro) {}

QList<Product> DemoCatalogueStep::createProducts() const {
    ensureNames();
    const ProductRepository products(&exec_);
    QList<Product> created;
    created.reserve(rubro_.products.size());
    for (int index = 0; index < rubro_.products.size(); ++index) {
        Product product = productOf(index);
        product.id = products.create(product, kUserName);
        created << product;
    }
    return created;
}

void DemoCatalogueStep::ensureNames() const {
    const CategoryRepository categories(&exec_, kUserName);
    for (const QString& name : distinct(rubro_.products, &DemoProduct::category))
        categories.ensure(name);
    const UnitRepository units(&exec_);
    for (const QString& name : distinct(rubro_.products, &DemoProduct::unit))
        units.ensure(name);
    const BrandRepository brands(&exec_, kUserName);
    for (const QString& name : distinct(rubro_.products, &DemoProduct::brand))
        brands.ensure(name);
}

Product DemoCatalogueStep::productOf(int index) const {
    const DemoProduct& row = rubro_.products.at(index);
    Product product;
    product.code = codeOf(index);
    product.name = row.name;
    product.category = row.category;
    product.unit = row.unit;
    product.price = row.price;
    product.cost = row.cost;
    product.exempt = row.exempt;
    product.fraction = row.fraction;
    product.brand = row.brand;
    product.price2 = Money::roundCents(row.price * kWholesaleFactor);
    product.qty2 = kWholesaleFrom;
    product.type = Product::kTypeProduct;
    // Rice by the pound gets 10, a bottle of oil 5.
    product.minStock = row.fraction ? kMinStockByFraction : kMinStockByUnit;
    product.location = locationOf(index);
    return product;
}

// A code given by the sample wins, as with the supermarket's barcodes. Otherwise row 0 of
// "pulperia" becomes PUL1001 and row 1 PUL1002; the index keeps generated codes distinct within a
// sample.
QString DemoCatalogueStep::codeOf(int index) const {
    const QString& given = rubro_.products.at(index).code;
    if (!given.isEmpty())
        return given;
    return rubro_.key.left(3).toUpper() + QString::number(kFirstCode + index);
}

// The key picks the scheme and the remainder wraps the rows around it: pharmacy row 6 is back in
// Gaveta 1. Other keys get an empty location.
QString DemoCatalogueStep::locationOf(int index) const {
    const QString& key = rubro_.key;
    if (key == QLatin1String("ferreteria"))
        return aisleAndShelf(index);
    if (key == QLatin1String("farmacia"))
        return QStringLiteral("Gaveta %1").arg(index % 6 + 1);
    if (key == QLatin1String("ropa"))
        return QStringLiteral("Góndola %1").arg(index % 3 + 1);
    if (key == QLatin1String("super"))
        return QStringLiteral("Pasillo %1").arg(index % 8 + 1);
    return {};
}

QList<Supplier> DemoCatalogueStep::createSuppliers() const {
    const SupplierRepository suppliers(&exec_);
    QList<Supplier> created;
    for (int index = 0; index < rubro_.suppliers.size(); ++index) {
        Supplier supplier;
        supplier.name = rubro_.suppliers.at(index);
        // Built from the index, so a reload repeats the same numbers: index 1 gives 9910137.
        supplier.phone = QStringLiteral("99") + QString::number((10000 + 137 * index) % 100000);
        // Index 1 gives 08011991001123. The result has 14 digits while the index has one digit and
        // grows longer from 10 on.
        supplier.rtn = QStringLiteral("0801") + QString::number(1990 + index) +
                       QStringLiteral("00") + QString::number(index) + QStringLiteral("123");
        supplier.address = QStringLiteral("Tegucigalpa");
        supplier.id = suppliers.create(supplier);
        created << supplier;
    }
    return created;
}

QList<Customer> DemoCatalogueStep::createCustomers() const {
    const CustomerRepository customers(&exec_);
    QList<Customer> created;
    for (const SampleCustomer& person : kPeople) {
        Customer customer = person.name ? Customer{} : firmFor(rubro_.key);
        // Skipped for the firm, because converting a null pointer yields an empty string that
        // would wipe the name firmFor() has just set.
        if (person.name)
            customer.name = QString::fromUtf8(person.name);
        customer.phone = QLatin1String(person.phone);
        customer.priceLevel = person.priceLevel;
        customer.creditDays = person.creditDays;
        customer.id = customers.create(customer);
        created << customer;
    }
    return created;
}
