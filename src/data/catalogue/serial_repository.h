#pragma once

#include "data/models/serial.h"
#include "data/repository.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QStringList>

#include <optional>

class AppExec;

// The serial numbers (IMEIs) of products that track each unit. Numbers are
// normalised before they are stored, compared or searched. The stock itself
// moves only through the stock operation and purchases.
class SerialRepository : public Repository {
public:
    using Repository::Repository;

    static constexpr int kSearchLimit = 30;

    // Trimmed, without any blank inside, in upper case.
    static QString normalizar(const QString& text);

    // Newest first.
    QList<Serial> allOf(qint64 productId) const;
    // In stock or returned, oldest first.
    QList<Serial> availableOf(qint64 productId) const;
    std::optional<Serial> byExact(const QString& text) const;
    // Numbers equal to the text or ending with it, the exact one first.
    QList<SerialFound> search(const QString& text) const;
    // Which of the numbers are already stored.
    QSet<QString> yaExisten(const QStringList& numbers) const;

    // Loads numbers by hand, in one transaction; refuses them all when any is
    // already stored. Returns how many were stored.
    int addToStock(const QString& code, qint64 productId, const QStringList& numbers) const;
    // Only while the number is unsold; a sold one is refused and stays.
    void remove(qint64 id) const;

    // Inside the caller's transaction. A duplicate fails on the unique index.
    static void insertForPurchase(AppExec& exec, const QString& code, qint64 productId,
                                  qint64 purchaseId, const QString& purchaseRef,
                                  const QStringList& numbers, double cost);
    // The same for goods that came from another branch; `note` says whence.
    static void insertForTransfer(AppExec& exec, const QString& code, qint64 productId,
                                  const QString& note, const QStringList& numbers, double cost);
    // The products among `codes` that keep a serial number per unit: their
    // ids by code.
    static QHash<QString, qint64> trackedAmong(AppExec& exec, const QStringList& codes);
    // Inside the sale's transaction. Refuses, before writing, a number already
    // sold or given twice; a number not stored is left alone.
    static void markSold(AppExec& exec, const QString& customer, qint64 saleId,
                         const QString& saleRef, const QStringList& numbers);
    // Gives numbers back: the listed ones whatever their state, else every
    // sold number of the sale.
    static void release(AppExec& exec, const QStringList& serials = {},
                        std::optional<qint64> saleId = std::nullopt);

private:
    // Numbers that entered the stock with a document; `origin` holds the
    // columns that name it.
    static void insertArrived(AppExec& exec, const QString& code, qint64 productId,
                              const QStringList& numbers, double cost, const Row& origin);
    static QStringList normalisedUnique(const QStringList& numbers);
    static QStringList storedAmong(AppExec& exec, const QStringList& normalised,
                                   const QString& extraCondition = {});
};
