#pragma once

#include "ui/shared/theme/app_ink.h"

#include <QWidget>

class AppIconTile;
class AppLabel;
class QAbstractButton;

// The head of a dialog: tinted icon tile, title with an optional subtitle, and
// the round close cross.
class AppDialogHeader : public QWidget {
    Q_OBJECT
public:
    AppDialogHeader(const QString& icon, const QString& title, const QString& subtitle,
                    double titlePx, QWidget* parent = nullptr);

    void setTitle(const QString& title);
    void setIcon(const QString& icon);
    void setSubtitle(const QString& subtitle);
    void setInk(AppInk ink);
    QAbstractButton* closeCross() const { return cross_; }

private:
    AppIconTile* tile_;
    AppLabel* title_;
    AppLabel* subtitle_;
    QAbstractButton* cross_;
};
