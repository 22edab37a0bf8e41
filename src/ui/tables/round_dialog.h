#pragma once

#include "data/models/pending_line.h"
#include "printing/print_result.h"
#include "selling/kitchen_round.h"

#include <QList>
#include <QString>
#include <QWidget>

// The body of the dialog that tells the waiter what a round sent and whether
// it printed; when it did not, the lines to pass on by hand.
class RoundDialog : public QWidget {
    Q_OBJECT
public:
    explicit RoundDialog(const KitchenRound& round, QWidget* parent = nullptr);

    // Shows the round over `context` until "Listo".
    static void show(QWidget* context, const KitchenRound& round);
    static QString subtitle(const KitchenRound& round);
    // The text of a station's print status; `station` is "cocina" or "barra".
    static QString estadoImpresion(const PrintResult& result, const QString& station);

private:
    QWidget* bloqueEstacion(const QString& station, const QList<PendingLine>& lines,
                            const PrintResult& result, bool withHeader);
    QWidget* lineaComanda(const PendingLine& line);
};
