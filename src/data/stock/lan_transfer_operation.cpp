/*
 * Carries stock transfers from a register to the principal as single JSON requests. At the
 * register the ask functions pack their arguments and idAnswered() reads the transfer's id from
 * the reply; at the principal the serve functions unpack the same keys, run TransferRepository on
 * the database they are given and reply through answerFor(). The encoding and decoding helpers
 * work in pairs, so a key or shape changed on one side has to change on the other.
 */
#include "data/stock/lan_transfer_operation.h"

#include "core/user_error.h"
#include "data/models/row_fields.h"
#include "data/stock/transfer_repository.h"
#include "db/app_exec.h"
#include "net/lan_server.h"
#include "net/offered_op.h"

namespace {

using Json = LanCodec::Json;

// Names the id both in the cancel and confirm requests and in every answer, so the two directions
// cannot drift apart.
const char* const kTransferId = "transferId";

std::string utf8(const QString& text) {
    return text.toStdString();
}

// The column names are a contract with decodedLine(), which rebuilds the line from them at the
// principal.
Json encodedLine(const TransferLine& line) {
    return LanCodec::encodeRow({{QStringLiteral("code"), line.code},
                                {QStringLiteral("name"), line.name},
                                {QStringLiteral("category"), line.category},
                                {QStringLiteral("unit"), line.unit},
                                {QStringLiteral("cost"), line.cost},
                                {QStringLiteral("price"), line.price},
                                {QStringLiteral("exempt"), RowFields::flagValue(line.exempt)},
                                {QStringLiteral("stock"), line.stock},
                                {QStringLiteral("qty"), line.qty}});
}

TransferLine decodedLine(const Json& encoded) {
    const Row row = LanCodec::decodeRow(encoded);
    TransferLine line = TransferLine::fromMap(row);
    // Set from the row after fromMap(), so that the line carries the stock figure the register
    // sent, whatever fromMap() does with that column.
    line.stock = RowFields::number(row, QStringLiteral("stock"));
    return line;
}

// The product codes become the column names of one row: 2 of A1 and 0.5 of B7 travel as a row with
// the columns A1 and B7. An empty hash still gives a row, without columns, so the key is present
// in the request.
Json encodedQuantities(const QHash<QString, double>& byCode) {
    Row row;
    for (auto it = byCode.cbegin(); it != byCode.cend(); ++it)
        row.insert(it.key(), it.value());
    return LanCodec::encodeRow(row);
}

// The reverse of encodedQuantities(): each column name is read back as a product code. `key` picks
// the row, as a confirmation brings two of them, "received" and "damaged".
QHash<QString, double> decodedQuantities(const Json& request, const char* key) {
    QHash<QString, double> byCode;
    const Row row = LanCodec::requiredRow(request, key);
    for (const QString& code : row.columns())
        byCode.insert(code, row.toDouble(code));
    return byCode;
}

// Being noreturn, it lets the callers go on after their check without a return of their own: past
// it, the value they tested is known to be there.
[[noreturn]] void refuseRequest() {
    throw UserError(QStringLiteral("La solicitud de la caja no es válida."));
}

// An object of arrays, such as {"A1": ["S1", "S2"]}. The numbers stay strings, which keeps leading
// zeros and letters, and they keep their order within a code.
Json encodedSerials(const QHash<QString, QStringList>& byCode) {
    Json encoded = Json::object();
    for (auto it = byCode.cbegin(); it != byCode.cend(); ++it) {
        Json numbers = Json::array();
        for (const QString& number : it.value())
            numbers.push_back(utf8(number));
        encoded[utf8(it.key())] = std::move(numbers);
    }
    return encoded;
}

QHash<QString, QStringList> decodedSerials(const Json& request) {
    QHash<QString, QStringList> byCode;
    const auto serials = request.find("serials");
    // A plain confirmation brings no "serials" key, so its absence means no serial numbers and is
    // not an error.
    if (serials == request.end())
        return byCode;
    if (!serials->is_object())
        refuseRequest();
    // One entry of the wrong shape refuses the whole request. This runs while the arguments of
    // confirmReceipt() are being built, so the refusal comes before any receipt is recorded. An
    // iterator is used because both the key and the value are needed.
    for (auto it = serials->begin(); it != serials->end(); ++it) {
        if (!it.value().is_array())
            refuseRequest();
        QStringList numbers;
        for (const Json& number : it.value()) {
            if (!number.is_string())
                refuseRequest();
            numbers << QString::fromStdString(number.get<std::string>());
        }
        byCode.insert(QString::fromStdString(it.key()), numbers);
    }
    return byCode;
}

// An id is required here, unlike the texts read with optionalText(): without it there is no
// transfer to act on.
qint64 transferIdOf(const Json& request) {
    const std::optional<qint64> id = LanCodec::optionalInteger(request, kTransferId);
    if (!id)
        refuseRequest();
    return *id;
}

Json answerFor(qint64 transferId) {
    Json answer = Json::object();
    answer[kTransferId] = transferId;
    return answer;
}

// None passes through untouched, so the caller can tell a principal that does not offer the op
// from one that did the work.
std::optional<qint64> idAnswered(RemoteDb& principal, const Json& request) {
    const std::optional<Json> answer = OfferedOp::ask(principal, request);
    if (!answer)
        return std::nullopt;
    return OfferedOp::integerIn(*answer, kTransferId);
}

}  // namespace

void LanTransferOperation::offerOn(LanServer& server) {
    server.offer(kSend, &LanTransferOperation::serveSend);
    server.offer(kCancel, &LanTransferOperation::serveCancel);
    server.offer(kConfirm, &LanTransferOperation::serveConfirm);
    // The same handler serves both names: serveConfirm() looks at the request for serials, not at
    // the op it came under.
    server.offer(kConfirmWithSerials, &LanTransferOperation::serveConfirm);
}

Json LanTransferOperation::serveSend(AppDb& db, const Json& request) {
    const auto lines = request.find("lines");
    // Only a missing or wrongly shaped list is refused here. An empty array passes, and what to do
    // with it is left to send().
    if (lines == request.end() || !lines->is_array())
        refuseRequest();
    QList<TransferLine> decoded;
    // All the lines are decoded before send() is called, so a line that fails to decode stops the
    // request with nothing dispatched.
    for (const Json& line : *lines)
        decoded << decodedLine(line);
    const TransferActor actor{.companyName = LanCodec::optionalText(request, "companyName"),
                              .userName = LanCodec::optionalText(request, "userName")};
    return answerFor(TransferRepository(&db)
                         .send(LanCodec::optionalText(request, "branch"), decoded,
                               LanCodec::optionalText(request, "note"), actor)
                         .id);
}

Json LanTransferOperation::serveCancel(AppDb& db, const Json& request) {
    // transferIdOf() throws while the arguments are built, so a request without an id never
    // reaches cancel().
    return answerFor(TransferRepository(&db)
                         .cancel(transferIdOf(request), LanCodec::optionalText(request, "reason"),
                                 LanCodec::optionalText(request, "userName"))
                         .id);
}

Json LanTransferOperation::serveConfirm(AppDb& db, const Json& request) {
    return answerFor(
        TransferRepository(&db)
            .confirmReceipt(transferIdOf(request), decodedQuantities(request, "received"),
                            decodedQuantities(request, "damaged"),
                            LanCodec::optionalText(request, "note"),
                            LanCodec::optionalText(request, "userName"), decodedSerials(request))
            .id);
}

std::optional<qint64> LanTransferOperation::askSend(RemoteDb& principal, const QString& branch,
                                                    const QList<TransferLine>& lines,
                                                    const QString& note,
                                                    const TransferActor& actor) {
    Json request = LanCodec::request(kSend);
    request["branch"] = utf8(branch);
    request["note"] = utf8(note);
    request["companyName"] = utf8(actor.companyName);
    request["userName"] = utf8(actor.userName);
    // An array keeps the lines in the order given, and serveSend() decodes them in that same
    // order.
    Json encoded = Json::array();
    for (const TransferLine& line : lines)
        encoded.push_back(encodedLine(line));
    request["lines"] = std::move(encoded);
    return idAnswered(principal, request);
}

std::optional<qint64> LanTransferOperation::askCancel(RemoteDb& principal, qint64 transferId,
                                                      const QString& reason,
                                                      const QString& userName) {
    Json request = LanCodec::request(kCancel);
    request[kTransferId] = transferId;
    request["reason"] = utf8(reason);
    request["userName"] = utf8(userName);
    return idAnswered(principal, request);
}

std::optional<qint64> LanTransferOperation::askConfirm(RemoteDb& principal, qint64 transferId,
                                                       const QHash<QString, double>& received,
                                                       const QHash<QString, double>& damaged,
                                                       const QString& note, const QString& userName,
                                                       const QHash<QString, QStringList>& serials) {
    // The op name and the "serials" key go together: with an empty hash the request is
    // transferConfirm without the key, and with {"A1": ["S1"]} it is transferConfirmSerials with
    // it. Testing one without the other would send serials under the op that does not promise to
    // keep them.
    Json request = LanCodec::request(serials.isEmpty() ? kConfirm : kConfirmWithSerials);
    request[kTransferId] = transferId;
    request["received"] = encodedQuantities(received);
    request["damaged"] = encodedQuantities(damaged);
    request["note"] = utf8(note);
    request["userName"] = utf8(userName);
    if (!serials.isEmpty())
        request["serials"] = encodedSerials(serials);
    return idAnswered(principal, request);
}
