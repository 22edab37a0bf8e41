#pragma once

#include <QWidget>

#include <functional>

class QPushButton;

// The settings' test prints: a test sheet on the receipt printer and a sample
// order for the kitchen or, while a bar printer is set, for the bar. Each
// stores the page's settings first and answers with a toast, or with the
// on-screen preview when no printer is set up.
class PrinterTestButtons : public QWidget {
    Q_OBJECT
public:
    // `saveFirst` stores the page's settings without a toast; false stops the test.
    explicit PrinterTestButtons(std::function<bool()> saveFirst, QWidget* parent = nullptr);

    void _probarImpresora();
    void _probarComanda(bool bar);
    // Shows the bar test only while a bar printer is chosen.
    void refresh();

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::function<bool()> saveFirst_;
    QPushButton* barTest_;
};
