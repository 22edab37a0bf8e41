/*
 * Stamps an order's unsent lines as sent, splits them between kitchen and bar, starts one ticket
 * for each station that prints and gathers the answers into a single round. The round is shared by
 * the callbacks, which keep it alive until the last of them has run. Whichever answer comes last
 * hands the round to `done`.
 */
#include "selling/kitchen_round_sender.h"

#include "core/clock.h"
#include "data/sales/table_repository.h"
#include "data/settings/print_settings.h"
#include "printing/print_queue.h"
#include "printing/printer_service.h"

#include <QMetaObject>

#include <memory>
#include <optional>

namespace {

// A station's ticket of the lines of a round.
KitchenOrderData stationTicket(const KitchenRoundSender::Ticket& ticket,
                               const QList<PendingLine>& lines, int round, const QString& station) {
    KitchenOrderData data;
    data.name = ticket.name;
    data.time = Clock::now();
    data.cashier = ticket.cashier;
    data.note = ticket.note;
    for (const PendingLine& line : lines)
        data.items << KitchenOrderItem{line.name, line.note, line.qty};
    data.round = round;
    data.station = station;
    return data;
}

// Gathers the answers of a round's stations as the print worker gives them.
struct RoundInFlight {
    KitchenRound round;
    int waiting = 0;
    std::function<void(const KitchenRound&)> done;

    // With two stations waiting, the first answer takes the count to 1 and the second to 0, which
    // runs `done` once. The count has no lock, so the answers must arrive on one thread.
    void arrived() {
        if (--waiting == 0)
            done(round);
    }
};

}  // namespace

bool KitchenRoundSender::send(qint64 orderId, const Ticket& ticket, QObject* caller,
                              std::function<void(const KitchenRound&)> done) {
    const TableRepository tables;
    const QList<PendingLine> lines = tables.sendRound(orderId);
    if (lines.isEmpty())
        return false;
    auto flight = std::make_shared<RoundInFlight>();
    flight->round.tableName = ticket.name;
    flight->round.lines = lines;
    flight->round.number = tables.roundNumber(orderId);
    flight->done = std::move(done);
    const QList<PendingLine> kitchen = flight->round.kitchenLines();
    const QList<PendingLine> bar = flight->round.barLines();
    const bool barPrints = !bar.isEmpty() && PrintSettings::hasBar();
    // Drinks with no bar printer are already stamped sent, so the bar gets an empty result, which
    // sets it apart from a station that had no lines.
    if (!bar.isEmpty() && !barPrints)
        flight->round.bar = PrintResult{};
    const int number = flight->round.number;
    std::optional<QFuture<PrintResult>> kitchenJob;
    std::optional<QFuture<PrintResult>> barJob;
    if (!kitchen.isEmpty())
        kitchenJob = PrinterService::instance().printKitchenOrder(
            stationTicket(ticket, kitchen, number, QStringLiteral("COCINA")));
    if (barPrints)
        barJob = PrinterService::instance().printBarOrder(
            stationTicket(ticket, bar, number, QStringLiteral("BARRA")));
    // The count must be complete before a callback is attached: if the stations were counted one
    // by one, an early kitchen answer could reach 0 and finish the round without the bar's.
    flight->waiting = (kitchenJob ? 1 : 0) + (barJob ? 1 : 0);
    // Only a round of nothing but drinks, with no bar printer, gets here, since an empty round has
    // already returned.
    if (flight->waiting == 0) {
        // Nothing to print here: still answered later, as a printed round is.
        QMetaObject::invokeMethod(
            caller, [flight] { flight->done(flight->round); }, Qt::QueuedConnection);
        return true;
    }
    if (kitchenJob)
        PrintQueue::whenDone(*kitchenJob, caller, [flight](const PrintResult& result) {
            flight->round.kitchen = result;
            flight->arrived();
        });
    if (barJob)
        PrintQueue::whenDone(*barJob, caller, [flight](const PrintResult& result) {
            flight->round.bar = result;
            flight->arrived();
        });
    return true;
}
