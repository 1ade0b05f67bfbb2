/*
 * Translates numeric asset ids into asset names by plain array position. Bitmaps, sounds and
 * binaries are numbered separately, each from 0, so the same number means a different asset in
 * each of the three lookups. All three share one bounds-checked helper, and the views they return
 * point at literals that last for the whole run.
 */
#include "res_id.hpp"

#include <array>

namespace fallingblocks::ResID {
namespace {

constexpr std::array<std::string_view, 79> BITMAP_NAMES{
    "JPG_BG01", "JPG_BG02", "JPG_BG03", "JPG_BG04", "JPG_BG05", "JPG_BG06", "JPG_FONDO_MENU", "JPG_MARCO_SLIDER",
    "JPG_MARCO_TEXTO", "PNG_BLOCK0", "PNG_BLOCK1", "PNG_BLOCK2", "PNG_BLOCK3", "PNG_BLOCK4", "PNG_BLOCK5",
    "PNG_BLOCK6", "PNG_BLOCK7", "PNG_BLOCK8", "PNG_CAMBRELBRILLO", "PNG_CAMBRELSFONT", "PNG_CAMBRELSFONT75",
    "PNG_CAMBRELSFONTANNOUNCER", "PNG_CAMBRELSFONTCLOCK", "PNG_BOTONCANCELAR", "PNG_CHECKMARK",
    "PNG_CHECKMARK_MINI", "PNG_CLOCKICON", "PNG_COINICON", "PNG_COINICON_MINI", "PNG_CURSOR_HAND",
    "PNG_CURSOR_NORMAL", "PNG_ESQUINALFA", "PNG_FLAG_EN", "PNG_FLAG_ES", "PNG_FLAG_PT", "PNG_FLECHADER",
    "PNG_FLECHAIZQ", "PNG_GAMEFRAME_BOTTOM", "PNG_GAMEFRAME_LEFT", "PNG_GAMEFRAME_RIGHT", "PNG_GAMEFRAME_TOP",
    "PNG_GIRADER", "PNG_GIRAIZQ", "PNG_HELPICON0", "PNG_HELPICON1", "PNG_HELPICON2", "PNG_HELPICON3",
    "PNG_HELPICON4", "PNG_HELPICON5", "PNG_HELPICONG0", "PNG_HELPICONG1", "PNG_HELPICONG2", "PNG_HELPICONG3",
    "PNG_HELPICONG4", "PNG_HELPICONG5", "PNG_ICONO_DISABLED", "PNG_ICONO_EFECTOS", "PNG_ICONO_MUSICA",
    "PNG_KNOB_TEXTO", "PNG_MARCO_BOTON", "PNG_MINISBLOCK1", "PNG_MINISBLOCK2", "PNG_MINISBLOCK3",
    "PNG_MINISBLOCK4", "PNG_MINISBLOCK5", "PNG_MINISBLOCK6", "PNG_PAUSA", "PNG_PAUSA_GRIS", "PNG_ROTULO",
    "PNG_ROTULOBRILLO", "PNG_SBLOCK1", "PNG_SBLOCK2", "PNG_SBLOCK3", "PNG_SBLOCK4", "PNG_SBLOCK5", "PNG_SBLOCK6",
    "PNG_MARCO_HABILIDAD", "", "PNG_CAMBRELSFONTCLOCK2"};

// The order here is not that of SoundIds::Effect: the bonus sound is 1 in this table, while
// FX_BONUS is 8, so the two kinds of id must not be mixed.
constexpr std::array<std::string_view, SOUND_COUNT> SOUND_NAMES{
    "MP3_FXARRASTRA", "MP3_FXBONUS",   "MP3_FXCOLORCOMPLETO", "MP3_FXFISHIU",      "MP3_FXGOLPEFUERTE",
    "MP3_FXGRUPO",    "MP3_FXIMAN",    "MP3_FXOBJETIVOS",     "MP3_FXPREPARADO",   "MP3_FXPREPARADO2",
    "MP3_FXRELOJ",    "MP3_FXSELECCIONAAYUDA", "MP3_FXSELECCIONACAMBREL", "MP3_FXVICTORIA"};

constexpr std::array<std::string_view, BINARY_COUNT> BINARY_NAMES{
    "BIN_CAMBRELSFONT", "BIN_CAMBRELSFONT75", "BIN_CAMBRELSFONTANNOUNCER", "BIN_CAMBRELSFONTCLOCK", "BIN_MUSIC"};

template <std::size_t N>
std::optional<std::string_view> lookUp(const std::array<std::string_view, N>& names, int id) {
  // The range tests come first because the array's operator[] checks nothing. With the 79 bitmap
  // names, 78 is the last id accepted, and both 79 and -1 give nullopt. An empty name counts as no
  // asset.
  if (id < 0 || std::size_t(id) >= N || names[std::size_t(id)].empty()) return std::nullopt;
  return names[std::size_t(id)];
}

} // namespace

std::optional<std::string_view> bitmapName(int id) { return lookUp(BITMAP_NAMES, id); }
std::optional<std::string_view> soundName(int id) { return lookUp(SOUND_NAMES, id); }
std::optional<std::string_view> binaryName(int id) { return lookUp(BINARY_NAMES, id); }

} // namespace fallingblocks::ResID
