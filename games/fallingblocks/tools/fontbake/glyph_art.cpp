/*
 * Turns an outline font into a bitmap font through FreeType. bake composes each character in a
 * cell of its own, with shadow, outline and gradient fill, then packs the cells into rows of an
 * atlas; metrics encodes the characters, their widths and the line height as bytes. No positions
 * are stored, so a reader has to repeat the packing from the widths, and the order of the glyphs
 * must stay the same in atlas and metrics. Colours are premultiplied while composing and divided
 * out again for the atlas.
 */
#include "glyph_art.hpp"

#include "qf/bitmap.hpp"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_GLYPH_H
#include FT_STROKER_H

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>

namespace fontbake {
namespace {

// Premultiplied colour of one pixel while a cell is composed.
struct Rgba {
  float r = 0, g = 0, b = 0, a = 0;
};

// Coverage scales the alpha, which then scales the colour: 0x80FF0000 at half coverage gives a and
// r of about 0.25.
Rgba premultiplied(std::uint32_t argb, float coverage) {
  float a = float(argb >> 24) / 255.f * coverage;
  return {float((argb >> 16) & 0xFF) / 255.f * a, float((argb >> 8) & 0xFF) / 255.f * a, float(argb & 0xFF) / 255.f * a,
          a};
}

// Both colours must be premultiplied. An opaque source replaces the destination and an empty one
// leaves it unchanged.
void over(Rgba& dst, const Rgba& src) {
  dst.r = src.r + dst.r * (1 - src.a);
  dst.g = src.g + dst.g * (1 - src.a);
  dst.b = src.b + dst.b * (1 - src.a);
  dst.a = src.a + dst.a * (1 - src.a);
}

// Blends the four channels separately, alpha included, on colours that are not premultiplied. t
// must lie within 0 to 1, or a channel could spill into its neighbour's bits.
std::uint32_t mix(std::uint32_t a, std::uint32_t b, float t) {
  std::uint32_t out = 0;
  for (int shift = 0; shift < 32; shift += 8) {
    float ca = float((a >> shift) & 0xFF), cb = float((b >> shift) & 0xFF);
    out |= std::uint32_t(std::lround(ca + (cb - ca) * t)) << shift;
  }
  return out;
}

// A rendered coverage mask and where its top-left pixel lies relative to
// the pen position on the baseline.
struct Coverage {
  int left = 0, top = 0, width = 0, rows = 0;
  std::vector<std::uint8_t> alpha;
  // Takes coordinates relative to the pen, with y growing downwards. Points outside the mask count
  // as uncovered, so callers may sample anywhere in a cell.
  float at(int x, int y) const {
    x -= left;
    y -= top;
    return x < 0 || y < 0 || x >= width || y >= rows ? 0.f : float(alpha[std::size_t(y * width + x)]) / 255.f;
  }
};

// Takes over the glyph: the last argument makes FreeType destroy the outline once it is converted,
// and the bitmap glyph is freed below. FreeType measures top upwards from the baseline, so it is
// negated here.
Coverage render(FT_Glyph glyph) {
  if (FT_Glyph_To_Bitmap(&glyph, FT_RENDER_MODE_NORMAL, nullptr, 1)) throw std::runtime_error("cannot render a glyph");
  auto* bitmap = reinterpret_cast<FT_BitmapGlyph>(glyph);
  Coverage c{bitmap->left, -bitmap->top, int(bitmap->bitmap.width), int(bitmap->bitmap.rows), {}};
  // Rows are stepped by pitch, which can be larger than the width because of padding.
  for (int y = 0; y < c.rows; ++y)
    for (int x = 0; x < c.width; ++x) c.alpha.push_back(bitmap->bitmap.buffer[y * bitmap->bitmap.pitch + x]);
  FT_Done_Glyph(glyph);
  return c;
}

// Releases the stroker and the face before the library they belong to. The null checks allow for
// bake throwing when only some of them exist.
struct Library {
  FT_Library ft = nullptr;
  FT_Face face = nullptr;
  FT_Stroker stroker = nullptr;
  ~Library() {
    if (stroker) FT_Stroker_Done(stroker);
    if (face) FT_Done_Face(face);
    if (ft) FT_Done_FreeType(ft);
  }
};

} // namespace

BakedFont bake(const Style& style, const std::u32string& charset) {
  Library lib;
  if (FT_Init_FreeType(&lib.ft) || FT_New_Face(lib.ft, style.fontFile.c_str(), 0, &lib.face))
    throw std::runtime_error("cannot open " + style.fontFile);
  FT_Set_Pixel_Sizes(lib.face, 0, FT_UInt(style.pixelSize));
  FT_Stroker_New(lib.ft, &lib.stroker);
  // FreeType takes the radius in 64ths of a pixel, so a width of 2.5 becomes 160.
  FT_Stroker_Set(lib.stroker, FT_Fixed(style.outlineWidth * 64), FT_STROKER_LINECAP_ROUND, FT_STROKER_LINEJOIN_ROUND,
                 0);

  // Room for the outline on every side; a fraction of a pixel beyond a whole
  // one is left to the neighbouring cell's spacing.
  const int pad = int(std::lround(style.outlineWidth));
  // These metrics are in 64ths of a pixel too. The descender is negative and the shift rounds it
  // down, away from the baseline: -288, or -4.5 pixels, becomes -5.
  const int ascender = int(lib.face->size->metrics.ascender >> 6),
            descender = int(lib.face->size->metrics.descender >> 6);
  const int baseline = pad + ascender;
  BakedFont font;
  // With ascender 30, descender -8, pad 2 and shadowY 3 a line is 30 + 8 + 4 + 3 = 45 pixels high.
  // A negative shadow offset adds no room.
  font.lineHeight = ascender - descender + 2 * pad + std::max(0, style.shadowY);
  // The gradient runs from the top of the capitals to the baseline.
  const float capTop = float(baseline) - float(style.pixelSize) * 0.72f;

  struct Cell {
    std::vector<Rgba> pixels;
  };
  std::vector<Cell> cells;
  for (char32_t ch : charset) {
    FT_UInt index = FT_Get_Char_Index(lib.face, FT_ULong(ch));
    // Characters that the face lacks or cannot load are left out, so the font may hold fewer
    // glyphs than the charset.
    if (!index || FT_Load_Glyph(lib.face, index, FT_LOAD_NO_BITMAP)) continue;
    const int advance = int((lib.face->glyph->advance.x + 32) >> 6);
    const int width = advance + pad + std::max(0, style.shadowX);
    FT_Glyph fill = nullptr, border = nullptr;
    FT_Get_Glyph(lib.face->glyph, &fill);
    // Stroking replaces the glyph it is given, so the border works on a copy and the fill stays
    // intact. Without an outline the copy is rendered as it is.
    FT_Glyph_Copy(fill, &border);
    if (pad) FT_Glyph_StrokeBorder(&border, lib.stroker, 0, 1);
    Coverage body = render(fill), edge = render(border);

    Cell cell{std::vector<Rgba>(std::size_t(width * font.lineHeight))};
    for (int y = 0; y < font.lineHeight; ++y)
      for (int x = 0; x < width; ++x) {
        const int gx = x - pad, gy = y - baseline;
        Rgba& px = cell.pixels[std::size_t(y * width + x)];
        // The layers go from back to front: shadow, outline, fill. The shadow takes the larger of
        // the two coverages, so where border and body overlap it is not darkened twice. A shadow
        // colour of 0 turns it off.
        if (style.shadow)
          over(px, premultiplied(style.shadow, std::max(edge.at(gx - style.shadowX, gy - style.shadowY),
                                                        body.at(gx - style.shadowX, gy - style.shadowY))));
        if (pad) over(px, premultiplied(style.outline, edge.at(gx, gy)));
        // The clamp gives accents above the capitals the plain top colour and descenders below the
        // baseline the plain bottom colour.
        float t = std::clamp((float(y) - capTop) / (float(baseline) - capTop), 0.f, 1.f);
        over(px, premultiplied(mix(style.fillTop, style.fillBottom, t), body.at(gx, gy)));
      }
    // Glyph and cell are added together, so one index serves both lists below.
    font.glyphs.push_back({ch, width});
    cells.push_back(std::move(cell));
  }

  // The layout the game reads back: a cell whose right edge would reach the
  // atlas's last column or beyond starts the next row.
  std::vector<std::pair<int, int>> at;
  int x = 0, y = 0;
  for (const Glyph& g : font.glyphs) {
    // In an atlas 256 wide, a glyph of 16 at x = 240 would fit exactly but still moves to the next
    // row.
    if (x + g.width >= style.atlasWidth) {
      x = 0;
      y += font.lineHeight;
    }
    at.emplace_back(x, y);
    x += g.width;
  }
  font.atlas = std::make_shared<qf::BitmapData>(style.atlasWidth, y + font.lineHeight, true, 0);
  for (std::size_t i = 0; i < cells.size(); ++i)
    for (int cy = 0; cy < font.lineHeight; ++cy)
      for (int cx = 0; cx < font.glyphs[i].width; ++cx) {
        const Rgba& px = cells[i].pixels[std::size_t(cy * font.glyphs[i].width + cx)];
        // Pixels without alpha stay transparent, and skipping them avoids a division by zero
        // below.
        if (px.a <= 0) continue;
        auto channel = [&](float c) { return std::uint32_t(std::lround(std::clamp(c / px.a, 0.f, 1.f) * 255)); };
        font.atlas->setPixel32(at[i].first + cx, at[i].second + cy,
                               std::uint32_t(std::lround(px.a * 255)) << 24 | channel(px.r) << 16 | channel(px.g) << 8 |
                                   channel(px.b));
      }
  return font;
}

// The layout is the length of the charset in two bytes, high byte first, its UTF-8 text, one width
// byte per glyph and the line height. The length counts bytes, not characters: "Añ" has length 3
// but two widths.
std::vector<std::uint8_t> metrics(const BakedFont& font) {
  std::string charset;
  for (const Glyph& g : font.glyphs) {
    char32_t c = g.ch;
    if (c < 0x80) {
      charset += char(c);
    } else if (c < 0x800) {
      // Two-byte UTF-8: ñ, U+00F1, becomes C3 B1.
      charset += char(0xC0 | (c >> 6));
      charset += char(0x80 | (c & 0x3F));
    } else {
      charset += char(0xE0 | (c >> 12));
      charset += char(0x80 | ((c >> 6) & 0x3F));
      charset += char(0x80 | (c & 0x3F));
    }
  }
  // The length has to fit its two bytes and the line height its single one; beyond that they would
  // be cut short silently.
  if (charset.size() > 0xFFFF || font.lineHeight > 255)
    throw std::runtime_error("the font is too large for its metrics");
  std::vector<std::uint8_t> out;
  out.push_back(std::uint8_t(charset.size() >> 8));
  out.push_back(std::uint8_t(charset.size() & 0xFF));
  for (char c : charset) out.push_back(std::uint8_t(c));
  for (const Glyph& g : font.glyphs) {
    if (g.width > 255) throw std::runtime_error("a glyph is too wide for its metrics");
    out.push_back(std::uint8_t(g.width));
  }
  out.push_back(std::uint8_t(font.lineHeight));
  return out;
}

} // namespace fontbake
