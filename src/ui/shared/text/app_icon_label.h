#pragma once

#include "ui/shared/theme/app_ink.h"

#include <QWidget>

// One Material icon as a widget of its own size, in a theme role or a fixed
// colour.
class AppIconLabel : public QWidget {
    Q_OBJECT
public:
    AppIconLabel(const QString& name, AppInk ink, int size, QWidget* parent = nullptr);

    const QString& name() const { return name_; }
    void setName(const QString& name);
    void setInk(AppInk ink);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString name_;
    AppInk ink_;
    int size_;
};
