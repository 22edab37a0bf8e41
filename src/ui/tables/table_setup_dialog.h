#pragma once

#include "data/models/dining_table.h"
#include "data/sales/table_repository.h"

#include <QList>
#include <QWidget>

class QLineEdit;
class QVBoxLayout;

// Opens the set-up of the dining room over `context` and returns once it is
// closed: every change is stored as it is made.
void showTableSetupDialog(QWidget* context);

// The body of the set-up: tables created in runs ("Mesa 1" to "Mesa 10"),
// renamed, given a zone and seats, taken out of the room and put back. Tables
// are never deleted, only taken out.
class TableSetupDialog : public QWidget {
    Q_OBJECT
public:
    explicit TableSetupDialog(QWidget* parent = nullptr);

    void load();
    void crearRango();
    void editar(const DiningTable& table);
    void quitar(const DiningTable& table);
    void devolver(const DiningTable& table);

    QLineEdit* prefixField() const { return prefix_; }
    QLineEdit* fromField() const { return from_; }
    QLineEdit* toField() const { return to_; }
    QLineEdit* zoneField() const { return zone_; }
    const QList<DiningTable>& tables() const { return tables_; }
    bool loading() const { return loading_; }

private:
    void rebuildList();
    QWidget* creator();
    // The tables' chips in a wrapping row named `name`.
    QWidget* chipFlow(const QString& name, const QList<DiningTable>& tables,
                      QWidget* (TableSetupDialog::*chipOf)(const DiningTable&));
    QWidget* chip(const DiningTable& table);
    QWidget* removedChip(const DiningTable& table);

    TableRepository repo_;
    QLineEdit* prefix_;
    QLineEdit* from_;
    QLineEdit* to_;
    QLineEdit* zone_;
    QList<DiningTable> tables_;
    bool loading_ = true;
    QVBoxLayout* list_;
};
