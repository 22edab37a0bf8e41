#pragma once

#include "support/reporte.h"

class QWidget;

// Opens the support report dialog about the screen `pantalla`. For a problem
// the window is captured first, so the picture shows it without the dialog.
// Returns when the dialog closes.
void abrirReporte(QWidget* context, const QString& pantalla,
                  TipoReporte tipo = TipoReporte::problema);
