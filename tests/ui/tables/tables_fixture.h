#pragma once

#include "data/models/held_item.h"
#include "data/models/table_state.h"
#include "support/temp_company.h"

#include <QList>
#include <QString>
#include <QWidget>

#include <utility>

#include <gtest/gtest.h>

class PosScreen;
class QPushButton;
class QStackedWidget;
class TableCard;
class TablesPage;

// The visible child of that name: a rebuilt part leaves its old widgets
// hidden until they are deleted.
template <typename T = QWidget>
T* visibleChild(QWidget* parent, const QString& name) {
    for (T* child : parent->findChildren<T*>(name))
        if (child->isVisible())
            return child;
    return nullptr;
}

// A temporary company with the module "Mesas" on, signed in as its principal
// administrator, with dining tables, products and orders seated at tables.
class TablesTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    qint64 addTable(const QString& name, const QString& zone = {}, int seats = 4);
    // A product of the catalogue; a drink skips the kitchen.
    qint64 addProduct(const QString& code, const QString& name, double price, bool drink = false);
    // A line of that product.
    static HeldItem line(qint64 productId, const QString& name, double qty, double price,
                         const QString& note = {});
    // An order of the lines seated at the table, saved by "Ana".
    qint64 seat(qint64 tableId, const QString& name, const QList<HeldItem>& lines);
    void openRegister();
    QString lastActivity(const QString& kind);
    qint64 countOf(const QString& table);

    TablesPage* showPage(int width = 1366, int height = 768);
    // The room and the selling screen in one stack, as the shell holds them,
    // with the room on screen; the room's way to "POS" shows the selling screen.
    std::pair<QStackedWidget*, PosScreen*> showRoomAndCounter();
    void reload() const;
    TableCard* card(const QString& tableName) const;
    // The visible button of the card that reads `text`.
    QPushButton* cardButton(const QString& tableName, const QString& text) const;
    void tap(const QString& tableName) const;
    void press(const QString& tableName, const QString& text) const;
    const TableState& stateOf(const QString& tableName) const;

    TempCompany company;
    TablesPage* page = nullptr;
};
