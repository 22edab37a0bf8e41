#pragma once

#include "ui/shell/shell_module.h"

#include <QWidget>

class QHBoxLayout;
class QToolButton;

// The phone layout's bottom bar: "Inicio", "POS", "Ventas" and "Productos"
// when the user can see them, then "Más", which opens the drawer. The module
// on screen is highlighted, or "Más" when it is none of those.
class ShellBottomBar : public QWidget {
    Q_OBJECT
public:
    explicit ShellBottomBar(QWidget* parent = nullptr);

    void setModules(const QList<ShellModule>& modules, const QString& currentLabel);
    // The destinations' texts, in order, "Más" last.
    QStringList destinations() const;
    QToolButton* destination(const QString& text) const;
    // The text of the highlighted destination.
    QString highlighted() const;

Q_SIGNALS:
    void moduleChosen(const QString& label);
    void moreRequested();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QToolButton* addDestination(const QString& icon, const QString& text, bool highlighted);

    QHBoxLayout* row_;
    QList<QToolButton*> buttons_;
};
