#pragma once

#include "ui/shared/dialogs/app_dialog.h"

struct DemoResult;

// "Demo lista": what a sample load created, counted in chips, and why SAR
// invoicing stayed off. Its only button is "Empezar".
class DemoResultDialog : public AppDialog {
    Q_OBJECT
public:
    DemoResultDialog(QWidget* context, const DemoResult& result);
};
