#pragma once

#include "support/support_report.h"

class QWidget;

// Opens the support report dialog about the screen `screen`. For a problem
// the window is captured first, so the picture shows it without the dialog.
// Returns when the dialog closes.
void openSupportReport(QWidget* context, const QString& screen,
                       ReportKind kind = ReportKind::problem);
