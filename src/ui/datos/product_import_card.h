#pragma once

#include "ui/datos/explained_action_card.h"

class DatabaseTaskLine;

// "Importar productos": load a catalogue from a spreadsheet or CSV file, or
// save the template that shows its columns. While the page's import runs, its
// bar shows how many rows are done.
class ProductImportCard : public ExplainedActionCard {
    Q_OBJECT
public:
    explicit ProductImportCard(const DatabaseTaskLine& importLine, QWidget* parent = nullptr);

Q_SIGNALS:
    // "Importar archivo"
    void importRequested();
    // "Descargar plantilla"
    void templateRequested();
};
