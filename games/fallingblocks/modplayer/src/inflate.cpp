/*
 * Inflates a zlib stream into a vector that grows as needed up to a fixed limit, and throws a
 * ContainerError when the stream is damaged, cut short or too large.
 */
#include "modplayer/container.hpp"
#include "modplayer/data_input.hpp"

#include <zlib.h>

#include <algorithm>
#include <string>

namespace fallingblocks::modplayer {

std::vector<uint8_t> inflate_container(std::span<const uint8_t> bytes) {
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK) throw ContainerError("music container: zlib cannot start");
    stream.next_in = const_cast<Bytef*>(bytes.data());
    stream.avail_in = static_cast<uInt>(std::min<std::size_t>(bytes.size(), UINT32_MAX));

    std::vector<uint8_t> out;
    int status = Z_OK;
    while (status == Z_OK) {
        // Leaves the status at Z_OK, which is how the checks below recognise the size limit.
        if (out.size() == MAX_INFLATED_BYTES) break;
        const std::size_t used = out.size();
        // Starts at 64 KiB, then doubles what is already filled.
        out.resize(std::min(MAX_INFLATED_BYTES, std::max<std::size_t>(2 * used, 1 << 16)));
        stream.next_out = out.data() + used;
        stream.avail_out = static_cast<uInt>(out.size() - used);
        status = inflate(&stream, Z_NO_FLUSH);
        // Trims the unwritten part, so the next round continues right after the real data.
        out.resize(out.size() - stream.avail_out);
    }
    // Copied before inflateEnd releases the stream's state.
    const std::string message = stream.msg ? stream.msg : "";
    inflateEnd(&stream);
    if (status == Z_STREAM_END) return out;
    if (status == Z_OK) throw ContainerError("music container: inflates to more than " +
                                             std::to_string(MAX_INFLATED_BYTES >> 20) + " MiB");
    if (status == Z_BUF_ERROR) throw ContainerError("music container: the compressed data is cut short");
    throw ContainerError("music container: does not inflate (" + (message.empty() ? "zlib error " + std::to_string(status) : message) + ")");
}

}  // namespace fallingblocks::modplayer
