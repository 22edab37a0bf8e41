#pragma once

#include <QObject>

// Sees every pointer press anywhere in the program and records whether it came
// from a finger or a mouse (`kTouchInput`). Lets every event through.
class ObservadorDePuntero : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
