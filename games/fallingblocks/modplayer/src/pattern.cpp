/*
 * Decodes packed pattern cells one after another, with a cursor that makes reading in rising order
 * cheap.
 */
#include "modplayer/pattern.hpp"

#include <utility>

namespace fallingblocks::modplayer {

void Pattern::set_pattern_data(std::vector<uint8_t> bytes) {
    data = std::move(bytes);
    cursor_offset = 0;
    cursor_cell = 0;
}

void Pattern::get_note(Note& note, int cell) {
    // The cursor already stands past the last cell read, so reading the same cell twice also
    // starts again from the first byte.
    if (cell < cursor_cell) {
        cursor_offset = 0;
        cursor_cell = 0;
    }
    while (cursor_cell <= cell) {
        cursor_offset = next_note(cursor_offset, note);
        ++cursor_cell;
    }
}

int Pattern::next_note(int offset, Note& note) const {
    const int end = static_cast<int>(data.size());
    if (offset < 0) offset = end;
    // Past the end, 0x80 stands for a cell with no fields. A byte below 0x80 is itself the first
    // field and all five follow; 0x83 announces only the first two.
    const int first = offset < end ? data[static_cast<std::size_t>(offset)] : 0x80;
    int flags = 0x1F;
    if (first & 0x80) {
        flags = first;
        ++offset;
    }
    for (int& field : note) {
        field = 0;
        if ((flags & 1) && offset < end) field = data[static_cast<std::size_t>(offset++)];
        flags >>= 1;
    }
    return offset;
}

}  // namespace fallingblocks::modplayer
