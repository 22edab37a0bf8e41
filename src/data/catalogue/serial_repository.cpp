/*
 * Stores and finds serial numbers and moves them between the stock, sold and returned states. Text
 * passes through normalizar before it is compared or written, so different typings of one number
 * meet in the same row. The static writers work on the AppExec they are given and so take part in
 * the caller's transaction, while addToStock opens its own. A number enters by hand or with a
 * document, markSold ties it to a sale, and release makes it available again.
 */
#include "data/catalogue/serial_repository.h"

#include "core/date_time_text.h"
#include "data/catalogue/serial_rule_exception.h"
#include "data/like_pattern.h"
#include "data/models/row_fields.h"
#include "data/transaction_scope.h"
#include "db/app_exec.h"
#include "db/sql_builder.h"

#include <QRegularExpression>

namespace {

const QString kSerials = QStringLiteral("serials");

QVariantList asArgs(const QStringList& texts) {
    QVariantList args;
    for (const QString& text : texts)
        args << text;
    return args;
}

// "Este número ya está cargado: A1." or "Estos números ya están cargados: A1, B2."
QString alreadySentence(const QStringList& numbers, const QString& state) {
    // The state comes in the singular and gains an "s" for several numbers, so pass only a word
    // with that plural, such as "cargado".
    const bool several = numbers.size() > 1;
    return QStringLiteral("Est") +
           (several ? QStringLiteral("os números ya están") : QStringLiteral("e número ya está")) +
           u' ' + state + (several ? QStringLiteral("s") : QString()) + QStringLiteral(": ") +
           numbers.join(QStringLiteral(", ")) + u'.';
}

QList<Serial> serials(const Rows& rows) {
    return RowFields::mapAll<Serial>(rows);
}

}  // namespace

// For example, " ab 12 3 " becomes "AB123". Stored numbers are in this form, so a comparison with
// raw text could miss a match.
QString SerialRepository::normalizar(const QString& text) {
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    return text.trimmed().remove(blanks).toUpper();
}

// The first appearance sets the order: "a1", " A1 ", "" and "b2" give A1 and B2. Repeats vanish
// silently, so a caller that must refuse them has to look for them itself, as markSold does.
QStringList SerialRepository::normalisedUnique(const QStringList& numbers) {
    QStringList unique;
    for (const QString& number : numbers) {
        const QString n = normalizar(number);
        if (!n.isEmpty() && !unique.contains(n))
            unique << n;
    }
    return unique;
}

// The numbers must already be normalised, because they are compared as they are. The extra
// condition is raw SQL added after the closing parenthesis, so it needs its own leading space and
// AND, and must not carry typed text.
QStringList SerialRepository::storedAmong(AppExec& exec, const QStringList& normalised,
                                          const QString& extraCondition) {
    QStringList found;
    if (normalised.isEmpty())
        return found;
    const Rows rows =
        exec.rawQuery(QStringLiteral("SELECT serial FROM serials WHERE serial IN (") +
                          SqlBuilder::placeholders(normalised.size()) + u')' + extraCondition,
                      asArgs(normalised));
    for (const Row& row : rows)
        found << row.toText(QStringLiteral("serial"));
    return found;
}

QList<Serial> SerialRepository::allOf(qint64 productId) const {
    return serials(
        db().rawQuery(QStringLiteral("SELECT * FROM serials WHERE product_id = ? ORDER BY id DESC"),
                      {productId}));
}

// A returned number counts as available, which is how a unit given back through release can be
// offered again.
QList<Serial> SerialRepository::availableOf(qint64 productId) const {
    return serials(db().rawQuery(QStringLiteral("SELECT * FROM serials WHERE product_id = ? AND "
                                                "status IN ('stock', 'returned') ORDER BY id"),
                                 {productId}));
}

// Blank text and an unknown number both give an empty result, and blank text does so without a
// query.
std::optional<Serial> SerialRepository::byExact(const QString& text) const {
    const QString number = normalizar(text);
    if (number.isEmpty())
        return std::nullopt;
    const QList<Serial> found = serials(
        db().rawQuery(QStringLiteral("SELECT * FROM serials WHERE serial = ? LIMIT 1"), {number}));
    return found.isEmpty() ? std::nullopt : std::optional(found.first());
}

QList<SerialFound> SerialRepository::search(const QString& text) const {
    const QString number = normalizar(text);
    if (number.isEmpty())
        return {};
    // The comparison in ORDER BY is 1 for the exact number and 0 for the others, so searching
    // "1234" lists 1234 before 991234, even if the latter is newer. The limit applies after that
    // order, so the exact match is never cut off. The arguments follow the order of the four
    // question marks.
    const Rows rows =
        db().rawQuery(QStringLiteral("SELECT s.*, p.name AS prod_name FROM serials s "
                                     "LEFT JOIN products p ON p.id = s.product_id "
                                     "WHERE s.serial = ? OR s.serial LIKE ?") +
                          LikePattern::kEscape +
                          QStringLiteral(" ORDER BY (s.serial = ?) DESC, s.id DESC LIMIT ?"),
                      {number, LikePattern::endsWith(number), number, kSearchLimit});
    QList<SerialFound> found;
    for (const Row& row : rows)
        found << SerialFound{Serial::fromMap(row), row.toText(QStringLiteral("prod_name"))};
    return found;
}

// The set holds the normalised forms, so look in it with normalised text; the raw "a 1" would not
// be found when A1 is stored.
QSet<QString> SerialRepository::yaExisten(const QStringList& numbers) const {
    const QStringList found = storedAmong(db(), normalisedUnique(numbers));
    return QSet<QString>(found.begin(), found.end());
}

int SerialRepository::addToStock(const QString& code, qint64 productId,
                                 const QStringList& numbers) const {
    // A number typed twice is loaded once rather than refused, and the returned count is of
    // distinct numbers.
    const QStringList unique = normalisedUnique(numbers);
    if (unique.isEmpty())
        return 0;
    // One transaction: a number another register stores between the check
    // and the write is refused with the sentence, not by the unique index.
    inTransaction(db(), [&](AppExec& exec) {
        // This reads through the transaction's own exec and throws before the first insert, so one
        // stored number keeps the whole list out.
        const QStringList stored = storedAmong(exec, unique);
        if (!stored.isEmpty())
            throw SerialRuleException(alreadySentence(stored, QStringLiteral("cargado")));
        const QString now = DateTimeText::isoLocalNow();
        for (const QString& number : unique) {
            exec.insert(kSerials, {{QStringLiteral("product_id"), productId},
                                   {QStringLiteral("code"), code},
                                   {QStringLiteral("serial"), number},
                                   {QStringLiteral("status"), Serial::kStock},
                                   {QStringLiteral("cost"), 0.0},
                                   {QStringLiteral("note"), QStringLiteral("Carga inicial")},
                                   {QStringLiteral("created_at"), now}});
        }
    });
    return static_cast<int>(unique.size());
}

void SerialRepository::remove(qint64 id) const {
    // The condition is in the statement itself: a number sold by another
    // register since the list was read stays.
    const qint64 removed =
        db().remove(kSerials, QStringLiteral("id = ? AND status <> ?"), {id, Serial::kSold});
    // No row removed has two causes. If the id still exists the number was sold and is refused; if
    // it is gone, there is nothing left to do and the call ends quietly.
    if (removed == 0 &&
        !db().rawQuery(QStringLiteral("SELECT 1 FROM serials WHERE id = ?"), {id}).isEmpty())
        throw SerialRuleException(QStringLiteral("Ese número ya se vendió: no se puede quitar."));
}

void SerialRepository::insertForPurchase(AppExec& exec, const QString& code, qint64 productId,
                                         qint64 purchaseId, const QString& purchaseRef,
                                         const QStringList& numbers, double cost) {
    insertArrived(exec, code, productId, numbers, cost,
                  {{QStringLiteral("purchase_id"), purchaseId},
                   {QStringLiteral("purchase_ref"), purchaseRef}});
}

void SerialRepository::insertForTransfer(AppExec& exec, const QString& code, qint64 productId,
                                         const QString& note, const QStringList& numbers,
                                         double cost) {
    insertArrived(exec, code, productId, numbers, cost, {{QStringLiteral("note"), note}});
}

// Blanks are skipped, but repeats are not dropped and stored numbers are not looked up.
// SerialIntake::check is the step that turns those cases into a sentence for the user, so it
// belongs before this call.
void SerialRepository::insertArrived(AppExec& exec, const QString& code, qint64 productId,
                                     const QStringList& numbers, double cost, const Row& origin) {
    const QString now = DateTimeText::isoLocalNow();
    // One batch: a register sends a box of phones in one request, not one per number.
    const auto batch = exec.batch();
    for (const QString& raw : numbers) {
        const QString number = normalizar(raw);
        if (number.isEmpty())
            continue;
        Row row{{QStringLiteral("product_id"), productId},
                {QStringLiteral("code"), code},
                {QStringLiteral("serial"), number},
                {QStringLiteral("status"), Serial::kStock},
                {QStringLiteral("cost"), cost},
                {QStringLiteral("created_at"), now}};
        // The columns of origin are what tells a purchase from a transfer: the first brings its id
        // and reference, the second a note.
        for (const QString& column : origin.columns())
            row.insert(column, origin.value(column));
        batch->insert(kSerials, row);
    }
    batch->commit(true);
}

// Codes are matched exactly as given, without normalizar, which is for serial numbers only. A code
// that is unknown or whose product does not track serials is simply absent from the result.
QHash<QString, qint64> SerialRepository::trackedAmong(AppExec& exec, const QStringList& codes) {
    QHash<QString, qint64> tracked;
    if (codes.isEmpty())
        return tracked;
    const Rows rows = exec.rawQuery(
        QStringLiteral("SELECT id, code FROM products WHERE has_serials = 1 AND code IN (") +
            SqlBuilder::placeholders(codes.size()) + u')',
        asArgs(codes));
    for (const Row& row : rows)
        tracked.insert(row.toText(QStringLiteral("code")), row.toInt(QStringLiteral("id")));
    return tracked;
}

void SerialRepository::markSold(AppExec& exec, const QString& customer, qint64 saleId,
                                const QString& saleRef, const QStringList& numbers) {
    // Repeats are kept apart instead of using normalisedUnique, because the same unit cannot be
    // sold twice in one sale. With A1 already sold, the list "a1", "B2", "b2" is refused naming A1
    // and B2.
    QStringList unique;
    QStringList twice;
    for (const QString& raw : numbers) {
        const QString number = normalizar(raw);
        if (number.isEmpty())
            continue;
        if (unique.contains(number))
            twice << number;
        else
            unique << number;
    }
    QStringList refused = storedAmong(exec, unique, QStringLiteral(" AND status = 'sold'"));
    for (const QString& number : twice) {
        // A number given three times is in twice two times, and one may be both repeated and
        // already sold; this check names it once.
        if (!refused.contains(number))
            refused << number;
    }
    if (!refused.isEmpty())
        throw SerialRuleException(alreadySentence(refused, QStringLiteral("vendido")));
    const QString now = DateTimeText::isoLocalNow();
    // Every refusal has been raised by now, so no row changes for a refused list. A number that is
    // not stored matches no row and the update passes over it.
    for (const QString& number : unique) {
        exec.update(kSerials,
                    {{QStringLiteral("status"), Serial::kSold},
                     {QStringLiteral("sale_id"), saleId},
                     {QStringLiteral("sale_ref"), saleRef},
                     {QStringLiteral("customer"), customer},
                     {QStringLiteral("sold_at"), now}},
                    QStringLiteral("serial = ?"), {number});
    }
}

void SerialRepository::release(AppExec& exec, const QStringList& serials,
                               std::optional<qint64> saleId) {
    const QStringList unique = normalisedUnique(serials);
    // Only the status changes. The sale, customer and date columns keep the last sale's values
    // until markSold writes over them.
    const Row returned = {{QStringLiteral("status"), Serial::kReturned}};
    if (!unique.isEmpty()) {
        exec.update(kSerials, returned,
                    QStringLiteral("serial IN (") + SqlBuilder::placeholders(unique.size()) + u')',
                    asArgs(unique));
        return;
    }
    // The raw list is tested here, not the normalised one: a list holding only blanks releases
    // nothing, instead of widening to every number of the sale.
    if (serials.isEmpty() && saleId)
        exec.update(kSerials, returned, QStringLiteral("sale_id = ? AND status = 'sold'"),
                    {*saleId});
}
