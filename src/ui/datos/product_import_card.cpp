/*
 * Offers the import of a product file and the download of its template, but does neither itself:
 * each button only emits a signal for the owner of the card to act on. Both buttons are registered
 * as busy controls, so the page can disable them during a long action, and a progress bar fed by
 * the import's task line closes the card.
 */
#include "ui/datos/product_import_card.h"

#include "ui/shared/buttons/app_outlined_button.h"
#include "ui/shared/buttons/app_primary_button.h"
#include "ui/shared/feedback/app_busy_bar.h"
#include "ui/shared/layout/flow_layout.h"

#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

ProductImportCard::ProductImportCard(const DatabaseTaskLine& importLine, QWidget* parent)
    : ExplainedActionCard(
          QStringLiteral("upload_file"), QStringLiteral("Importar productos"), AppColorRole::accent,
          QStringLiteral(
              "Cargá tu catálogo de una vez desde Excel o CSV. Columnas: nombre, codigo, "
              "categoria, unidad, costo, precio, stock. Si el código ya existe, se "
              "actualiza en vez de duplicarse."),
          12, parent) {
    QVBoxLayout* layout = column();

    auto* buttons = new QWidget;
    auto* row = new FlowLayout(buttons, 8);
    // Both buttons are held as QPushButton pointers because the braced list in the loop below
    // needs a single element type.
    QPushButton* import =
        new AppPrimaryButton(QStringLiteral("table_view"), QStringLiteral("Importar archivo"),
                             [this] { Q_EMIT importRequested(); });
    QPushButton* download = appOutlinedButton(
        QStringLiteral("Descargar plantilla"), [this] { Q_EMIT templateRequested(); },
        QStringLiteral("download"));
    // Side by side in the flow, the two stand as high as each other.
    const int height = std::max(import->sizeHint().height(), download->sizeHint().height());
    for (QPushButton* button : {import, download}) {
        button->setFixedHeight(height);
        // waitingWhileBusy() records the button and returns it, so registering and placing it take
        // one step.
        row->addWidget(waitingWhileBusy(button));
    }
    layout->addWidget(buttons);

    QProgressBar* bar = appBusyBar(importLine);
    bar->setObjectName(QStringLiteral("importProgress"));
    layout->addWidget(bar);
}
