#pragma once

#include "alerts/app_alert.h"
#include "ui/shell/alert_panel.h"
#include "ui/shell/palette_target.h"

#include <QList>
#include <QPointer>
#include <QWidget>

#include <functional>

class QAbstractButton;
class QLabel;
class QMenu;
class QHBoxLayout;

// The bar above every module page but "POS": the way into the command
// palette, the open company when this computer knows several, the bell with
// the standing alerts and the user menu. On desktop widths it also shows
// today's date. Its alerts are built when it is created, on every change of
// module and each time the panel opens.
class AppTopBar : public QWidget {
    Q_OBJECT
public:
    AppTopBar(std::function<void(const QString&)> goTo, std::function<void()> onLogout,
              std::function<QList<PaletteTarget>()> targets, QWidget* parent = nullptr);

    const QList<AppAlert>& alerts() const { return alerts_; }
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
    bool rebuildAlerts();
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

    std::function<void(const QString&)> goTo_;
    std::function<void()> onLogout_;
    std::function<QList<PaletteTarget>()> targets_;
    QList<AppAlert> alerts_;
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
