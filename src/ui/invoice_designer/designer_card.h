#pragma once

#include "ui/shared/layout/app_box.h"

class QString;

// A titled card of a designer's panel: icon and title, a muted subtitle when
// there is one, then the content.
class DesignerCard : public AppBox {
    Q_OBJECT
public:
    DesignerCard(QWidget* content, const QString& subtitle, const QString& icon,
                 const QString& title, QWidget* parent = nullptr);
};
