/*
 * Carries a sale from a register to the main PC and its result back, with both ends of the JSON
 * exchange kept together. `requestOf` builds the request, `serve` records the sale and answers
 * with either `sale` or `refused`, and `readAnswer` turns that answer into a `SaleOutcome`.
 * Helpers such as `idsJson` and `idsOf` are the writer and reader of one shape, so a change to one
 * needs the same change in the other.
 */
#include "selling/lan_sale_operation.h"

#include "core/user_error.h"
#include "data/catalogue/counter_product_repository.h"
#include "data/people/customer_repository.h"
#include "data/sales/fiscal_exception.h"
#include "db/db_error.h"
#include "net/lan_server.h"
#include "selling/lan_sale_request.h"
#include "selling/register_closed_error.h"
#include "selling/sale_recorder.h"
#include "selling/stock_short_error.h"

namespace {

using Json = LanCodec::Json;

const QString kUnexpectedAnswer = QStringLiteral(
    "Falló la conexión con la PC principal: la respuesta no tiene la forma esperada.");

Json idsJson(const QList<qint64>& ids) {
    Json list = Json::array();
    for (const qint64 id : ids)
        list.push_back(id);
    return list;
}

QList<qint64> idsOf(const Json& list) {
    if (!list.is_array())
        throw UserError(kUnexpectedAnswer);
    QList<qint64> ids;
    for (const Json& id : list) {
        // Checked before the conversion because `get` would quietly cut a fraction, reading 1.5 as
        // id 1.
        if (!id.is_number_integer())
            throw UserError(kUnexpectedAnswer);
        ids.append(id.get<qint64>());
    }
    return ids;
}

Json productsJson(const QList<Product>& products) {
    Json rows = Json::array();
    for (const Product& product : products)
        rows.push_back(LanCodec::encodeRow(product.toMap()));
    return rows;
}

QList<Product> productsOf(const Json& rows) {
    if (!rows.is_array())
        throw UserError(kUnexpectedAnswer);
    QList<Product> products;
    for (const Json& row : rows)
        products.append(Product::fromMap(LanCodec::decodeRow(row)));
    return products;
}

Json customerJson(const Customer& customer) {
    Row row = customer.toMap();
    // Set explicitly, so the register gets the points whatever `toMap` puts in the row.
    row.insert(QStringLiteral("points"), customer.points);
    return LanCodec::encodeRow(row);
}

// What the counter reads once the sale is saved, read here for it.
Json counterReadsJson(AppExec& exec, const SaleRequest& sale) {
    // Items without a product id have nothing to read back and are passed over.
    QList<qint64> ids;
    for (const SaleItem& item : sale.items)
        if (item.productId)
            ids.append(*item.productId);
    Json reads = Json::object();
    reads["products"] = productsJson(CounterProductRepository(&exec).withParts(ids));
    const std::optional<Customer> customer =
        sale.customerId ? CustomerRepository(&exec).findById(*sale.customerId) : std::nullopt;
    // Null when the sale names no customer or the id finds none. The key is written either way,
    // because `counterReadsOf` rejects reads without it.
    reads["customer"] = customer ? customerJson(*customer) : Json();
    return reads;
}

CounterReads counterReadsOf(const Json& reads) {
    // The keys are checked first because `[]` on a const JSON object has no defined result for a
    // missing key.
    if (!reads.is_object() || !reads.contains("products") || !reads.contains("customer"))
        throw UserError(kUnexpectedAnswer);
    CounterReads read;
    read.products = productsOf(reads["products"]);
    if (!reads["customer"].is_null())
        read.customer = Customer::fromMap(LanCodec::decodeRow(reads["customer"]));
    return read;
}

// The cart's stock as it stands, for a sale refused for its stock.
Json cartStockJson(AppExec& exec, const SaleRequest& sale) {
    CartStock stock;
    for (const SaleItem& item : sale.items) {
        if (item.productId)
            stock.productIds.append(*item.productId);
        if (item.variantId)
            stock.variantIds.append(*item.variantId);
    }
    stock.read(exec);
    // Each stock entry travels as a pair, such as [7, 3.0] for variant 7 with 3 in stock, because
    // keys of a JSON object can only be text and the ids would stop being numbers.
    Json variants = Json::array();
    for (auto it = stock.variantStock.cbegin(); it != stock.variantStock.cend(); ++it)
        variants.push_back(Json::array({it.key(), it.value()}));
    Json read = Json::object();
    read["productIds"] = idsJson(stock.productIds);
    read["variantIds"] = idsJson(stock.variantIds);
    read["products"] = productsJson(stock.products);
    read["variants"] = std::move(variants);
    return read;
}

CartStock cartStockOf(const Json& read) {
    // Only `variants` has its kind checked here; `idsOf` and `productsOf` reject the other members
    // when they are not arrays.
    if (!read.is_object() || !read.contains("products") || !read.contains("variants") ||
        !read["variants"].is_array() || !read.contains("productIds") ||
        !read.contains("variantIds"))
        throw UserError(kUnexpectedAnswer);
    CartStock stock;
    stock.productIds = idsOf(read["productIds"]);
    stock.variantIds = idsOf(read["variantIds"]);
    stock.products = productsOf(read["products"]);
    for (const Json& variant : read["variants"]) {
        // The id must be whole but the stock may be a fraction: [7, 2.5] is accepted and [7.5, 2]
        // is refused.
        if (!variant.is_array() || variant.size() != 2 || !variant[0].is_number_integer() ||
            !variant[1].is_number())
            throw UserError(kUnexpectedAnswer);
        stock.variantStock.insert(variant[0].get<qint64>(), variant[1].get<double>());
    }
    return stock;
}

}  // namespace

void LanSaleOperation::offerOn(LanServer& server) {
    server.offer(kOp, &LanSaleOperation::serve);
}

Json LanSaleOperation::requestOf(const SaleRequest& request) {
    Json sale = LanSaleRequest::toJson(kOp, request);
    // Asks `serve` to add the `counter` member, which saves the register a separate read after the
    // sale.
    sale["counterReads"] = true;
    return sale;
}

Json LanSaleOperation::serve(AppDb& db, const Json& request) {
    // Outside the try, so a request that cannot be read leaves as an exception and is not answered
    // as a refused sale.
    const SaleRequest sale = LanSaleRequest::fromJson(request);
    Json answer = Json::object();
    try {
        answer["sale"] = LanCodec::encodeRow(SaleRecorder(db).record(sale).toMap());
    } catch (const StockShortError& refusal) {
        // Handlers are tried in order: placed second, this one would lose a StockShortError that
        // is also a UserError, and the answer would go out without `outOfStock`.
        answer["refused"] = refusal.message().toStdString();
        answer["outOfStock"] = cartStockJson(db, sale);
        return answer;
    } catch (const UserError& refusal) {
        answer["refused"] = refusal.message().toStdString();
        // Exception types do not cross the network, so these two flags carry the kind of refusal
        // for `readAnswer` to restore. The casts work because the exception is caught by
        // reference, which keeps its real type.
        answer["fiscal"] = dynamic_cast<const FiscalException*>(&refusal) != nullptr;
        answer["registerClosed"] = dynamic_cast<const RegisterClosedError*>(&refusal) != nullptr;
        return answer;
    }
    // Read after the sale's commit, for a register that reads the counter
    // from the answer. The sale is saved whatever happens here: without
    // them the register reads for itself.
    if (LanCodec::optionalFlag(request, "counterReads")) {
        try {
            answer["counter"] = counterReadsJson(db, sale);
        } catch (const std::exception&) {
            // The member must be absent, not null: `readAnswer` takes a missing `counter` as a
            // sale saved alone, while a null one would fail in `counterReadsOf` and make a saved
            // sale look like a broken answer.
            answer.erase("counter");
        }
    }
    return answer;
}

SaleOutcome LanSaleOperation::readAnswer(const Json& answer) {
    try {
        if (answer.is_object() && answer.contains("sale")) {
            const Sale sale = Sale::fromMap(LanCodec::decodeRow(answer["sale"]));
            // A principal of an earlier version answers the sale alone.
            if (!answer.contains("counter"))
                return SaleOutcome::savedAs(sale);
            return SaleOutcome::savedAs(sale, counterReadsOf(answer["counter"]));
        }
        if (answer.is_object() && answer.contains("refused")) {
            const QString refusal = LanCodec::requiredText(answer, "refused");
            // The most specific refusal is tried first: `serve` writes `outOfStock` without the
            // other two flags, and a closed register is told apart before the plain or fiscal
            // refusal.
            if (answer.contains("outOfStock"))
                return SaleOutcome::shortOf(refusal, cartStockOf(answer["outOfStock"]));
            if (LanCodec::optionalFlag(answer, "registerClosed"))
                return SaleOutcome::registerClosedBy(refusal);
            return SaleOutcome::refusedFor(refusal, LanCodec::optionalFlag(answer, "fiscal"));
        }
    } catch (const UserError&) {
        // A member of the wrong kind: an answer of another shape.
    } catch (const DbError&) {
        // A sale row that does not map: the same.
    }
    // Reached when the answer has neither member and after either catch above, so the caller gets
    // one message for all of these.
    throw UserError(kUnexpectedAnswer);
}
