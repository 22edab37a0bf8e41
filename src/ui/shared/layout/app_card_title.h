#pragma once

#include "ui/shared/theme/app_ink.h"

#include <QList>
#include <QWidget>

class AppLabel;
class QHBoxLayout;
class QVBoxLayout;

// The heading of a card: tinted icon tile, title, then trailing controls.
// Where the title would be shortened beside them, the controls go on a line
// of their own under it, at the right.
class AppCardTitle : public QWidget {
    Q_OBJECT
public:
    AppCardTitle(const QString& icon, const QString& title, AppInk ink = AppColorRole::accent,
                 QList<QWidget*> trailing = {}, QWidget* parent = nullptr);

    // Whether the trailing controls are on the line under the title.
    bool trailingBelow() const { return below_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    // The width the tile, the whole title and the controls need on one line.
    int oneLineWidth() const;
    void placeTrailing(bool below);

    AppLabel* title_;
    QList<QWidget*> trailing_;
    QHBoxLayout* top_;
    QHBoxLayout* bottom_;
    bool below_ = false;
};
