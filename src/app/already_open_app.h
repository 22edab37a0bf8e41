#pragma once

#include <QWidget>

// Shown when another copy runs but its window could not be brought forward.
// Its only button ends this copy with exit code 0.
class AlreadyOpenApp : public QWidget {
    Q_OBJECT
public:
    explicit AlreadyOpenApp(QWidget* parent = nullptr);
};
