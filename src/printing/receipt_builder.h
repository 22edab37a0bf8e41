#pragma once

#include "printing/receipt_data.h"
#include "printing/receipt_options.h"
#include "printing/ticket_layout.h"

#include <QByteArray>
#include <QString>
#include <QStringList>


// The sale ticket in two renderings of the same content: the ESC/POS bytes
// for the printer and a plain-text twin of the same width for the screen.
// What it shows and the order of its blocks come with it; only the logo's
// picture is read at each rendering.
class ReceiptBuilder {
public:
    // Without `drawerKick` the bytes never open the drawer (a reprint).
    ReceiptBuilder(ReceiptData data, int width, ReceiptOptions options, TicketLayout layout,
                   bool drawerKick = true);
    // With the print settings and the ticket layout in force now.
    static ReceiptBuilder withCurrentSettings(ReceiptData data, int width, bool drawerKick = true);

    QByteArray toEscPos() const;
    QString toPlainText() const;

private:
    // What the balance of the sale is, worked out once per rendering.
    struct Balance {
        double owed = 0;
        bool due = false;
    };

    Balance balance() const;
    // The text lines of one block; both renderings print these, except that
    // the printer gets the logo and the codes as commands.
    QStringList blockLines(TicketBlock block, const TicketLayout& layout,
                            const Balance& balance) const;
    QByteArray codesEscPos() const;
    QByteArray blockBytes(TicketBlock block, const TicketLayout& layout,
                          const Balance& balance) const;

    void businessLines(QStringList& lines) const;
    void documentLines(QStringList& lines) const;
    void dateAndCustomerLines(QStringList& lines) const;
    void productLines(QStringList& lines) const;
    void totalLines(QStringList& lines, const TicketLayout& layout) const;
    void paymentLines(QStringList& lines, const Balance& balance) const;
    void creditLines(QStringList& lines, const Balance& balance) const;
    void codeLines(QStringList& lines) const;
    void footerLines(QStringList& lines) const;

    QByteArray encode(const QString& text) const;
    // Every line of the header, the document and the buyer wraps at words,
    // never cut, however narrow the ticket: a fiscal document must show its
    // CAI and its buyer whole.
    QStringList wrap(const QString& text) const;
    QStringList centred(const QString& text) const;
    QString pair(const QString& left, const QString& right) const;
    QString money(double amount) const;
    // The TOTAL pair on `columns` columns (half the width when it prints large).
    QString totalLine(int columns) const;

    ReceiptData data_;
    int width_;
    ReceiptOptions options_;
    TicketLayout layout_;
    bool drawerKick_;
};
