// outputs.cpp: shots, text and dumps.
#include "hosts/headless/outputs.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "hosts/common/ega_colour.h"
#include "hosts/common/png_write.h"
#include "hosts/common/output_file.h"
#include "hosts/common/text_render.h"
#include "platform/cp437.h"

namespace {

// Turns what a HostScreen points at into output files, without changing the screen. write_shot
// picks pixels and palette by mode and hands them to the PNG writer, while write_text and
// write_dump build a string first and pass it through write_file. Each writer returns false with
// *error filled by the function that does the writing.
bool write_file(const std::string& path, const std::string& bytes, std::string* error) {
    return write_output_file(
        path, [&](std::FILE* file) { return std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size(); },
        error);
}

}  // namespace

bool write_shot(const HostScreen& screen, const std::string& path, std::string* error) {
    Rgb palette[16];
    if (*screen.graphics_mode) {
        for (int i = 0; i < 16; ++i) palette[i] = ega_rgb(screen.palette[i]);
        // The mask keeps the page index at 0 or 1.
        const uint8_t* page = screen.pages[*screen.visual_page & 1];
        return write_indexed_png(path, kScreenWidth, kScreenHeight, page, palette, error);
    }
    for (int i = 0; i < 16; ++i) palette[i] = ega_rgb(kTextModePalette[i]);
    std::vector<uint8_t> pixels(kTextPixelWidth * kTextPixelHeight);
    render_text_console(screen.text_cells, true, pixels.data());
    return write_indexed_png(path, kTextPixelWidth, kTextPixelHeight, pixels.data(), palette, error);
}

// Only the low byte of each cell is the character; the rest is dropped. Trailing blanks stay, so
// the lines keep their full width.
std::string text_console_utf8(const HostScreen& screen) {
    std::string text;
    for (int row = 0; row < kTextRows; ++row) {
        for (int column = 0; column < kTextColumns; ++column)
            append_cp437(text, screen.text_cells[row * kTextColumns + column] & 0xFF);
        text += '\n';
    }
    return text;
}

bool write_text(const HostScreen& screen, const std::string& path, std::string* error) {
    return write_file(path, text_console_utf8(screen), error);
}

// The last closing brace is cut off and put back after the new member. {"a":1} at 5 ms becomes
// {"a":1,"time_ms":5}, and {} becomes {"time_ms":5}, without a comma. Text with no closing brace
// is replaced by an empty object, so that the erase has a brace to find.
std::string state_with_time(const HostScreen& screen, uint32_t time_ms) {
    std::string json = screen.state_json ? screen.state_json() : "{}";
    const size_t close = json.rfind('}');
    if (close == std::string::npos) json = "{}";
    json.erase(json.rfind('}'));
    const bool empty = json.find_first_not_of(" \t\r\n{") == std::string::npos;
    json += (empty ? "" : ",") + std::string("\"time_ms\":") + std::to_string(time_ms) + "}\n";
    return json;
}

bool write_dump(const HostScreen& screen, uint32_t time_ms, const std::string& path, std::string* error) {
    return write_file(path, state_with_time(screen, time_ms), error);
}
