#pragma once

#include "ui/shared/layout/app_box.h"
#include "ui/shared/theme/app_ink.h"

#include <QString>

class AppFitText;

// One figure of the register's summary: icon, label (two lines at most), an
// optional muted sub-label and the value, shrunk to fit on one line. A
// highlighted tile is tinted with its colour.
class CajaStatTile : public AppBox {
    Q_OBJECT
public:
    CajaStatTile(const QString& icon, const QString& label, const QString& subLabel,
                 const QString& value, AppInk ink, bool highlight = false,
                 QWidget* parent = nullptr);

    const QString& label() const { return label_; }
    QString value() const;

private:
    QString label_;
    AppFitText* value_;
};
