#pragma once

#include "data/models/batch.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>

// What the batches add up to on one day: how many are expired, soon and in
// date, and what the expired and the soon ones are worth at cost.
struct BatchFigures {
    int expired = 0;
    int soon = 0;
    int ok = 0;
    double expiredValue = 0;
    double valueAtRisk = 0;

    // A batch is worth its quantity at the cost of the product of its code;
    // nothing when no product has that code.
    static double valueOf(const Batch& batch, const QHash<QString, double>& costByCode);
    static BatchFigures of(const QList<Batch>& batches, const QHash<QString, double>& costByCode,
                           int alertDays, const QDate& today);

    int total() const { return expired + soon + ok; }
    // Whether the page warns: something is expired or about to.
    bool warns() const { return expired > 0 || soon > 0; }
    // The warning's two lines: the expired ones first, else the soon ones.
    QString warningTitle() const;
    QString warningLine() const;
};
