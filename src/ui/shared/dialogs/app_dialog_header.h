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

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    // A title word wider than the room (an invoice number on a phone) shrinks
    // the title instead of being cut.
    void fitTitle();

    double titlePx_;
    double shownTitlePx_;
    AppIconTile* tile_;
    AppLabel* title_;
    AppLabel* subtitle_;
    QAbstractButton* cross_;
};
