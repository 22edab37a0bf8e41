#pragma once

#include <QWidget>

#include <memory>

class AppLabel;
class AppSearchField;
class PosScreenState;
class PosWidgetPrompts;
class QListWidget;
class QProgressBar;
class QStackedLayout;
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
    QListWidget* lines() const { return lines_; }
    AppLabel* totalLabel() const { return total_; }
    WhatsAppOrderButton* whatsAppButton() const { return whatsApp_; }

private:
    QWidget* buildSale();
    void submitScan();
    void redraw();

    std::unique_ptr<PosWidgetPrompts> prompts_;
    std::unique_ptr<PosScreenState> state_;
    QStackedLayout* stack_;
    QProgressBar* progress_;
    AppSearchField* search_;
    WhatsAppOrderButton* whatsApp_;
    QListWidget* lines_;
    AppLabel* total_;
};
