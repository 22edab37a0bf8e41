// tavrin_recovery_tool: the maker's key pair and signed PIN recovery codes.
#include "recovery/recovery_tool.h"

#include <QCoreApplication>
#include <QTextStream>

#include <cstdio>

int main(int argc, char** argv) {
    const QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    return RecoveryTool::run(QCoreApplication::arguments().mid(1), out, err);
}
