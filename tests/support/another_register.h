#pragma once

#include <QString>

#include <functional>
#include <future>

class AppDb;

// Starts `action` as another register would do it: on a connection of its own
// to `company`'s database (another client of the principal on the LAN), on a
// thread of its own. Gives it up to a second before returning, which is time
// enough to finish unless a transaction of the caller holds the write. The
// future answers the sentence it was refused with, empty when it went through.
std::future<QString> startOnAnotherRegister(const AppDb& company,
                                            std::function<void(AppDb&)> action);
