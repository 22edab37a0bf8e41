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
// emptied and the page reloads. It lives and listens as long as the page.
class ModuleRefresh : public QObject {
    Q_OBJECT
public:
    ModuleRefresh(QWidget* page, const QString& moduleLabel, std::function<void()> onModuleShown,
                  const QList<QLineEdit*>& buscadoresQueSeLimpian = {});

    const QString& moduleLabel() const { return moduleLabel_; }

private:
    void handle();

    QWidget* page_;
    QString moduleLabel_;
    std::function<void()> onModuleShown_;
    QList<QPointer<QLineEdit>> buscadores_;
};
