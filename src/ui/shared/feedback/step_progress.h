#pragma once

#include <QWidget>

#include <functional>

class AppLabel;
class DatabaseTaskLine;
class QProgressBar;

// The bar of a line whose jobs work in named steps, with the step under way
// named under it ("Guardando una copia de lo actual…"). Shown while the line
// has a job out; the job reports how many steps finished and of how many.
class StepProgress : public QWidget {
    Q_OBJECT
public:
    // `nameOf` names step 1 to the job's total.
    StepProgress(const DatabaseTaskLine& line, std::function<QString(int step)> nameOf,
                 QWidget* parent = nullptr);

    QProgressBar* bar() const { return bar_; }
    // The step under way as shown; empty until the job's first report.
    QString stepText() const;

private:
    void showStep(int done, int total);

    std::function<QString(int)> nameOf_;
    QProgressBar* bar_;
    AppLabel* step_;
};
