/*
 * Measures a JSON text through the library's event parser, without building a document. The parser
 * calls the counter for each element, and a callback that returns false ends the parse at once.
 * The counter starts out with a fine verdict and changes it only when it stops, so the first
 * problem met decides the result.
 */
#include "core/json_limits.h"

#include <nlohmann/json.hpp>

#include <string>

namespace {

using Json = nlohmann::json;

// Counts nesting and values; stops the parse at the first limit it meets.
class Counter {
public:
    using Verdict = JsonLimits::Verdict;

    Counter(int maxDepth, std::size_t maxValues) : maxDepth_(maxDepth), maxValues_(maxValues) {}

    bool null() { return value(); }
    bool boolean(bool) { return value(); }
    bool number_integer(Json::number_integer_t) { return value(); }
    bool number_unsigned(Json::number_unsigned_t) { return value(); }
    bool number_float(Json::number_float_t, const std::string&) { return value(); }
    bool string(std::string&) { return value(); }
    bool binary(Json::binary_t&) { return value(); }
    bool start_object(std::size_t) { return open(); }
    // Keys are free: {"a":1} counts two values, the object and the number.
    bool key(std::string&) { return true; }
    bool end_object() { return close(); }
    bool start_array(std::size_t) { return open(); }
    bool end_array() { return close(); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) {
        verdict_ = Verdict::malformed;
        return false;
    }

    Verdict verdict() const { return verdict_; }

private:
    bool value() {
        // The limit itself is allowed; only the value after it stops the parse.
        if (++values_ <= maxValues_)
            return true;
        verdict_ = Verdict::tooMany;
        return false;
    }
    bool open() {
        // Depth is tested before the count, so a container that breaks both limits reports
        // tooDeep. With a maximum of 2, [[1]] passes and [[[1]]] stops at the third bracket.
        if (++depth_ > maxDepth_) {
            verdict_ = Verdict::tooDeep;
            return false;
        }
        return value();
    }
    bool close() {
        --depth_;
        return true;
    }

    int maxDepth_;
    std::size_t maxValues_;
    int depth_ = 0;
    std::size_t values_ = 0;
    Verdict verdict_ = Verdict::fine;
};

}  // namespace

JsonLimits::Verdict JsonLimits::check(std::string_view text) const {
    Counter counter(maxDepth_, maxValues_);
    // The returned bool is not needed, because each callback that returns false has set the
    // verdict.
    Json::sax_parse(text, &counter);
    return counter.verdict();
}
