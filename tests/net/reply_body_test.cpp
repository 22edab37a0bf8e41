/*
 * Feeds bodies to ReplyBody in chunks, as a download would, and compares the fault, the result of
 * finish() and the text kept; a smaller table checks how Gzip reads an Accept-Encoding header.
 * receive() holds the order of calls: begin with the encoding, append until the data ends or a
 * chunk is refused, finish, and only then read the results. The packed bodies come from
 * Gzip::compress, so packing and unpacking must agree.
 */
#include "net/gzip.h"
#include "net/reply_body.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Fault = ReplyBody::Fault;

// A text that packs well but is no single repeated byte.
std::string sample(std::size_t size) {
    std::string text;
    // The counter makes the records differ. The last one may run past `size`, so the resize below
    // cuts the text to the exact length the limits are built on.
    for (std::size_t i = 0; text.size() < size; ++i)
        text += R"({"code":")" + std::to_string(i) + R"(","name":"Tornillo"},)";
    text.resize(size);
    return text;
}

struct Outcome {
    Fault fault;
    bool whole;
    std::string text;
};

Outcome receive(const char* encoding, const std::string& body, std::size_t chunk,
                std::size_t limit) {
    ReplyBody reply(limit);
    bool taking = reply.begin(encoding);
    // 200,000 bytes in chunks of 4096 make 48 full ones and a last one of 3392, hence the
    // std::min. A refusal ends the feeding, but finish() is still called.
    for (std::size_t at = 0; taking && at < body.size(); at += chunk)
        taking = reply.append(body.data() + at, std::min(chunk, body.size() - at));
    const bool whole = reply.finish();
    return {reply.fault(), whole, reply.text()};
}

}  // namespace

TEST(Gzip, AcceptEncodingIsReadAsHttpMeansIt) {
    const struct {
        const char* header;
        bool accepted;
    } cases[] = {
        {"gzip", true},         {"GZIP", true},          {"br, gzip", true},
        {" gzip ;q=0.5", true}, {"gzip;q=1", true},      {"", false},
        {"br", false},          {"deflate", false},      {"gzip;q=0", false},
        {"gzip; q=0.00", false}, {"x-gzip-ish", false}, {"gzipped", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Gzip::accepted(c.header), c.accepted) << c.header;
}

TEST(ReplyBody, TakesPlainAndPackedBodiesUpToItsLimit) {
    const std::string text = sample(200'000);
    const std::string packed = Gzip::compress(text);
    // With the packed body under 50,000 bytes, a limit of 199,999 can be passed only by what is
    // unpacked from it.
    ASSERT_LT(packed.size(), text.size() / 4);
    std::string trailing = packed + "x";
    std::string damaged = packed;
    // A non-zero mask is sure to change the byte, and the middle one lies away from the header and
    // the trailer.
    damaged[damaged.size() / 2] ^= 0x55;
    const struct {
        const char* label;
        const char* encoding;
        std::string body;
        std::size_t chunk;
        std::size_t limit;
        Fault fault;
        bool whole;
    } cases[] = {
        {"plain", "", text, 4096, text.size(), Fault::none, true},
        {"plain, said so", "identity", text, 4096, text.size(), Fault::none, true},
        {"plain over the limit", "", text, 4096, text.size() - 1, Fault::tooLarge, false},
        {"packed", "gzip", packed, 4096, text.size(), Fault::none, true},
        {"packed, a byte at a time", "gzip", packed, 1, text.size(), Fault::none, true},
        {"packed, in one piece", "gzip", packed, packed.size(), text.size(), Fault::none, true},
        {"packed, unpacking over the limit", "gzip", packed, 4096, text.size() - 1,
         Fault::tooLarge, false},
        {"packed, cut short", "gzip", packed.substr(0, packed.size() - 10), 4096, text.size(),
         Fault::damaged, false},
        {"packed, then more", "gzip", trailing, 4096, text.size(), Fault::damaged, false},
        {"packed, damaged", "gzip", damaged, 4096, text.size(), Fault::damaged, false},
        {"plain text said to be packed", "gzip", text, 4096, text.size(), Fault::damaged, false},
        {"an unknown packing", "br", packed, 4096, text.size(), Fault::damaged, false},
    };
    for (const auto& c : cases) {
        const Outcome outcome = receive(c.encoding, c.body, c.chunk, c.limit);
        EXPECT_EQ(outcome.fault, c.fault) << c.label;
        EXPECT_EQ(outcome.whole, c.whole) << c.label;
        if (c.whole) {
            EXPECT_EQ(outcome.text, text) << c.label;
        }
        EXPECT_LE(outcome.text.size(), c.limit) << c.label;
    }
}

TEST(ReplyBody, AnEmptyPackedBodyIsWholeOnlyWithItsTrailer) {
    // Packed, an empty text still has bytes to append. A zero-byte body skips the loop in
    // receive(), so no append can report it.
    EXPECT_EQ(receive("gzip", Gzip::compress(""), 16, 100).whole, true);
    EXPECT_EQ(receive("gzip", "", 16, 100).fault, Fault::damaged);
}
