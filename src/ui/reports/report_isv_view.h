#pragma once

#include "ui/reports/report_view.h"

#include <functional>

struct IsvDeclaration;
struct ReportData;
struct TaxSummary;

// The tab "ISV": the month's declaration (ISV charged against ISV paid on
// purchases) with its export for the accountant, the three figures and the
// period's sales split into taxed and exempt. Sales at an ISV rate of 0 say
// so above it all, with the way to the settings (`openSettings`).
class ReportIsvView : public ReportView {
    Q_OBJECT
public:
    ReportIsvView(const ReportData& data, const std::function<void()>& onExport,
                  const std::function<void()>& openSettings = {}, QWidget* parent = nullptr);

    // "ISV cobrado (15%)" with the business's own rate.
    static QString chargedLabel(double rate);

private:
    static QWidget* declaration(const IsvDeclaration& isv, const std::function<void()>& onExport);
    static QWidget* result(const IsvDeclaration& isv);
    static QWidget* summary(const TaxSummary& tax, double rate);
    static QWidget* row(const QString& label, const QString& value, bool accent = false);
    static QWidget* note(const QString& icon, const QString& text, bool warning);
};
