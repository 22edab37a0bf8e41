#pragma once

#include <QList>
#include <QStringList>

#include <functional>

class AppDb;

// Runs each action at once as another register of the company: a connection
// of its own to the file, or another client of the principal. The sentence
// each one was refused with, empty when it went through.
QStringList raceOnRegisters(const AppDb& company,
                            const QList<std::function<void(AppDb&)>>& actions);
