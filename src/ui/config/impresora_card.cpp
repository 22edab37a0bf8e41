#include "ui/config/impresora_card.h"

#include "ui/config/printer_test_buttons.h"

#include <QVBoxLayout>

ImpresoraCard::ImpresoraCard(SettingsDraft& d, std::function<bool()> saveFirst)
    : SettingsCard(d, QStringLiteral("print"), QStringLiteral("Impresora y recibos"),
                   QStringLiteral("Configura la impresión de tus ventas.")) {
    body()->addWidget(new PrinterTestButtons(std::move(saveFirst)));
}
