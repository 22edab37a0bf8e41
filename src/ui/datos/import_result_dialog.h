#pragma once

#include "ui/shared/dialogs/app_dialog.h"

struct ImportResult;

// "Resultado de la importación": how many products a file created and
// updated, and the first rows it refused. Its only button is "Cerrar".
class ImportResultDialog : public AppDialog {
    Q_OBJECT
public:
    // Rows refused beyond this many are counted but not listed.
    static constexpr int kListedErrors = 30;

    ImportResultDialog(QWidget* context, const QString& fileName, const ImportResult& result);
};
