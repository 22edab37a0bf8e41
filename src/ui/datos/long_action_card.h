#pragma once

#include "ui/shared/layout/app_box.h"

#include <QList>
#include <QWidget>

// A card of the data page whose controls start long actions: the page keeps
// them disabled while one runs.
class LongActionCard : public AppBox {
    Q_OBJECT
public:
    using AppBox::AppBox;

    const QList<QWidget*>& busyControls() const { return busyControls_; }

protected:
    template <typename Control>
    Control* waitingWhileBusy(Control* control) {
        busyControls_ << control;
        return control;
    }

private:
    QList<QWidget*> busyControls_;
};
