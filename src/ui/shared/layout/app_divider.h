#pragma once

#include <QFrame>

// A 1-px line in the theme's line colour.
class AppDivider : public QFrame {
    Q_OBJECT
public:
    explicit AppDivider(QWidget* parent = nullptr);
};
