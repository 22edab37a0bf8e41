#pragma once

#include "ui/shared/layout/app_box_decoration.h"

#include <QFrame>

// A plain container painted with a box decoration; `appCard()` by default.
class AppBox : public QFrame {
    Q_OBJECT
public:
    explicit AppBox(QWidget* parent = nullptr, AppBoxDecoration decoration = appCard());

    void setDecoration(AppBoxDecoration decoration);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    AppBoxDecoration decoration_;
};
