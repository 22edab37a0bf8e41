#include "ui/shared/text/app_delta.h"

#include "ui/shared/text/app_icon_label.h"
#include "ui/shared/text/app_label.h"

#include <QHBoxLayout>

#include <cmath>

AppDelta::AppDelta(double percent, const QString& caption, QWidget* parent)
    : QWidget(parent), percent_(percent) {
    const AppInk ink = isRise() ? AppColorRole::success : AppColorRole::danger;
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);
    row->addWidget(new AppIconLabel(arrowIcon(), ink, 13, this));
    auto* number = new AppLabel(percentText(), {12, 800, ink}, this);
    number->setObjectName(QStringLiteral("deltaNumber"));
    row->addWidget(number);
    auto* text = new AppLabel(caption, {12, 400, AppColorRole::muted}, this);
    text->setMaxLines(1);
    row->addWidget(text, 1);
}

QString AppDelta::percentText() const {
    return QString::number(std::llround(std::abs(percent_))) + QLatin1Char('%');
}

QString AppDelta::arrowIcon() const {
    return isRise() ? QStringLiteral("arrow_upward") : QStringLiteral("arrow_downward");
}
