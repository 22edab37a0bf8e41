#pragma once

#include "ui/shared/layout/app_responsive_widget.h"

#include <QList>

class QBoxLayout;

// Controls side by side, each an equal share of the width, 12 apart; stacked
// full width, 10 apart, on a phone-sized window.
class AppFieldsRow : public AppResponsiveWidget {
    Q_OBJECT
public:
    explicit AppFieldsRow(const QList<QWidget*>& controls, QWidget* parent = nullptr);
    // Side by side, `control` keeps its own width at the foot of the row
    // (a button beside a field) instead of an equal share.
    void keepNatural(QWidget* control);
    // Side by side, `control` takes `stretch` shares of the width.
    void setShare(QWidget* control, int stretch);

protected:
    void phoneChanged(bool phone) override;

private:
    QBoxLayout* row_;
};
