#pragma once

#include <QObject>
#include <QString>

#include <functional>
#include <memory>

class QLocalServer;
class QLockFile;

// Makes sure one copy of Tavrin runs per user and data folder. The first copy
// holds a lock file and listens on a local socket; a second start asks it,
// through that socket, to restore and raise its window.
class SingleInstance : public QObject {
    Q_OBJECT
public:
    static SingleInstance& instance();

    // True: this copy may run (and now holds the guard). False: another copy
    // runs; `broughtToFront` then tells whether its window came forward.
    // `scope` is the data folder: copies on different folders never meet.
    bool acquire(const QString& scope);
    bool broughtToFront() const { return broughtToFront_; }
    // Lets the guard go; calling it again does nothing.
    void release();

    // Brings this copy's window forward when a second start asks; returns
    // whether it could.
    void setRaiseHandler(std::function<bool()> handler) { raiseHandler_ = std::move(handler); }

private:
    SingleInstance();
    ~SingleInstance() override;
    void listen(const QString& serverPath);
    void answerConnection();
    bool askOtherToRaise(const QString& serverPath);

    std::unique_ptr<QLockFile> lock_;
    QLocalServer* server_ = nullptr;
    std::function<bool()> raiseHandler_;
    bool broughtToFront_ = false;
};
