#pragma once

#include "ui/shared/layout/app_box.h"
#include "ui/shared/theme/app_ink.h"

class AppLabel;

// The tinted line under a report table: its label in bold at the left and
// the amount in large heavy type at the right.
class ReportTotalBox : public AppBox {
    Q_OBJECT
public:
    ReportTotalBox(const QString& label, const QString& amount, AppInk ink,
                   QWidget* parent = nullptr);

    AppLabel* amountLabel() const { return amount_; }

private:
    AppLabel* amount_;
};
