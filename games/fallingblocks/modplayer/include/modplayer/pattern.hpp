#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace fallingblocks::modplayer {

// Key, instrument, volume column, effect and parameter of one pattern cell.
using Note = std::array<int, 5>;

// The packed cells of one pattern, decoded on demand from a cursor so that reading the cells of
// a row in order, row after row, decodes each cell once.
class Pattern {
public:
    int num_rows = 1;

    void set_pattern_data(std::vector<uint8_t> bytes);
    // Fills note with cell number cell (row x channels + channel); cells past the data are empty.
    void get_note(Note& note, int cell);
    // Decodes the cell at offset and returns the offset of the next one.
    int next_note(int offset, Note& note) const;

private:
    std::vector<uint8_t> data;
    int cursor_offset = 0;
    int cursor_cell = 0;
};

}  // namespace fallingblocks::modplayer
