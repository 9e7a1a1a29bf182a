// link.cpp: recordings to links and back, with zlib.
#include "recordings/link.h"

#include <zlib.h>

#include <cerrno>
#include <cstring>
#include <iostream>

#include "files/open_file.h"
#include "files/shown_name.h"
#include "recordings/link_code.h"
#include "recordings/recording.h"

namespace {

// Packs a recording's text into the fragment of a link and unpacks it again. Going out, the text
// is deflated both plain and in the compact coding, and the shorter result is spelled in
// base64url. Coming back, the steps run in reverse: cut out the fragment, drop the coding marker,
// undo base64url, inflate, and undo the coding if it was marked. Loading takes that path only when
// the input looks like a link; either way the text is then parsed as a recording.
const char kBase64url[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

int base64url_digit(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '-') return 62;
    if (c == '_') return 63;
    return -1;
}

bool blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

std::string trimmed(const std::string& text) {
    size_t from = 0, to = text.size();
    while (from < to && blank(text[from])) ++from;
    while (to > from && blank(text[to - 1])) --to;
    return text.substr(from, to - from);
}

}  // namespace

std::string base64url_of(const std::string& bytes) {
    std::string out;
    uint32_t bits = 0;
    int held = 0;
    for (const unsigned char c : bytes) {
        // Old bits may fall off the top of the word: just the low `held` bits are still unwritten.
        bits = bits << 8 | c;
        held += 8;
        while (held >= 6) {
            held -= 6;
            out += kBase64url[bits >> held & 63];
        }
    }
    // Zero bits fill up the last digit. The single byte 77 gives 77 >> 2 = 19, T, then its last
    // two bits shifted up by four, 16, Q: "TQ".
    if (held > 0) out += kBase64url[bits << (6 - held) & 63];
    return out;
}

bool bytes_of_base64url(const std::string& text, std::string* bytes) {
    bytes->clear();
    // One digit beyond a group of four holds 6 bits, too few for a byte, so no encoding has that
    // length.
    if (text.size() % 4 == 1) return false;
    uint32_t bits = 0;
    int held = 0;
    for (const char c : text) {
        const int digit = base64url_digit(c);
        if (digit < 0) return false;
        bits = bits << 6 | static_cast<uint32_t>(digit);
        held += 6;
        if (held >= 8) {
            held -= 8;
            *bytes += static_cast<char>(bits >> held & 0xFF);
        }
    }
    // The bits left over are padding and must be zero.
    return (bits & ((1u << held) - 1)) == 0;
}

std::string link_text(const std::string& recording) {
    std::string out;
    // A UTF-8 byte order mark is skipped, or a first line starting with # would not be seen as a
    // comment.
    size_t at = recording.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
    while (at < recording.size()) {
        size_t end = recording.find('\n', at);
        if (end == std::string::npos) end = recording.size();
        const std::string line = trimmed(recording.substr(at, end - at));
        if (!line.empty() && line[0] != '#') out += line + "\n";
        // Without a final newline this lands past the end, which stops the loop.
        at = end + 1;
    }
    return out;
}

namespace {

std::string deflated(const std::string& bytes) {
    z_stream z{};
    // Filtered: the small numbers of a coding pack better by their own codes than as repeats.
    deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, -15, 9, Z_FILTERED);
    // The bound is asked for after the init because it depends on those settings; with that much
    // room one Z_FINISH call completes the stream.
    std::string packed(deflateBound(&z, static_cast<uLong>(bytes.size())), '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    z.avail_in = static_cast<uInt>(bytes.size());
    z.next_out = reinterpret_cast<Bytef*>(packed.data());
    z.avail_out = static_cast<uInt>(packed.size());
    deflate(&z, Z_FINISH);
    packed.resize(z.total_out);
    deflateEnd(&z);
    return packed;
}

// PACKED inflated into *out, at most MOST bytes of it.
bool inflated(const std::string& packed, size_t most, std::string* out, std::string* error) {
    z_stream z{};
    // Negative window bits mean raw deflate, with no zlib header or checksum; they must match the
    // -15 used in packing.
    inflateInit2(&z, -15);
    // The spare byte shows an overrun: with MOST 10, a stream of 10 bytes leaves one free, while a
    // longer one fills all 11 and is refused.
    out->assign(most + 1, '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed.data()));
    z.avail_in = static_cast<uInt>(packed.size());
    z.next_out = reinterpret_cast<Bytef*>(out->data());
    z.avail_out = static_cast<uInt>(out->size());
    const int result = inflate(&z, Z_FINISH);
    const size_t got = z.total_out;
    const bool used_all = z.avail_in == 0;
    const bool full = z.avail_out == 0;
    inflateEnd(&z);
    if (got > most || (full && result != Z_STREAM_END)) {
        *error = "the link's recording is longer than " + std::to_string(kRecordingMaxBytes) + " bytes";
        return false;
    }
    // The stream must reach its end marker and use up the input, so both a cut link and one with
    // bytes added behind are refused.
    if (result != Z_STREAM_END || !used_all) {
        *error = "the link is damaged (its recording does not inflate)";
        return false;
    }
    out->resize(got);
    return true;
}

}  // namespace

std::string make_link(const std::string& base, const std::string& text) {
    // A game of a few clicks packs as well as text; the coding wins once the pointer moves.
    const std::string plain = base64url_of(deflated(text));
    // The marker counts towards the length compared, and a tie goes to the plain form. The coding
    // ends every line with a newline, so text without a final one would gain it on this path.
    const std::string coded = kLinkCoded + base64url_of(deflated(coded_recording(text)));
    return base + kLinkFragment + (coded.size() < plain.size() ? coded : plain);
}

bool looks_like_link(const std::string& text) {
    const std::string link = trimmed(text);
    // Outer blanks are trimmed first, so a file's last newline does no harm; a blank inside means
    // a script, even if a comment in it mentions "#r=".
    if (link.empty() || link.find_first_of(" \t\r\n") != std::string::npos) return false;
    return link.find(kLinkFragment) != std::string::npos;
}

bool read_link(const std::string& link_or_text, std::string* text, std::string* error) {
    const std::string link = trimmed(link_or_text);
    const size_t at = link.find(kLinkFragment);
    if (at == std::string::npos) {
        *error = "not a link to a recording (no #r= in it)";
        return false;
    }
    // An answer's link goes on with "&vs=" and the game it answers.
    std::string packed64 = link.substr(at + std::strlen(kLinkFragment));
    // With no '&' the find gives npos, and the whole rest is kept.
    packed64 = packed64.substr(0, packed64.find('&'));
    bool coded = false;
    // The tilde may arrive percent-encoded. Neither '~' nor '%' is a base64url digit, so a marker
    // cannot be mistaken for data.
    for (const char* marker : {kLinkCoded, "%7E", "%7e"})
        if (packed64.compare(0, std::strlen(marker), marker) == 0) {
            packed64.erase(0, std::strlen(marker));
            coded = true;
            break;
        }
    std::string packed;
    // A fragment that could not inflate within the bound is refused unread.
    if (packed64.size() > 2 * kRecordingMaxBytes || !bytes_of_base64url(packed64, &packed)) {
        *error = "the link is damaged (its recording is not base64url)";
        return false;
    }
    if (!coded) return inflated(packed, kRecordingMaxBytes, text, error);
    // A coding is at most a byte a line longer than its text.
    std::string coding;
    // The doubled bound covers the coding alone; the text rebuilt from it is still held to
    // kRecordingMaxBytes.
    return inflated(packed, 2 * kRecordingMaxBytes, &coding, error) &&
           recording_of_coded(coding, kRecordingMaxBytes, text, error);
}

bool load_recording(const std::string& name, Script* script, std::string* text, std::string* error) {
    // A link may take a third more than its recording's bytes, and no more.
    const size_t most = 2 * kRecordingMaxBytes + 64;
    text->clear();
    if (name == "-") {
        char buffer[65536];
        // The last, short read sets the stream's fail state but still has a count, so its bytes
        // are appended; the next read counts 0 and ends the loop.
        while (text->size() < most && std::cin.read(buffer, sizeof buffer).gcount() > 0)
            text->append(buffer, static_cast<size_t>(std::cin.gcount()));
        // Plain end of input does not set bad(), so an empty input passes here.
        if (std::cin.bad()) {
            *error = "cannot read standard input";
            return false;
        }
    } else if (!read_file_start(name, most, text)) {
        *error = "cannot read " + shown_name(name) + ": " + std::strerror(errno);
        return false;
    }
    if (looks_like_link(*text)) {
        std::string held, why;
        if (!read_link(*text, &held, &why)) {
            *error = shown_name(name) + ":1: " + why;
            return false;
        }
        *text = held;
    }
    return recording_of_text(*text, name, script, error);
}
