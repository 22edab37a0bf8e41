#pragma once

#include <QString>

#include <optional>

// Which sample data the demo loader left in the open company.
class DemoSample {
public:
    // The stored kind (`demo_seeded`), none when the company holds no sample.
    static std::optional<QString> storedKind();
};
