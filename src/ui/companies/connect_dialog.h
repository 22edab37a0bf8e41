#pragma once

#include "data/models/company.h"
#include "net/found_principal.h"
#include "ui/shared/dialogs/app_dialog.h"

#include <QFutureWatcher>

#include <functional>
#include <optional>

class AppLabel;
class AppSwitch;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QVBoxLayout;

// Pairs this PC as a cash register of a principal PC, found on the network or
// typed by hand: tests the pairing code with a "hello" and registers the new
// remote company.
class ConnectDialog : public AppDialog {
    Q_OBJECT
public:
    using Search = std::function<QList<FoundPrincipal>()>;
    // The discovery this dialog runs (the real broadcast search unless replaced).
    static void setSearch(Search search);

    explicit ConnectDialog(QWidget* context);
    ~ConnectDialog() override;

    void search();
    void setManual(bool manual);
    void select(const FoundPrincipal& principal);
    void conectar();

    bool isSearching() const { return searching_; }
    bool isManual() const { return manual_; }
    bool isConnecting() const { return connecting_; }
    // Whether the paired company is to open by itself at every start.
    bool opensAtStart() const { return opensAtStart_; }
    AppSwitch* opensAtStartSwitch() const { return opensAtStartSwitch_; }
    const QString& error() const { return error_; }
    QLineEdit* codeField() const { return code_; }
    QLineEdit* addressField() const { return address_; }
    QLineEdit* portField() const { return port_; }

protected:
    int naturalCardHeight(int cardWidth) const override;

private:
    struct Hello {
        bool ok = false;
        QString company;
        QString sentence;
    };

    void redraw();
    QWidget* foundRow(const FoundPrincipal& principal);
    void paired(const QString& host, int port, const QString& code, const Hello& answer);

    QList<FoundPrincipal> found_;
    std::optional<FoundPrincipal> selected_;
    bool searching_ = true;
    bool manual_ = false;
    bool connecting_ = false;
    bool opensAtStart_ = true;
    QString error_;

    QWidget* listMode_;
    AppLabel* status_;
    QPushButton* again_;
    QProgressBar* spinner_;
    QVBoxLayout* rows_;
    QWidget* manualMode_;
    QLineEdit* address_;
    QLineEdit* port_;
    QLineEdit* code_;
    AppSwitch* opensAtStartSwitch_;
    QWidget* errorBox_;
    AppLabel* errorText_;
    QFutureWatcher<QList<FoundPrincipal>> searchWatcher_;
    QFutureWatcher<Hello> helloWatcher_;
};

// The new remote company, or none when the dialog is closed.
std::optional<Company> showConnectToPrincipal(QWidget* context);
