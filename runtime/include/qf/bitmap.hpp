#pragma once
// Pictures: ARGB pixel buffers with pixel access, and the object that shows one.
#include "qf/display.hpp"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace qf {

class BitmapData : public std::enable_shared_from_this<BitmapData> {
public:
  // `fill` is ARGB; an opaque picture ignores its alpha. Negative sizes
  // count as 0; a size above 32767 gives an empty, disposed picture.
  BitmapData(int width, int height, bool transparent = true, std::uint32_t fill = 0xFFFFFFFF);
  ~BitmapData();
  BitmapData(const BitmapData&) = delete;
  BitmapData& operator=(const BitmapData&) = delete;

  // Decodes a PNG; null when the bytes are not a picture.
  static std::shared_ptr<BitmapData> fromPng(std::span<const std::uint8_t> bytes);
  std::vector<std::uint8_t> toPng() const;
  bool writePng(const std::string& path) const;

  int width() const { return width_; }
  int height() const { return height_; }
  bool transparent() const { return transparent_; }
  Rect rect() const { return {0, 0, double(width_), double(height_)}; }

  // Unpremultiplied ARGB; outside the picture reads 0. Pixels are kept
  // premultiplied, so colours of translucent pixels come back rounded.
  std::uint32_t getPixel32(int x, int y) const;
  std::uint32_t getPixel(int x, int y) const { return getPixel32(x, y) & 0xFFFFFF; }
  void setPixel32(int x, int y, std::uint32_t argb);
  void setPixel(int x, int y, std::uint32_t rgb);
  // Replaces the pixels of `r` (clipped to the picture) with `argb`.
  void fillRect(const Rect& r, std::uint32_t argb);
  // Replaces the pixels at `dest` with those of `src` in `srcRect`, or blends
  // them over when `mergeAlpha` is set.
  void copyPixels(const BitmapData& src, const Rect& srcRect, Point dest, bool mergeAlpha = false);
  // Draws `source` and its children over this picture through `m` (the
  // source's own transform, alpha and effects are left out; see renderTree).
  void draw(const DisplayObject& source, const Matrix& m = {}, const ColorTransform* ct = nullptr,
            const Rect* clip = nullptr, bool smoothing = true);
  void colorTransform(const Rect& r, const ColorTransform& ct);
  std::shared_ptr<BitmapData> clone() const;
  // Frees the pixels; the picture reads as empty afterwards.
  void dispose();

  // A digest of the size and pixels (FNV-1a 64 as 16 hex digits), stable
  // across runs (picture tests).
  std::string hash() const;
  // Changes whenever the pixels may have changed.
  std::uint64_t revision() const { return revision_; }

  // Where the runtime keeps the pixels (opaque outside the runtime).
  struct Surface;
  const Surface& surface() const { return *surface_; }

private:
  int width_, height_;
  bool transparent_;
  std::unique_ptr<Surface> surface_;
  std::uint64_t revision_;
  void touch();
};

enum class PixelSnapping { Never, Always, Auto };

class Bitmap : public DisplayObject {
public:
  explicit Bitmap(std::shared_ptr<BitmapData> data = nullptr, PixelSnapping snapping = PixelSnapping::Auto,
                  bool smoothing = false);
  const char* className() const override { return "Bitmap"; }
  std::shared_ptr<BitmapData> bitmapData;
  PixelSnapping pixelSnapping;
  bool smoothing;
  Rect contentBounds() const override;
  void renderContent(RenderContext& rc) const override;
  std::uint64_t contentRevision() const override;
  // Bitmaps take the pointer on their whole rectangle, as their bounds.
  bool hitTestContent(Point local) const override;
};

} // namespace qf
