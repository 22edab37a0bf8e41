/*
 * Lays out a title, a stretch and a figure label that starts empty; callers fill it through
 * figure(). The layout gives both labels their parent.
 */
#include "ui/shared/layout/total_bar.h"

#include "ui/shared/text/app_label.h"

#include <QHBoxLayout>

namespace {

constexpr int kInset = 4;

}  // namespace

TotalBar::TotalBar(const QString& title, AppTextStyle figureStyle, QWidget* parent)
    : QWidget(parent), figure_(new AppLabel(QString(), figureStyle)) {
    auto* bar = new QHBoxLayout(this);
    bar->setContentsMargins(kInset, kInset, kInset, 0);
    bar->addWidget(new AppLabel(title, {14, 700}));
    bar->addStretch();
    bar->addWidget(figure_);
}
