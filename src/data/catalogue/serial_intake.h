#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class AppExec;

// What a line of a document brings of a product that keeps a serial number
// per unit.
struct SerialLine {
    QString name;
    qint64 units = 0;
    QStringList numbers;
};

// A line of a document still to be received whose product keeps a serial
// number per unit.
struct SerialNeed {
    QString code;
    QString name;
    int units = 0;
    bool operator==(const SerialNeed& other) const = default;
};

// The rules for serial numbers that enter the stock with a document (a
// purchase, a received order or transfer), checked inside the document's
// transaction before it writes any of them.
class SerialIntake {
public:
    // How the refusals name the document.
    struct Words {
        // "esta misma compra"
        QString document;
        // Said after numbers already stored: where to look. May be empty.
        QString recheck;
    };
    static const Words kPurchase;
    static const Words kTransfer;

    // Refuses a line whose numbers are not one per unit, a number twice in
    // the document and a number already stored, with the sentence that names
    // them. Blanks are no numbers.
    static void check(AppExec& exec, const QList<SerialLine>& lines, const Words& words);
};
