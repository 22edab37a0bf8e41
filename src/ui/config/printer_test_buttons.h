#pragma once

#include <QObject>

#include <functional>

class QPushButton;
class QWidget;

// The settings' test prints: a test sheet on the receipt printer and a sample
// order for the kitchen or, while a bar printer is set, for the bar. Each
// stores the page's settings first, stops when that save did not store, and
// answers with a toast, or with the on-screen preview when no printer is set
// up. The jobs go to the print worker; a page closed meanwhile hears nothing.
class PrinterTestButtons : public QObject {
    Q_OBJECT
public:
    // `saveFirst` stores the page's settings without a toast; false stops the test.
    PrinterTestButtons(std::function<bool()> saveFirst, QWidget* parent);

    // The buttons, for the card to place; each is made once.
    QWidget* receiptTest();
    QPushButton* kitchenTest();
    QPushButton* barTest();

    void testPrinter();
    void testKitchenTicket(bool bar);
    // Shows the bar test only while a bar printer is chosen.
    void refresh();

private:
    QWidget* context() const;

    std::function<bool()> saveFirst_;
    QPushButton* barTest_ = nullptr;
};
