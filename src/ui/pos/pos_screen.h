#pragma once

#include <QList>
#include <QWidget>

#include <functional>

#include <memory>

class AppLabel;
class AppSearchField;
class AppTappable;
class CartLineRow;
class ClosedRegisterGate;
class PosScreenState;
class PosWidgetPrompts;
class QProgressBar;
class QPushButton;
class QStackedLayout;
class QVBoxLayout;
class WhatsAppOrderButton;

// The selling page: built once by the shell and kept, so the cart survives a
// visit to another module. The state does the work; this page draws it.
class PosScreen : public QWidget {
    Q_OBJECT
public:
    static inline const QString kModuleLabel = QStringLiteral("POS");

    explicit PosScreen(QWidget* parent = nullptr);
    ~PosScreen() override;

    PosScreenState& state() { return *state_; }
    AppSearchField* searchBox() const { return search_; }
    // The customer selector over the lines.
    AppTappable* customerBox() const { return customerBox_; }
    AppLabel* customerName() const { return customerName_; }
    const QList<CartLineRow*>& lines() const { return rows_; }
    AppLabel* totalLabel() const { return total_; }
    WhatsAppOrderButton* whatsAppButton() const { return whatsApp_; }
    // "Factura CAI", "Factura · RTN" or "Sin valor fiscal"; only with SAR set up.
    QPushButton* fiscalButton() const { return fiscal_; }
    // Shown in place of the selling layout while no register is open.
    ClosedRegisterGate* gate() const { return gate_; }

private:
    QWidget* buildSale();
    QWidget* buildCustomerBox(QWidget* parent);
    void redrawLines();
    // Runs a line action through `guarded`.
    std::function<void()> onLine(void (PosScreenState::*action)(int), int index);
    void submitScan();
    void redraw();

    std::unique_ptr<PosWidgetPrompts> prompts_;
    std::unique_ptr<PosScreenState> state_;
    QStackedLayout* stack_;
    QProgressBar* progress_;
    AppSearchField* search_;
    WhatsAppOrderButton* whatsApp_;
    AppTappable* customerBox_;
    AppLabel* customerName_;
    QVBoxLayout* linesLayout_;
    QList<CartLineRow*> rows_;
    AppLabel* total_;
    QPushButton* fiscal_;
    ClosedRegisterGate* gate_;
};
