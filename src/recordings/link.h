// link.h: a recording as a link. The fragment (after '#', never sent to a
// server) is "r=" and the recording's text deflated raw (RFC 1951), or "r=~"
// and the text in the link's coding (link_code.h) deflated, whichever is
// shorter, written in base64url without padding, so that a browser undoes it
// with atob, DecompressionStream("deflate-raw") and web/link_code.js.
#pragma once

#include <string>

#include "recordings/script.h"

inline constexpr const char* kLinkFragment = "#r=";
inline constexpr const char* kLinkCoded = "~";  // after "r=": the text is coded

// The recording's text as the link's fragment holds it: comments and blank
// lines left out, each line ending in a newline.
std::string link_text(const std::string& recording);

// BASE (may be empty) + "#r=" + the text compressed, or "#r=~" + the text
// coded and compressed, whichever is shorter.
std::string make_link(const std::string& base, const std::string& text);

// Whether the text is a link (one word holding "#r=") rather than a script.
bool looks_like_link(const std::string& text);

// The recording a link holds (an answer's own, before any "&vs="), coded or
// not. False with *error (a message without a file name) when the link is
// damaged or would give more than kRecordingMaxBytes of text.
bool read_link(const std::string& link, std::string* text, std::string* error);

std::string base64url_of(const std::string& bytes);
bool bytes_of_base64url(const std::string& text, std::string* bytes);

// Reads the file NAME (or - for standard input), a recording or a link to
// one, and parses it. False with *error ("NAME:LINE: message") when it
// cannot be read, is damaged or is not a recording.
bool load_recording(const std::string& name, Script* script, std::string* text, std::string* error);
