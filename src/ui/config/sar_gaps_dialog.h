#pragma once

#include "ui/shared/dialogs/app_dialog.h"

#include <QStringList>

// "Faltan datos del SAR": what the invoice set-up lacks, one "Falta ..." row
// per gap. Its only button, "Completar", closes it; the page then takes the
// user to the first missing field.
class SarGapsDialog : public AppDialog {
    Q_OBJECT
public:
    SarGapsDialog(QWidget* context, const QStringList& gaps);
};
