#pragma once

#include "ui/shared/layout/app_box.h"
#include "ui/shared/theme/app_ink.h"

#include <QString>

class AppLabel;
class QVBoxLayout;

// A soft box of figures, one label and its value to a line, with dividers
// between groups: the totals of a statement or of a payment.
class AppFiguresBox : public AppBox {
    Q_OBJECT
public:
    struct Line {
        QWidget* row = nullptr;
        AppLabel* label = nullptr;
        AppLabel* value = nullptr;
    };

    explicit AppFiguresBox(QWidget* parent = nullptr);

    Line addLine(const QString& label, const QString& value, AppInk ink = AppColorRole::text,
                 bool bold = false);
    void addDivider();

private:
    QVBoxLayout* column_;
};
