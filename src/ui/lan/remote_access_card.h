#pragma once

#include "net/remote_access.h"
#include "ui/shared/layout/app_box.h"

#include <functional>
#include <optional>

class QVBoxLayout;

// "Una caja en otra sucursal": this PC's VPN addresses, the registers
// authorised to come in over a VPN, and the way to authorise or remove one.
// The firewall and the adapters are asked on a worker; the card rebuilds
// with each answer.
class RemoteAccessCard : public AppBox {
    Q_OBJECT
public:
    explicit RemoteAccessCard(QWidget* parent = nullptr);

    // Inside a card on a phone it keeps less room at its sides.
    void setNarrow(bool narrow);

    // Asks for the typed address in a dialog and authorises it.
    void autorizarCajaRemota();
    void autorizar(const QString& typed);
    void quitar(const QString& address);

    const QList<AdaptadorVpn>& adaptadores() const { return adaptadores_; }
    const QStringList& autorizadas() const { return autorizadas_; }
    bool busy() const { return busy_; }

private:
    void rebuild();
    // Runs `work` off the UI thread, the card busy meanwhile; `work` answers
    // why it refused, and `success` (when not empty) is told when it did not.
    void change(const std::function<std::optional<QString>()>& work, const QString& success);
    void whenChanged(const std::optional<QString>& refusal, const QString& success);
    QWidget* addressRow(const QString& address);

    QVBoxLayout* layout_;
    QList<AdaptadorVpn> adaptadores_;
    QStringList autorizadas_;
    bool busy_ = false;
};
