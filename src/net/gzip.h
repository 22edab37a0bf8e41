#pragma once

#include <string>
#include <string_view>

// The gzip of the LAN protocol's large replies. The principal packs at the
// fastest level: a reply is packed once, for one register, while it waits.
class Gzip {
public:
    static std::string compress(std::string_view text);
    // Whether an Accept-Encoding header takes gzip ("gzip", "gzip;q=0.5",
    // "br, gzip"; not "gzip;q=0").
    static bool accepted(std::string_view acceptEncoding);
};
