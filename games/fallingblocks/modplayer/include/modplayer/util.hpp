#pragma once

#include <cstddef>

namespace fallingblocks::modplayer {

struct Util {
    // The low 16 bits of a value read as a signed 16-bit number.
    static int toShort(int x) {
        const int low = x & 0xFFFF;
        return low >= 0x8000 ? low - 0x10000 : low;
    }

    // Copies one value at a time in increasing order, so an overlapping copy forward repeats
    // the source cyclically (the sample buffers unroll short loops this way).
    template <typename T>
    static void arraycopy(const T* source, std::size_t source_start, T* target,
                          std::size_t target_start, std::size_t count) {
        for (std::size_t i = 0; i < count; ++i) target[target_start + i] = source[source_start + i];
    }
};

}  // namespace fallingblocks::modplayer
