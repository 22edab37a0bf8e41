#pragma once

#include <exception>
#include <functional>

// What a caught failure says of the database engine, on this PC's file or
// on the principal's.
struct EngineFailure {
    // Whether `failure` is a database failure whose engine result code
    // `holds` of, here or at the principal; a principal that did not answer
    // always counts, any other failure never does.
    static bool where(const std::exception_ptr& failure, const std::function<bool(int)>& holds);
};
