#pragma once

#include "selling/kitchen_round.h"

#include <QObject>
#include <QString>

#include <functional>

// A kitchen round of an order, however it is sent (the hold dialog's
// "Mandar la comanda", "Comanda" on the tables page): the order's unsent
// lines are stamped sent in one step and then printed, the dishes to the
// kitchen printer and the drinks to the bar's when there is one. Stamped
// before printing, so a second press while the tickets print sends nothing
// again, and what went out never goes twice.
class KitchenRoundSender {
public:
    // What every station's ticket of the round carries around its lines.
    struct Ticket {
        QString name;
        QString cashier;
        QString note;
    };

    // False when the order had nothing new: nothing is stamped or printed and
    // `done` never runs. Otherwise `done` gets the round on the calling thread
    // once every station answered, only while `caller` exists. A database
    // error raises; lines already stamped stay sent.
    static bool send(qint64 orderId, const Ticket& ticket, QObject* caller,
                     std::function<void(const KitchenRound&)> done);
};
