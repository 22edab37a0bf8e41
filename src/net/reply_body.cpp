/*
 * Gathers a reply's body piece by piece, unpacking gzip as it arrives and limiting both the
 * received and the unpacked size. `begin` must come first with the encoding, then `append` for
 * each piece, then `finish`; without a stream from `begin`, bytes are kept as they come.
 */
#include "net/reply_body.h"

#include <zlib.h>

#include <algorithm>
#include <climits>

namespace {

// zlib's window bits plus 16: gzip only, with its header and trailer checked.
constexpr int kGzipWindow = 15 + 16;
constexpr std::size_t kBufferBytes = 64 * 1024;

}  // namespace

ReplyBody::ReplyBody(std::size_t limit) : limit_(limit) {}

ReplyBody::~ReplyBody() {
    if (stream_)
        inflateEnd(stream_.get());
}

// Keeps the first fault, and returns false so that callers can return it directly.
bool ReplyBody::fail(Fault fault) {
    if (fault_ == Fault::none)
        fault_ = fault;
    return false;
}

bool ReplyBody::begin(std::string_view encoding) {
    if (encoding.empty() || encoding == "identity")
        return true;
    if (encoding != "gzip")
        return fail(Fault::damaged);
    auto stream = std::make_unique<z_stream>();
    if (inflateInit2(stream.get(), kGzipWindow) != Z_OK)
        return fail(Fault::damaged);
    // Handed over only once initialised, because the destructor calls inflateEnd on whatever is
    // held here.
    stream_ = std::move(stream);
    return true;
}

bool ReplyBody::append(const char* data, std::size_t size) {
    if (fault_ != Fault::none)
        return false;
    received_ += size;
    // Reaching the limit exactly is allowed: with 100, pieces of 60 and 40 pass and one more byte
    // fails.
    if (received_ > limit_)
        return fail(Fault::tooLarge);
    if (stream_)
        return unpack(data, size);
    text_.append(data, size);
    return true;
}

bool ReplyBody::unpack(const char* data, std::size_t size) {
    while (size > 0) {
        // Bytes after the end of the gzip stream are not part of any honest
        // reply.
        if (ended_)
            return fail(Fault::damaged);
        // zlib counts input in an unsigned int, so a larger piece goes in slices.
        const std::size_t slice = std::min<std::size_t>(size, UINT_MAX);
        stream_->next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data));
        stream_->avail_in = static_cast<uInt>(slice);
        if (!inflateSlice())
            return false;
        const std::size_t taken = slice - stream_->avail_in;
        data += taken;
        size -= taken;
    }
    return true;
}

bool ReplyBody::inflateSlice() {
    Bytef buffer[kBufferBytes];
    // A full buffer may leave output pending inside zlib even with no input left: 150000 bytes
    // take rounds of 65536, 65536 and 18928.
    do {
        stream_->next_out = buffer;
        stream_->avail_out = sizeof(buffer);
        const int result = inflate(stream_.get(), Z_NO_FLUSH);
        // Z_BUF_ERROR only says that no progress was possible.
        if (result != Z_OK && result != Z_STREAM_END && result != Z_BUF_ERROR)
            return fail(Fault::damaged);
        const std::size_t produced = sizeof(buffer) - stream_->avail_out;
        if (text_.size() + produced > limit_)
            return fail(Fault::tooLarge);
        text_.append(reinterpret_cast<const char*>(buffer), produced);
        ended_ = result == Z_STREAM_END;
    } while (!ended_ && stream_->avail_out == 0);
    return true;
}

bool ReplyBody::finish() {
    // A gzip reply cut short, or with no bytes at all, never reached its end mark. A plain body
    // has no such mark, so a cut there goes unnoticed here.
    if (stream_ && !ended_)
        return fail(Fault::damaged);
    return fault_ == Fault::none;
}
