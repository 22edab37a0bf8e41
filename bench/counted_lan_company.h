#pragma once

#include "counting_proxy.h"
#include "support/lan_company.h"

#include <QtGlobal>

#include <functional>

// The open company served as on a register (`LanCompany`), and the bytes a
// piece of work sends over the LAN, in how many requests. The register talks
// to the server directly, so timings carry no extra hop; only `trafficOf`
// routes it through a CountingProxy while its work runs.
class CountedLanCompany {
public:
    struct Traffic {
        qint64 toPrincipal = 0;
        qint64 toRegister = 0;
        qint64 requests = 0;
    };

    CountedLanCompany();
    ~CountedLanCompany();
    CountedLanCompany(const CountedLanCompany&) = delete;
    CountedLanCompany& operator=(const CountedLanCompany&) = delete;

    // `warmUp` runs first on the same connection, uncounted: what a register
    // learns of its principal on its first requests.
    Traffic trafficOf(const std::function<void()>& work,
                      const std::function<void()>& warmUp = {});

private:
    // A new RemoteDb to that port on loopback becomes the holder's database.
    static void attachTo(int port);

    LanCompany lan_;
    CountingProxy proxy_;
};
