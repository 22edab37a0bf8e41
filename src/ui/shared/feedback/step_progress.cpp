#include "ui/shared/feedback/step_progress.h"

#include "data/company/database_task.h"
#include "ui/shared/feedback/app_busy_bar.h"
#include "ui/shared/layout/box_layouts.h"
#include "ui/shared/text/app_label.h"

#include <QProgressBar>
#include <QVBoxLayout>

#include <algorithm>

StepProgress::StepProgress(const DatabaseTaskLine& line, std::function<QString(int step)> nameOf,
                           QWidget* parent)
    : QWidget(parent), nameOf_(std::move(nameOf)), bar_(appBusyBar(line)) {
    auto* layout = columnLayout(this, 4);
    step_ = new AppLabel({}, {12.5, 500, AppColorRole::muted});
    step_->setAlignment(Qt::AlignHCenter);
    step_->setWordWrap(true);
    // Centred at the bar's full width, not at the narrower width it asks for.
    bar_->setMinimumWidth(bar_->maximumWidth());
    layout->addWidget(bar_, 0, Qt::AlignHCenter);
    layout->addWidget(step_);
    // Shown with its parent while a job is out; showing it now, before it
    // has one, would open it as a window of its own.
    if (!line.busy())
        hide();
    connect(&line, &DatabaseTaskLine::busyChanged, this, [this](bool busy) {
        step_->setText({});
        setVisible(busy);
    });
    connect(&line, &DatabaseTaskLine::progressed, this, &StepProgress::showStep);
}

QString StepProgress::stepText() const {
    return step_->fullText();
}

// Reports count finished steps: the one under way is the next, and the last
// stays named until the job answers.
void StepProgress::showStep(int done, int total) {
    if (total <= 0)
        return;
    step_->setText(nameOf_(std::clamp(done + 1, 1, total)) + QStringLiteral("…"));
}
