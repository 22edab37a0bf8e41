/*
 * Adds a text search to SQLite that compares bytes in place. Registration belongs to one
 * connection, so a connection needs its own call before its queries use the function.
 */
#include "db/contains_text_function.h"

#include <sqlite3.h>

#include <string_view>

namespace {

constexpr unsigned char asciiLower(unsigned char byte) {
    return byte >= 'A' && byte <= 'Z' ? byte + ('a' - 'A') : byte;
}

// The term must not be empty, since its first byte is read at once; containsText checks that
// first. Only the text is lowered. For "Freno" and "en", starts 0 to 3 are tried and 2 matches.
bool holds(const unsigned char* text, int length, std::string_view term) {
    const auto termLength = int(term.size());
    const auto first = static_cast<unsigned char>(term.front());
    for (int start = 0; start + termLength <= length; ++start) {
        if (asciiLower(text[start]) != first)
            continue;
        int matched = 1;
        while (matched < termLength &&
               asciiLower(text[start + matched]) == static_cast<unsigned char>(term[matched]))
            ++matched;
        if (matched == termLength)
            return true;
    }
    return false;
}

// A NULL term gives 0 and NULL texts are skipped. An empty term matches the first text that is not
// NULL.
void containsText(sqlite3_context* context, int count, sqlite3_value** arguments) {
    const auto* term = reinterpret_cast<const char*>(sqlite3_value_text(arguments[0]));
    if (!term) {
        sqlite3_result_int(context, 0);
        return;
    }
    const std::string_view wanted(term, size_t(sqlite3_value_bytes(arguments[0])));
    for (int i = 1; i < count; ++i) {
        // A text is always read as UTF-8 here, so its size in bytes can be
        // asked first and texts too short to hold the term are not read at all.
        const int length = sqlite3_value_bytes(arguments[i]);
        if (length < int(wanted.size()))
            continue;
        const unsigned char* text = sqlite3_value_text(arguments[i]);
        if (!text)
            continue;
        if (wanted.empty() || holds(text, length, wanted)) {
            sqlite3_result_int(context, 1);
            return;
        }
    }
    sqlite3_result_int(context, 0);
}

}  // namespace

void registerContainsText(sqlite3* handle) {
    // The -1 accepts any number of arguments, so one call can cover several columns.
    sqlite3_create_function_v2(handle, "contains_text", -1,
                               SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS, nullptr,
                               containsText, nullptr, nullptr, nullptr);
}
