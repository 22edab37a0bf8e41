#pragma once

#include "data/models/repair.h"

#include <QWidget>

class AppScroller;

// Where a repair stands: the five steps from "Recibido" to "Entregado" with
// those reached marked, or, once closed without delivery, a red box with
// the closing and its note.
class RepairStatusBar : public QWidget {
    Q_OBJECT
public:
    explicit RepairStatusBar(const Repair& repair, bool compact, QWidget* parent = nullptr);

    // The statuses of the steps, in order.
    static const QList<QString>& steps();
    // How many steps are marked done: 0 on a repair closed without delivery
    // and on a status that is none of the steps.
    int doneSteps() const { return done_; }

protected:
    // On a narrow screen the bar scrolls to the current step.
    void showEvent(QShowEvent* event) override;

private:
    QWidget* closedBox(const Repair& repair);
    QWidget* stepRow(int current, bool compact);

    int done_ = 0;
    AppScroller* scroller_ = nullptr;
    QWidget* currentStep_ = nullptr;
};
