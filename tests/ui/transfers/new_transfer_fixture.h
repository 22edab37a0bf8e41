#pragma once

#include "transfers_fixture.h"

#include <QList>
#include <QString>

#include <optional>

class NewTransferLineRow;
class NewTransferPage;

// The new-transfer page of "Bodega Central" shown in a window, with what it
// closed with.
class NewTransferTest : public TransfersTest {
protected:
    void TearDown() override;

    NewTransferPage* showNewTransfer(const QList<Company>& destinations, int width = 1366,
                                     int height = 768);
    // Waits until no list is read and no dispatch runs.
    bool settleNew() const;
    // Types `text` into the field as the keyboard does, one key at a time.
    static void type(QWidget* field, const QString& text);
    // Empties the search and types `text` into it, then waits for the list.
    void search(const QString& text);
    NewTransferLineRow* row(const QString& code) const;
    // Empties the product's quantity field and types `text` into it.
    void typeQuantity(const QString& code, const QString& text);
    // Chooses the destination entry that reads `text`.
    void chooseDestination(const QString& text);
    // Presses "Mandar traslado" and answers the question with "Despachar",
    // or closes it when `confirm` is false; returns what the question said.
    QString pressSend(bool confirm = true);
    // Every entry of the destination drop-down.
    QStringList destinationEntries() const;

    NewTransferPage* newPage = nullptr;
    std::optional<bool> closedWith;
};
