// outputs.cpp: the text console and the state, written to files.
#include "hosts/headless/outputs.h"

#include <cstdio>

#include "ground/cp437.h"
#include "hosts/common/base/output_file.h"
#include "hosts/common/input/key_pointer.h"

namespace {

// The lambda compares what fwrite took with the full size, so a short write, as on a full disk,
// counts as a failure.
bool write_file(const std::string& path, const std::string& bytes, std::string* error) {
    return write_output_file(
        path, [&](std::FILE* file) { return std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size(); },
        error);
}

}  // namespace

std::string text_console_utf8(const HostScreen& screen) {
    std::string text;
    for (int row = 0; row < kTextRows; ++row) {
        // Cells lie row by row: row 2, column 5 is cell 2 * 80 + 5 = 165. The mask keeps a cell's
        // low byte, its character.
        for (int column = 0; column < kTextColumns; ++column)
            append_cp437(text, screen.text_cells[row * kTextColumns + column] & 0xFF);
        text += '\n';
    }
    return text;
}

bool write_text(const HostScreen& screen, const std::string& path, std::string* error) {
    return write_file(path, text_console_utf8(screen), error);
}

bool write_dump(const HostScreen& screen, uint32_t time_ms, const std::string& path, std::string* error) {
    return write_file(path, state_with_focus(screen, time_ms) + "\n", error);
}
