#pragma once
// Small fonts made in the tests, whose widths make the arithmetic of a case
// plain, and the game's own packed assets.
#include "font.hpp"
#include "label.hpp"
#include "resource_manager.hpp"

#include "qf/bitmap.hpp"
#include "qf/symbol_library.hpp"

#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace fallingblocks::test {

// Metrics bytes as the packed fonts carry them.
inline std::vector<std::uint8_t> metricsBytes(const std::string& charsetUtf8, const std::vector<int>& widths,
                                              int height) {
  std::vector<std::uint8_t> bytes;
  bytes.push_back(std::uint8_t(charsetUtf8.size() >> 8));
  bytes.push_back(std::uint8_t(charsetUtf8.size()));
  for (char c : charsetUtf8) bytes.push_back(std::uint8_t(c));
  for (int w : widths) bytes.push_back(std::uint8_t(w));
  bytes.push_back(std::uint8_t(height));
  return bytes;
}

// An atlas whose cell k is filled with the colour 0xFF000000 + k + 1, so a
// drawn pixel tells which glyph landed there.
inline std::shared_ptr<qf::BitmapData> numberedAtlas(const Font& layout, int width, int height) {
  auto atlas = std::make_shared<qf::BitmapData>(width, height, true, 0);
  for (std::size_t k = 0; k < layout.charset().size(); ++k)
    atlas->fillRect(layout.cell(k), 0xFF000000u + std::uint32_t(k) + 1);
  return atlas;
}

// A font of the given characters, all `width` wide except the blank
// (`blank` wide), `height` high, on a numbered atlas.
inline Font evenFont(const std::string& chars, int width, int blank, int height, int atlasWidth = 512,
                     std::shared_ptr<const IconTable> icons = nullptr) {
  std::vector<int> widths;
  for (char c : chars) widths.push_back(c == ' ' ? blank : width);
  auto bytes = metricsBytes(chars, widths, height);
  Font layout(std::make_shared<qf::BitmapData>(atlasWidth, 1), ByteReader(qf::Bytes(bytes)), nullptr);
  return Font(numberedAtlas(layout, atlasWidth, 8 * height), ByteReader(qf::Bytes(bytes)), std::move(icons));
}

inline const std::string LETTERS = " abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789.,:!?%";

// The packed assets of the game, loaded once.
inline std::shared_ptr<const qf::SymbolLibrary> packedAssets() {
  static std::shared_ptr<const qf::SymbolLibrary> library = [] {
    std::ifstream in(FALLINGBLOCKS_ASSETS_FILE, std::ios::binary);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string error;
    auto loaded = qf::SymbolLibrary::load(bytes, &error);
    if (!loaded) throw std::runtime_error("cannot load " FALLINGBLOCKS_ASSETS_FILE ": " + error);
    return std::shared_ptr<const qf::SymbolLibrary>(loaded);
  }();
  return library;
}

// The game's prices and version, as the rules and the build constants give them.
inline Placeholders gameValues() { return {{60, 120, 140, 400, 150, 1000}, "1.41 TWX"}; }

} // namespace fallingblocks::test
