/*
 * Flattens a picture onto white into packed RGB rows, then compresses them to JPEG in memory. The
 * pixels are gathered before libjpeg starts, so its error jump crosses no vector being built. A
 * failed compression and an empty picture both end as an empty result.
 */
#include "jpeg_encoding.hpp"

#include <csetjmp>
#include <cstdio>
#include <cstdlib>

#include <jpeglib.h>

namespace services {
namespace {

// `manager` must stay the first member: libjpeg only knows its address, and leave() casts that
// back to the whole struct to find `back`.
struct ErrorExit {
  jpeg_error_mgr manager;
  std::jmp_buf back;
};

// libjpeg requires error_exit not to return, and its default ends the process.
[[noreturn]] void leave(j_common_ptr info) { std::longjmp(reinterpret_cast<ErrorExit*>(info->err)->back, 1); }
void quiet(j_common_ptr, int) {}

// Over white, as a picture with transparent parts looks on a page.
std::uint8_t overWhite(std::uint32_t argb, int shift) {
  // Adding 127 rounds to nearest: colour 32 at alpha 128 gives (4096 + 32385 + 127) / 255 = 143,
  // and alpha 0 always gives 255.
  unsigned alpha = argb >> 24, colour = (argb >> shift) & 0xFF;
  return std::uint8_t((colour * alpha + 255 * (255 - alpha) + 127) / 255);
}

// libjpeg leaves by longjmp on an error, so nothing here owns C++ resources
// across its calls: the rows come from `rows`, filled before.
bool compress(const std::vector<std::uint8_t>& rows, int width, int height, int quality, unsigned char** out,
              unsigned long* size) {
  jpeg_compress_struct info{};
  ErrorExit error{};
  info.err = jpeg_std_error(&error.manager);
  error.manager.error_exit = leave;
  error.manager.emit_message = quiet;
  if (setjmp(error.back)) {
    jpeg_destroy_compress(&info);
    return false;
  }
  jpeg_create_compress(&info);
  jpeg_mem_dest(&info, out, size);
  info.image_width = JDIMENSION(width);
  info.image_height = JDIMENSION(height);
  info.input_components = 3;
  info.in_color_space = JCS_RGB;
  // The defaults depend on in_color_space, so that is set first; quality adjusts the tables made
  // here and must follow.
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, quality, TRUE);
  jpeg_start_compress(&info, TRUE);
  while (info.next_scanline < info.image_height) {
    JSAMPROW row = const_cast<JSAMPROW>(rows.data() + std::size_t(info.next_scanline) * std::size_t(width) * 3);
    jpeg_write_scanlines(&info, &row, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  return true;
}

} // namespace

std::vector<std::uint8_t> encodeJpeg(const qf::BitmapData& picture, int quality) {
  int width = picture.width(), height = picture.height();
  if (width <= 0 || height <= 0) return {};
  std::vector<std::uint8_t> rows(std::size_t(width) * std::size_t(height) * 3);
  std::uint8_t* at = rows.data();
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      // Forcing alpha to 255 makes the blend return an opaque picture's colours unchanged.
      std::uint32_t argb = picture.transparent() ? picture.getPixel32(x, y) : (picture.getPixel32(x, y) | 0xFF000000u);
      *at++ = overWhite(argb, 16);
      *at++ = overWhite(argb, 8);
      *at++ = overWhite(argb, 0);
    }
  unsigned char* out = nullptr;
  unsigned long size = 0;
  bool done = compress(rows, width, height, quality, &out, &size);
  std::vector<std::uint8_t> bytes;
  if (done && out) bytes.assign(out, out + size);
  std::free(out);
  return bytes;
}

} // namespace services
