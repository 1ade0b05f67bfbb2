/*
 * Keeps a picture in a cairo image surface and offers pixel access, copying, drawing and PNG
 * conversion on it. Stored words are premultiplied, while callers pass and receive plain ARGB.
 * Methods that change the picture call touch first, which gives it a fresh revision, so that
 * Bitmap::contentRevision changes with it. dispose leaves a null surface and a size of 0 by 0;
 * after that, reads give 0 or empty results and writes do nothing but renew the revision.
 */
#include "qf/bitmap.hpp"

#include "qf/internal/frame_changes.hpp"
#include "qf/internal/render.hpp"
#include "pixels.hpp"

#include <cairo.h>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace qf {
namespace {

struct PixelBox {
  int x0, y0, x1, y1;
  bool empty() const { return x1 <= x0 || y1 <= y0; }
};

// Whole pixels covered by `r`, clipped to a w by h picture.
PixelBox pixelBox(const Rect& r, int w, int h) {
  // Both edges round down: x 1.5 with width 2 gives columns 1 and 2. A box wholly outside the
  // picture comes out with x1 <= x0 or y1 <= y0, which empty() reports.
  return {std::max(0, int(std::floor(r.x))), std::max(0, int(std::floor(r.y))),
          std::min(w, int(std::floor(r.right()))), std::min(h, int(std::floor(r.bottom())))};
}

struct ByteReader {
  std::span<const std::uint8_t> bytes;
  std::size_t at = 0;
};

cairo_status_t readBytes(void* closure, unsigned char* out, unsigned int length) {
  auto* in = static_cast<ByteReader*>(closure);
  // at never passes the size, so the subtraction cannot wrap. Data that ends early becomes a read
  // error, and fromPng then returns null.
  if (in->bytes.size() - in->at < length) return CAIRO_STATUS_READ_ERROR;
  std::memcpy(out, in->bytes.data() + in->at, length);
  in->at += length;
  return CAIRO_STATUS_SUCCESS;
}

cairo_status_t writeBytes(void* closure, const unsigned char* data, unsigned int length) {
  auto* out = static_cast<std::vector<std::uint8_t>*>(closure);
  out->insert(out->end(), data, data + length);
  return CAIRO_STATUS_SUCCESS;
}

} // namespace

BitmapData::BitmapData(int width, int height, bool transparent, std::uint32_t fill)
    : width_(std::max(width, 0)), height_(std::max(height, 0)), transparent_(transparent),
      surface_(std::make_unique<Surface>()), revision_(freshRevision()) {
  surface_->cairo =
      cairo_image_surface_create(transparent ? CAIRO_FORMAT_ARGB32 : CAIRO_FORMAT_RGB24, width_, height_);
  // A size cairo refuses leaves an empty, disposed picture rather than a broken one.
  if (cairo_surface_status(surface_->cairo) != CAIRO_STATUS_SUCCESS) {
    dispose();
    return;
  }
  // Cairo clears new image surfaces to zero, so a transparent picture with fill 0 is ready as it
  // is. An opaque one is filled even with 0, because fillRect sets its alpha to 255.
  if (fill != 0 || !transparent) fillRect(rect(), fill);
}

BitmapData::~BitmapData() { dispose(); }

std::shared_ptr<BitmapData> BitmapData::fromPng(std::span<const std::uint8_t> bytes) {
  ByteReader in{bytes};
  cairo_surface_t* png = cairo_image_surface_create_from_png_stream(readBytes, &in);
  std::shared_ptr<BitmapData> out;
  // On failure cairo returns an error surface rather than null, so the status is what tells, and
  // destroying it below is right in both cases.
  if (cairo_surface_status(png) == CAIRO_STATUS_SUCCESS) {
    bool alpha = cairo_image_surface_get_format(png) != CAIRO_FORMAT_RGB24;
    out = std::make_shared<BitmapData>(cairo_image_surface_get_width(png), cairo_image_surface_get_height(png), alpha,
                                       0);
    if (out->surface_->cairo) {
      cairo_t* cr = cairo_create(out->surface_->cairo);
      // SOURCE copies colour and alpha as they are instead of blending them.
      cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
      cairo_set_source_surface(cr, png, 0, 0);
      cairo_paint(cr);
      cairo_destroy(cr);
    }
  }
  cairo_surface_destroy(png);
  return out;
}

std::vector<std::uint8_t> BitmapData::toPng() const {
  std::vector<std::uint8_t> out;
  // A failed write may have appended part of a file, so the output is cleared and empty means no
  // PNG.
  if (surface_->cairo && cairo_surface_write_to_png_stream(surface_->cairo, writeBytes, &out) != CAIRO_STATUS_SUCCESS)
    out.clear();
  return out;
}

bool BitmapData::writePng(const std::string& path) const {
  return surface_->cairo && cairo_surface_write_to_png(surface_->cairo, path.c_str()) == CAIRO_STATUS_SUCCESS;
}

std::uint32_t BitmapData::getPixel32(int x, int y) const {
  if (!surface_->cairo || x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
  return pixels::unpremultiply(pixels::View(surface_->cairo).at(x, y));
}

void BitmapData::setPixel32(int x, int y, std::uint32_t argb) {
  touch();
  if (!surface_->cairo || x < 0 || y < 0 || x >= width_ || y >= height_) return;
  pixels::View v(surface_->cairo);
  // Opaque pictures force alpha to 255: 0x00112233 goes in as 0xFF112233.
  v.row(y)[x] = pixels::premultiply(transparent_ ? argb : argb | 0xFF000000u);
  v.done();
}

void BitmapData::setPixel(int x, int y, std::uint32_t rgb) {
  // The pixel's alpha is kept, so colouring a fully transparent pixel leaves it invisible. Outside
  // the picture the read gives 0 and the write is ignored.
  setPixel32(x, y, (getPixel32(x, y) & 0xFF000000u) | (rgb & 0xFFFFFF));
}

void BitmapData::fillRect(const Rect& r, std::uint32_t argb) {
  touch();
  if (!surface_->cairo) return;
  PixelBox box = pixelBox(r, width_, height_);
  if (box.empty()) return;
  pixels::View v(surface_->cairo);
  std::uint32_t word = pixels::premultiply(transparent_ ? argb : argb | 0xFF000000u);
  // The word is stored directly, so a translucent fill replaces what was there and does not blend
  // with it.
  for (int y = box.y0; y < box.y1; ++y) std::fill(v.row(y) + box.x0, v.row(y) + box.x1, word);
  v.done();
}

void BitmapData::copyPixels(const BitmapData& src, const Rect& srcRect, Point dest, bool mergeAlpha) {
  touch();
  if (!surface_->cairo || !src.surface_->cairo) return;
  PixelBox from = pixelBox(srcRect, src.width_, src.height_);
  if (from.empty()) return;
  // Where the clipped source rectangle lands.
  int dx = int(std::floor(dest.x)) + from.x0 - int(std::floor(srcRect.x));
  // If clipping cut off the top, the landing point moves down by as much: srcRect.y -2 and dest.y
  // 10 give from.y0 0 and dy 12.
  int dy = int(std::floor(dest.y)) + from.y0 - int(std::floor(srcRect.y));
  cairo_surface_t* source = src.surface_->cairo;
  if (&src == this) {
    // Copying within one picture reads from a snapshot, so overlapping areas come out whole.
    source = cairo_surface_create_similar_image(surface_->cairo, cairo_image_surface_get_format(surface_->cairo),
                                                width_, height_);
    cairo_t* copy = cairo_create(source);
    cairo_set_source_surface(copy, surface_->cairo, 0, 0);
    cairo_set_operator(copy, CAIRO_OPERATOR_SOURCE);
    cairo_paint(copy);
    cairo_destroy(copy);
  } else {
    // The extra reference balances the destroy at the end, which also frees the snapshot in the
    // other branch.
    cairo_surface_reference(source);
  }
  cairo_t* cr = cairo_create(surface_->cairo);
  cairo_set_operator(cr, mergeAlpha ? CAIRO_OPERATOR_OVER : CAIRO_OPERATOR_SOURCE);
  // The source is shifted so that its pixel (from.x0, from.y0) falls on (dx, dy): with from.x0 3
  // and dx 12 the shift is 9.
  cairo_set_source_surface(cr, source, dx - from.x0, dy - from.y0);
  cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
  cairo_rectangle(cr, dx, dy, from.x1 - from.x0, from.y1 - from.y0);
  cairo_fill(cr);
  cairo_destroy(cr);
  cairo_surface_destroy(source);
}

void BitmapData::draw(const DisplayObject& source, const Matrix& m, const ColorTransform* ct, const Rect* clip,
                      bool smoothing) {
  touch();
  if (!surface_->cairo) return;
  renderTree(source, surface_->cairo, m, ct, clip, smoothing);
  // Pixel access reads the surface's memory directly, so cairo must have finished its pending
  // drawing first.
  cairo_surface_flush(surface_->cairo);
}

void BitmapData::colorTransform(const Rect& r, const ColorTransform& ct) {
  touch();
  if (!surface_->cairo) return;
  PixelBox box = pixelBox(r, width_, height_);
  if (!box.empty()) pixels::transformColors(surface_->cairo, box.x0, box.y0, box.x1, box.y1, ct, false);
}

std::shared_ptr<BitmapData> BitmapData::clone() const {
  auto copy = std::make_shared<BitmapData>(width_, height_, transparent_, 0);
  // Cloning a disposed picture skips the copy and gives a picture of 0 by 0.
  if (surface_->cairo && copy->surface_->cairo) copy->copyPixels(*this, rect(), {0, 0});
  return copy;
}

// May run more than once, as the destructor calls it again. The Surface holder itself stays, so
// other methods can still test its cairo pointer.
void BitmapData::dispose() {
  touch();
  if (surface_->cairo) cairo_surface_destroy(surface_->cairo);
  surface_->cairo = nullptr;
  width_ = height_ = 0;
}

void BitmapData::touch() { revision_ = freshRevision(); }

std::string BitmapData::hash() const {
  // FNV-1a 64 over the size and the premultiplied pixel words, row by row
  // (stride padding left out), little-endian.
  std::uint64_t h = 0xcbf29ce484222325ull;
  auto mix = [&h](std::uint32_t word) {
    for (int i = 0; i < 4; ++i) {
      h ^= (word >> (8 * i)) & 255;
      h *= 0x100000001b3ull;
    }
  };
  // With the size mixed in, blank pictures of 2 by 3 and 3 by 2 hash differently although their
  // pixels are the same.
  mix(std::uint32_t(width_));
  mix(std::uint32_t(height_));
  if (surface_->cairo) {
    pixels::View v(surface_->cairo);
    for (int y = 0; y < height_; ++y)
      for (int x = 0; x < width_; ++x) mix(v.at(x, y));
  }
  // Sixteen hex digits and the terminator.
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(h));
  return text;
}

} // namespace qf
