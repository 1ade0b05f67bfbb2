// fontbake PNG BIN font=FILE size=PX charset=texts|clock [fill=TOP,BOTTOM]
//          [outline=COLOUR,WIDTH] [shadow=COLOUR,DX,DY] [atlas=WIDTH]
// Writes a glyph atlas (PNG) and its metrics (BIN) for the falling-blocks
// game. Colours are AARRGGBB in hex. "texts" is printable ASCII, every
// other character of the game's text table and the letters a player can
// type in the high-score name entry; "clock" the digits, ":" and the blank.
// Markup characters are left out: no font draws them.
#include "glyph_art.hpp"

#include "font.hpp"
#include "menu_text.hpp"
#include "utf8.hpp"

#include "qf/bitmap.hpp"

#include <algorithm>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>

namespace {

// The letters of the high-score name entry's keys.
constexpr std::u32string_view NAME_ENTRY_LETTERS = U"AÀÁÂÃÄBCDEÈÉÊËFGHIÌÍÎÏJKLMNÑOÒÓÔÕÖPQRSTUÙÚÛÜVWXYZÇ¡!¿?";

// Builds the character list in the order it is handed to bake. The add filter drops control
// characters, markup characters and repeats, so the code below may offer a character twice. An
// unknown name throws, and so does the empty name left when no charset key was given.
std::u32string charsetNamed(const std::string& name) {
  std::u32string chars;
  auto add = [&](char32_t c) {
    if (c >= 0x20 && c != U'|' && fallingblocks::Font::isNotAlignChar(c) && chars.find(c) == std::u32string::npos)
      chars.push_back(c);
  };
  if (name == "clock") {
    for (char32_t c : std::u32string(U"0123456789: ")) add(c);
    return chars;
  }
  if (name != "texts") throw std::runtime_error("no charset \"" + name + "\"");
  for (char32_t c = 0x20; c < 0x7F; ++c) add(c);
  // Characters beyond ASCII are gathered apart and sorted by code point, so their order depends
  // neither on the text table's order nor on that of the name-entry letters. A new character in
  // the texts can still shift the glyphs after it.
  std::u32string others;
  for (const auto& row : fallingblocks::MenuText::TEXTS)
    for (std::string_view text : row)
      for (std::size_t at = 0; at < text.size();) {
        auto step = fallingblocks::utf8::decode(text, at);
        if (step.ch >= 0x80 && others.find(step.ch) == std::u32string::npos) others.push_back(step.ch);
        at = step.next;
      }
  for (char32_t c : NAME_ENTRY_LETTERS)
    if (c >= 0x80 && others.find(c) == std::u32string::npos) others.push_back(c);
  std::sort(others.begin(), others.end());
  for (char32_t c : others) add(c);
  return chars;
}

// An empty text gives no parts and a trailing comma adds none: "FF,2" and "FF,2," both give two
// parts, while "FF,,2" gives three with an empty one in the middle.
std::vector<std::string> split(const std::string& text) {
  std::vector<std::string> parts;
  std::stringstream in(text);
  for (std::string part; std::getline(in, part, ',');) parts.push_back(part);
  return parts;
}

// Throws when the text does not begin with a hex number; the catch in main turns that into exit
// code 1.
std::uint32_t colour(const std::string& hex) { return std::uint32_t(std::stoul(hex, nullptr, 16)); }

} // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::cerr << "usage: fontbake PNG BIN font=FILE size=PX charset=texts|clock [fill=TOP,BOTTOM] "
                 "[outline=COLOUR,WIDTH] [shadow=COLOUR,DX,DY] [atlas=WIDTH]\n";
    return 2;
  }
  try {
    fontbake::Style style;
    std::string charset;
    for (int i = 3; i < argc; ++i) {
      std::string arg = argv[i];
      auto eq = arg.find('=');
      if (eq == std::string::npos) throw std::runtime_error(arg + " is not KEY=VALUE");
      std::string key = arg.substr(0, eq);
      auto values = split(arg.substr(eq + 1));
      // Has to run before values is indexed, since the list is only as long as what the user
      // typed.
      auto need = [&](std::size_t n) {
        if (values.size() != n) throw std::runtime_error(key + " takes " + std::to_string(n) + " values");
      };
      if (key == "font") {
        // Taken from the raw argument, because split would cut a path at its commas. Only the
        // first "=" ends the key, so the path may hold that character too.
        style.fontFile = arg.substr(eq + 1);
      } else if (key == "charset") {
        charset = arg.substr(eq + 1);
      } else if (key == "size") {
        need(1);
        style.pixelSize = std::stoi(values[0]);
      } else if (key == "fill") {
        need(2);
        style.fillTop = colour(values[0]);
        style.fillBottom = colour(values[1]);
      } else if (key == "outline") {
        need(2);
        style.outline = colour(values[0]);
        style.outlineWidth = std::stod(values[1]);
      } else if (key == "shadow") {
        need(3);
        style.shadow = colour(values[0]);
        style.shadowX = std::stoi(values[1]);
        style.shadowY = std::stoi(values[2]);
      } else if (key == "atlas") {
        need(1);
        style.atlasWidth = std::stoi(values[0]);
      } else {
        throw std::runtime_error("unknown key " + key);
      }
    }
    auto font = fontbake::bake(style, charsetNamed(charset));
    auto bytes = fontbake::metrics(font);
    // The metrics go out first, and the PNG is tried only if this stream is still good. When the
    // PNG then fails, the BIN is already on disk although the exit code is 1.
    std::ofstream bin(argv[2], std::ios::binary);
    bin.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    if (!bin || !font.atlas->writePng(argv[1])) throw std::runtime_error("cannot write the font files");
  } catch (const std::exception& e) {
    std::cerr << "fontbake: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
