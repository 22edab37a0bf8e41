#pragma once

#include "data/models/payroll_item.h"
#include "data/models/payroll_run.h"
#include "ui/shared/dialogs/app_dialog.h"

#include <QList>

class AppPrimaryButton;
template <typename T>
class AppDataList;

// One stored payroll run: each employee's line, the run's totals and, for a
// draft, the button that pays it.
class PayrollRunDetail : public AppDialog {
    Q_OBJECT
public:
    static constexpr int kWidth = 820;

    // True when "Marcar como pagada" was pressed (the dialog is closed by then).
    static bool ask(QWidget* context, const PayrollRun& run, const QList<PayrollItem>& lines);

    PayrollRunDetail(QWidget* context, const PayrollRun& run, const QList<PayrollItem>& lines);

    AppDataList<PayrollItem>* lines() const { return lines_; }
    // None for a paid run.
    AppPrimaryButton* payButton() const { return payButton_; }

private:
    void buildLines(const QList<PayrollItem>& lines);
    QWidget* buildTotals(const PayrollRun& run);

    AppDataList<PayrollItem>* lines_ = nullptr;
    AppPrimaryButton* payButton_ = nullptr;
};
