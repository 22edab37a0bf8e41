#pragma once

#include "platform/remote_firewall.h"
#include "ui/config/settings_card.h"

#include <QStringList>

// "Varias cajas en la misma tienda": makes this PC the principal that shares
// the open company, shows and renews the pairing code, the addresses the
// other registers reach, the public-network warning and the registers of
// another branch. Every action stores its own setting at once; the page's
// save stores nothing of it.
class LanCard : public SettingsCard {
    Q_OBJECT
public:
    explicit LanCard(const SettingsDraft& draft);

    void setMainComputer(bool on);
    void renewToken();
    void copyToken();
    void openNetworkSettings();
    PerfilDeRed perfil() const { return perfil_; }
    void setNarrow(bool narrow) override;
    bool busy() const { return fetching_; }

protected:
    void fill() override;

private:
    void rebuild();
    void refetch();
    QWidget* status();
    QWidget* avisoRedPublica();
    QWidget* codeBox();

    QStringList addresses_;
    PerfilDeRed perfil_ = PerfilDeRed::desconocido;
    bool fetching_ = false;
};
