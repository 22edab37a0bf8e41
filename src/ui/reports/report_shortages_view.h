#pragma once

#include "data/models/transfer_shortage.h"

#include <QList>
#include "ui/reports/report_view.h"

// The tab "Faltantes de traslado": with which branch, and in which
// direction, goods go missing or arrive broken, and what is still on the
// road.
class ReportShortagesView : public ReportView {
    Q_OBJECT
public:
    explicit ReportShortagesView(const QList<TransferShortage>& rows, QWidget* parent = nullptr);
};
