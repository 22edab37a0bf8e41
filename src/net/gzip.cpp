/*
 * Packs text into a gzip stream in memory with zlib, and decides from an Accept-Encoding header
 * whether the other side takes one. The two halves share no state: compress runs a whole deflate
 * stream per call, while accepted cuts the header at its commas and hands the parameters of the
 * gzip entry to the weight check. The header is read through views that only shrink, so parsing
 * copies nothing.
 */
#include "net/gzip.h"

#include <zlib.h>

#include <algorithm>
#include <cctype>
#include <memory>
#include <new>

namespace {

// zlib's window bits plus 16: a gzip header and trailer around the deflate data.
constexpr int kGzipWindow = 15 + 16;
constexpr int kMemoryLevel = 8;
constexpr std::size_t kBufferBytes = 64 * 1024;
constexpr std::size_t kSliceBytes = 1 << 30;

std::string_view trimmed(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    return text;
}

bool sameWord(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

// "q=0", "q=0.0", "q=0.000": the coding is refused.
bool refusedByWeight(std::string_view parameters) {
    // Each turn cuts one parameter off the front. The first q decides, and without one the coding
    // is not refused.
    while (!parameters.empty()) {
        const std::size_t end = parameters.find(';');
        const std::string_view parameter = trimmed(parameters.substr(0, end));
        parameters = end == std::string_view::npos ? std::string_view() : parameters.substr(end + 1);
        if (parameter.size() < 2 || !sameWord(parameter.substr(0, 2), "q="))
            continue;
        const std::string_view weight = trimmed(parameter.substr(2));
        // Nothing but zeros and dots may follow the leading 0: "0.00" refuses, while "0.5" stops
        // at the 5 and does not.
        return !weight.empty() && weight.front() == '0' &&
               weight.find_first_not_of("0.") == std::string_view::npos;
    }
    return false;
}

}  // namespace

std::string Gzip::compress(std::string_view text) {
    z_stream stream{};
    if (deflateInit2(&stream, Z_BEST_SPEED, Z_DEFLATED, kGzipWindow, kMemoryLevel,
                     Z_DEFAULT_STRATEGY) != Z_OK)
        throw std::bad_alloc();
    // Ends the stream on every way out, also when growing the result throws.
    const std::unique_ptr<z_stream, int (*)(z_stream*)> ended(&stream, deflateEnd);
    std::string packed;
    Bytef buffer[kBufferBytes];
    int flush = Z_NO_FLUSH;
    // zlib counts in 32 bits: the text goes in slices.
    while (flush != Z_FINISH) {
        const std::size_t slice = std::min<std::size_t>(text.size(), kSliceBytes);
        stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
        stream.avail_in = static_cast<uInt>(slice);
        text.remove_prefix(slice);
        // Z_FINISH goes with the last slice. An empty text gets it on the first turn and still
        // yields a complete gzip stream.
        flush = text.empty() ? Z_FINISH : Z_NO_FLUSH;
        // A buffer filled to the end may mean that more output is pending, so deflate runs again
        // until it leaves room.
        do {
            stream.next_out = buffer;
            stream.avail_out = sizeof(buffer);
            deflate(&stream, flush);
            packed.append(reinterpret_cast<const char*>(buffer), sizeof(buffer) - stream.avail_out);
        } while (stream.avail_out == 0);
    }
    return packed;
}

bool Gzip::accepted(std::string_view acceptEncoding) {
    while (!acceptEncoding.empty()) {
        const std::size_t end = acceptEncoding.find(',');
        const std::string_view coding = acceptEncoding.substr(0, end);
        acceptEncoding =
            end == std::string_view::npos ? std::string_view() : acceptEncoding.substr(end + 1);
        const std::size_t parameters = coding.find(';');
        if (sameWord(trimmed(coding.substr(0, parameters)), "gzip"))
            return parameters == std::string_view::npos ||
                   !refusedByWeight(coding.substr(parameters + 1));
    }
    return false;
}
