#pragma once

#include "data/models/transfer_line.h"
#include "data/models/transfer_row.h"

#include <QList>
#include <QString>

// What a shipment document says, as read for recording it.
struct TransferShipment {
    QString reference;
    QString date;  // stored as written
    QString origin;
    QString dispatcher;
    QString note;
    QList<TransferLine> lines;  // the lines with a quantity above 0, in order

    // Whether a transfer whose stored date is `storedDate` left at the very
    // moment this shipment did; never when either date does not parse.
    bool leftAt(const QString& storedDate) const;
    // Whether `branch` names the sender, blanks around and capitals aside.
    bool isFrom(const QString& branch) const;
};

// One product of an acknowledgement.
struct TransferReceiptLine {
    QString code;
    double received = 0;
    double damaged = 0;
};

// What an acknowledgement document says.
struct TransferReceipt {
    QString reference;
    // When the goods left, as the receiver holds it; empty from versions
    // that did not write it.
    QString dispatchedAt;
    QString receivedAt;
    QString receivedBy;
    QList<TransferReceiptLine> lines;

    // Whether it tells of the transfer whose stored date is `storedDate`:
    // another branch may number its transfers the same way. Without a
    // readable dispatch date only the reference can tell.
    bool isAbout(const QString& storedDate) const;
};

// The two documents branches exchange about a transfer: the shipment, which
// says what left, and the acknowledgement, which says what arrived. Both are
// one JSON object, UTF-8, with their members in a fixed order; whole
// quantities carry a fraction part (5.0). Reading checks only the document
// itself: what needs the database is the repository's.
class TransferDocument {
public:
    static constexpr qsizetype kMaxBytes = 8 * 1024 * 1024;
    // Beyond this a quantity or an amount is no number a shop writes.
    static constexpr double kLargestNumber = 1e12;

    // Two-space indentation; `origin` is the company writing it.
    static QString shipment(const TransferRow& transfer, const QList<TransferLine>& lines,
                            const QString& origin);
    // Without any whitespace when `compact`, for a chat message.
    static QString receipt(const TransferRow& transfer, const QList<TransferLine>& lines,
                           bool compact);

    // Throws UserError with the refusal's sentence: not a shipment, a newer
    // format, a blank reference, a member of the wrong type, a number out of
    // range, a negative cost or price, a kept line without code or a code
    // twice. An empty list of lines is the caller's to refuse.
    static TransferShipment readShipment(const QString& text);
    // Throws UserError: not an acknowledgement, a blank reference, a member
    // of the wrong type, a number out of range.
    static TransferReceipt readReceipt(const QString& text);

    static QString shipmentName(const QString& reference);
    static QString receiptName(const QString& reference);
};
