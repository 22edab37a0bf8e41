#pragma once

#include <QWidget>

class QStackedLayout;

// The settings of the company. A tile can push a full page over the settings,
// which its "Volver" takes away again.
class ConfiguracionPage : public QWidget {
    Q_OBJECT
public:
    explicit ConfiguracionPage(QWidget* parent = nullptr);

    // The page pushed over the settings, or null.
    QWidget* pushedPage() const { return pushed_; }
    void openInvoiceDesigner();
    void openTicketDesigner();

private:
    QWidget* documentCard();
    QWidget* printerCard();
    void push(QWidget* page);
    void pop();

    QStackedLayout* stack_;
    QWidget* pushed_ = nullptr;
};
