#pragma once

#include "alerts/app_alert.h"
#include "ui/shell/alert_panel.h"
#include "ui/shell/palette_target.h"

#include <QList>
#include <QPointer>
#include <QWidget>

#include <functional>

class AlertFeed;
class QAbstractButton;
class QLabel;
class QMenu;
class QHBoxLayout;

// The bar above every module page but "POS": the way into the command
// palette, the open company when this computer knows several, the bell with
// the standing alerts and the user menu. On desktop widths it also shows
// today's date. It asks the shell's alert feed for a new build when it is
// created, on every change of module and each time the panel opens, and shows
// the feed's last figures until the new ones arrive.
class AppTopBar : public QWidget {
    Q_OBJECT
public:
    AppTopBar(AlertFeed& alerts, std::function<void(const QString&)> goTo,
              std::function<void()> onLogout, std::function<QList<PaletteTarget>()> targets,
              QWidget* parent = nullptr);

    const QList<AppAlert>& alerts() const;
    // What the bell's badge says; empty without alerts.
    QString badgeText() const;
    static QString badgeFor(int count);
    // "Miércoles, 16 de diciembre, 2026".
    static QString dateText(const QDate& day);
    static QString initialOf(const QString& name);

    bool isPhoneLayout() const { return phone_; }
    QWidget* searchBox() const { return searchBox_; }
    QLabel* searchHint() const { return searchHint_; }
    QWidget* companyChip() const { return companyChip_; }
    QAbstractButton* reportButton() const { return report_; }
    QAbstractButton* bell() const { return bell_; }
    QAbstractButton* userButton() const { return userButton_; }
    QLabel* dateLabel() const { return date_; }
    // The user menu as it would drop down now; its entries carry their value
    // ("alerts", "users", ...) as data.
    QMenu* userMenu();
    AlertPanel* alertPanel() const { return panel_; }

    void loadAlerts();
    void showAlerts();
    void abrirBuscador();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void build();
    void showNewAlerts();
    void refreshBadge();
    QWidget* searchField();
    QWidget* companyChipFor(bool phone);
    QAbstractButton* iconButton(const QString& icon, const QString& tooltip);
    QAbstractButton* bellButton();
    QAbstractButton* userMenuButton(bool soloInicial);
    void addMenuEntry(QMenu* menu, const QString& value, const QString& icon, const QString& text,
                      const QString& badge = {});
    void choose(const QString& value);
    bool phoneWidth() const;

    AlertFeed& alerts_;
    std::function<void(const QString&)> goTo_;
    std::function<void()> onLogout_;
    std::function<QList<PaletteTarget>()> targets_;
    bool phone_ = false;
    QHBoxLayout* row_;
    QWidget* searchBox_ = nullptr;
    QLabel* searchHint_ = nullptr;
    QWidget* companyChip_ = nullptr;
    QAbstractButton* report_ = nullptr;
    QAbstractButton* bell_ = nullptr;
    QAbstractButton* userButton_ = nullptr;
    QLabel* date_ = nullptr;
    QPointer<QMenu> menu_;
    QPointer<AlertPanel> panel_;
};
