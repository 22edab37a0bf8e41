// A stand-in for a Tavrin process in the single-instance tests.
// Usage: single_instance_probe <scope> <raise-answer: yes|no>
// Prints "running" once it holds the guard, "raised" each time a second start
// asks it to come forward, or "refused raised=<0|1>" when another copy held
// the guard.
#include "platform/single_instance.h"

#include <QCoreApplication>
#include <QTimer>

#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc < 3)
        return 2;
    const QString scope = QString::fromLocal8Bit(argv[1]);
    const bool raiseAnswer = qstrcmp(argv[2], "yes") == 0;

    SingleInstance& guard = SingleInstance::instance();
    if (!guard.acquire(scope)) {
        std::printf("refused raised=%d\n", guard.broughtToFront() ? 1 : 0);
        return 0;
    }
    guard.setRaiseHandler([raiseAnswer]() {
        std::printf("raised\n");
        std::fflush(stdout);
        return raiseAnswer;
    });
    std::printf("running\n");
    std::fflush(stdout);
    QTimer::singleShot(20000, &app, &QCoreApplication::quit);
    return app.exec();
}
