#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

class QLineEdit;
class QWidget;

// What a module page owns to learn that the shell shows it again: when its
// label is announced on kActiveModule, the search fields that hold text are
// emptied (already as the shell shows the page, when it shows the page
// itself) and the page reloads. When this register's link to its principal
// comes back (LanConnection's problem goes from a sentence to none), the page
// on screen reloads too, keeping what was typed in its search fields: what it
// shows may have changed on the principal meanwhile. It lives and listens as
// long as the page.
class ModuleRefresh : public QObject {
    Q_OBJECT
public:
    ModuleRefresh(QWidget* page, const QString& moduleLabel, std::function<void()> onModuleShown,
                  const QList<QLineEdit*>& buscadoresQueSeLimpian = {});

    const QString& moduleLabel() const { return moduleLabel_; }
    // What runs instead of the reload when the link comes back; none: nothing
    // (a page that shows nothing of the company's data).
    void setOnReconnected(std::function<void()> onReconnected);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void handle();
    void clearSearches();
    void followConnection();

    QWidget* page_;
    QString moduleLabel_;
    std::function<void()> onModuleShown_;
    std::function<void()> onReconnected_;
    bool cutOff_ = false;
    // The page was hidden, and shown again with its searches emptied before
    // its announcement.
    bool hidden_ = false;
    bool clearedOnShow_ = false;
    QList<QPointer<QLineEdit>> buscadores_;
};
