/*
 * Gives SQLite a substring test that ignores ASCII case and the accents SearchText lists. Each
 * call folds the text, byte by byte in UTF-8, into a buffer kept per thread and looks there for
 * the query, which is compared as it comes. The folding table is built once, from SearchText's two
 * parallel strings.
 */
#include "db/search_has_function.h"

#include "core/search_text.h"

#include <sqlite3.h>

#include <array>
#include <string>
#include <string_view>

namespace {

// U+00C0..U+00FF, written in UTF-8 as 0xC3 followed by 0x80..0xBF: the plain
// letter each accented one becomes, or 0 to keep it.
constexpr int kLatin1Start = 0xC0;
constexpr unsigned char kLatin1Lead = 0xC3;

// The index is the code less 0xC0, which equals the second UTF-8 byte less 0x80: é is U+00E9,
// bytes C3 A9, so index 41 either way.
const std::array<char, 64>& latin1Plain() {
    static const std::array<char, 64> table = [] {
        std::array<char, 64> built{};
        const QString& accented = SearchText::accented();
        const QString& plain = SearchText::plain();
        for (qsizetype i = 0; i < accented.size(); ++i) {
            const int code = accented.at(i).unicode() - kLatin1Start;
            if (code >= 0 && code < int(built.size()))
                built[size_t(code)] = plain.at(i).toLower().toLatin1();
        }
        return built;
    }();
    return table;
}

// Folds `text` into `folded`, which keeps its memory from call to call.
void fold(const unsigned char* text, int length, std::string& folded) {
    const std::array<char, 64>& table = latin1Plain();
    folded.clear();
    for (int i = 0; i < length; ++i) {
        const unsigned char byte = text[i];
        if (byte < 0x80) {
            folded += char(byte >= 'A' && byte <= 'Z' ? byte + ('a' - 'A') : byte);
        } else if (byte == kLatin1Lead && i + 1 < length && (text[i + 1] & 0xC0) == 0x80 &&
                   table[size_t(text[i + 1] - 0x80)] != 0) {
            folded += table[size_t(text[i + 1] - 0x80)];
            // The pair of bytes became one plain letter, so the second is skipped too.
            ++i;
        } else {
            // Longer characters pass through here one byte at a time and come out unchanged.
            folded += char(byte);
        }
    }
}

// search_has(text, folded query): whether the folded text holds the query.
void searchHas(sqlite3_context* context, int, sqlite3_value** arguments) {
    const auto* text = sqlite3_value_text(arguments[0]);
    const auto* query = reinterpret_cast<const char*>(sqlite3_value_text(arguments[1]));
    // A null argument gives 0 and not NULL, so NOT search_has(...) is true for it.
    if (!text || !query) {
        sqlite3_result_int(context, 0);
        return;
    }
    thread_local std::string folded;
    fold(text, sqlite3_value_bytes(arguments[0]), folded);
    const std::string_view wanted(query, size_t(sqlite3_value_bytes(arguments[1])));
    // An empty query is found in every text and gives 1.
    sqlite3_result_int(context, folded.find(wanted) != std::string::npos ? 1 : 0);
}

}  // namespace

void registerSearchHas(sqlite3* handle) {
    sqlite3_create_function_v2(handle, "search_has", 2,
                               SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS, nullptr,
                               searchHas, nullptr, nullptr, nullptr);
}
