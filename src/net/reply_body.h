#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

struct z_stream_s;

// The body of a reply from the principal as it arrives, unpacked on the way
// when it comes gzipped. Past `limit` bytes, as received or as unpacked, it
// takes nothing more: a hostile reply of a few kilobytes that would unpack
// into gigabytes costs the register no more memory than the limit.
class ReplyBody {
public:
    enum class Fault { none, tooLarge, damaged };

    explicit ReplyBody(std::size_t limit);
    ~ReplyBody();
    ReplyBody(const ReplyBody&) = delete;
    ReplyBody& operator=(const ReplyBody&) = delete;

    // The reply's Content-Encoding, before its first byte: none, "identity"
    // or "gzip"; any other is a fault.
    bool begin(std::string_view encoding);
    // False once the body has a fault; from then on nothing is taken.
    bool append(const char* data, std::size_t size);
    // After the last byte: a gzipped body must have come whole.
    bool finish();

    Fault fault() const { return fault_; }
    const std::string& text() const { return text_; }

private:
    bool fail(Fault fault);
    bool unpack(const char* data, std::size_t size);
    // Inflates what the stream holds as input until it needs more.
    bool inflateSlice();

    const std::size_t limit_;
    std::size_t received_ = 0;
    std::unique_ptr<z_stream_s> stream_;
    bool ended_ = false;
    Fault fault_ = Fault::none;
    std::string text_;
};
