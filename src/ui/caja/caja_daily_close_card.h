#pragma once

#include "data/models/daily_close.h"
#include "ui/shared/layout/app_box.h"
#include "ui/shared/theme/app_ink.h"

#include <QDate>
#include <QList>
#include <optional>

class AppStatCard;
class QBoxLayout;
class QGridLayout;
class QWidget;

// "Cierre general del día": one calendar day over every register and sale,
// what was sold, where the money went and, once all are closed, how far the
// count was off.
class CajaDailyCloseCard : public AppBox {
    Q_OBJECT
public:
    static constexpr int kPadding = 20;

    // `date` is the day closed; today it reads "Hoy, ...".
    CajaDailyCloseCard(const DailyClose& day, const QDate& date, const QDate& today,
                       QWidget* parent = nullptr);

    // Four tiles in a row above an inner width of 900, two from 420, else one.
    static int tilesPerRow(int innerWidth) {
        if (innerWidth > 900)
            return 4;
        return innerWidth >= 420 ? 2 : 1;
    }
    // The detail's two columns side by side above an inner width of 760.
    static bool detailSideBySide(int innerWidth) { return innerWidth > 760; }

    int tilesPerRowNow() const { return tilesPerRow_; }
    // None when the day had no movement and no detail is shown.
    std::optional<bool> detailSideBySideNow() const;

    // One detail line: a negative amount reads "− " and the unsigned amount,
    // in red unless a colour is given.
    static QWidget* line(const QString& label, double amount, std::optional<AppInk> ink = {},
                         bool strong = false);

Q_SIGNALS:
    // "Elegir día"
    void pickDayRequested();
    // "Imprimir"
    void printRequested();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* heading(const DailyClose& day, const QDate& date, const QDate& today);
    void addTiles(const DailyClose& day);
    QWidget* detail(const DailyClose& day);
    void place();

    QList<AppStatCard*> tiles_;
    QGridLayout* grid_ = nullptr;
    static constexpr int kButtonsBesideFrom = 560;

    QBoxLayout* headingLayout_ = nullptr;
    QBoxLayout* detailLayout_ = nullptr;
    QWidget* detail_ = nullptr;
    int tilesPerRow_ = 0;
};
