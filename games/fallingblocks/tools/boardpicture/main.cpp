// boardpicture ASSETS OUTDIR: draws two screens from the packed assets.
// board.png: a fixed board of rocks in the frame, the ability buttons with
// their prices, score, clock and level captions, the colour targets, a
// removal popup and a level banner, using each of the five bitmap fonts.
// menu.png: the front end's background and title, a column of menu
// buttons, the help page in its frame with its icons and underlined
// headings, the language flags and the sound switches.
#include "buttons.hpp"
#include "cursor.hpp"
#include "font.hpp"
#include "label.hpp"
#include "res_id.hpp"
#include "resource_manager.hpp"

#include "util.hpp"

#include "qf/bitmap.hpp"
#include "qf/nine_slice.hpp"
#include "qf/symbol_library.hpp"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>

namespace {

using namespace fallingblocks;

// Rows of the board, top to bottom: 0 empty, 1-6 colours, 7 grey.
constexpr const char* BOARD[11] = {
    "000000000000000000000000", "000000000000000000000000", "000001100000000033000000", "000051100000000633300000",
    "005551122000006663340000", "445573222110066614440020", "445333627115566114442220", "114336627155563314772266",
    "116636661555333144112266", "126666331447333144112255", "222455331447511444113355",
};

// Hands the child back as its own type, so the caller can measure it and put the next item beside
// it. Children added later are drawn on top, which makes the order of calls the order of layers.
template <class T>
std::shared_ptr<T> place(qf::DisplayObjectContainer& parent, std::shared_ptr<T> child, double x, double y) {
  child->x = x;
  child->y = y;
  parent.addChild(child);
  return child;
}

// The members are initialised in the order they are declared: fonts needs res, texts needs
// current, and labels needs both fonts and texts. Moving one above what it refers to would hand
// out an object that is not yet constructed.
struct Kit {
  ResourceManager res;
  Fonts fonts{res};
  CurrentLanguage current;
  Texts texts{current};
  LabelKit labels{fonts, texts, {{60, 120, 140, 400, 150, 1000}, "1.41 TWX"}};
};

// Draws onto an opaque black picture, so any area the screen leaves uncovered comes out black. A
// failed write is reported here and returned as false for the exit code.
bool write(const qf::DisplayObject& screen, const std::filesystem::path& file) {
  qf::BitmapData picture(1024, 600, false, 0xFF000000);
  picture.draw(screen);
  if (picture.writePng(file.string())) return true;
  std::cerr << "boardpicture: cannot write " << file.string() << "\n";
  return false;
}

// Builds the screen from back to front: background, rocks, glow, frame, captions and finally the
// popup and banner. Captions with text are measured as they are placed, so a change of font or
// wording moves what follows them.
std::shared_ptr<qf::Sprite> playScreen(Kit& kit) {
  ResourceManager& res = kit.res;
  auto screen = std::make_shared<qf::Sprite>();
  Cursor cursor(*screen);
  using namespace ResID;
  place(*screen, res.getBitmap(JPG_BG03), 0, 0);
  for (int row = 0; row < 11; ++row)
    for (int col = 0; col < 24; ++col) {
      // The digit is an offset from PNG_BLOCK0, so the block ids must be consecutive. An empty
      // cell is not skipped: its 0 places PNG_BLOCK0 itself. Cells are 40 pixels square, so row 6,
      // column 11 lands at 32 + 440 = 472 across and 80 + 240 = 320 down.
      int type = BOARD[row][col] - '0';
      place(*screen, res.getBitmap(PNG_BLOCK0 + type), 32 + 40 * col, 80 + 40 * row);
    }
  // The group under the pointer glows.
  for (auto [row, col] : {std::pair{6, 11}, {6, 12}, {7, 10}, {7, 11}, {7, 12}, {8, 9}, {8, 10}, {8, 11}})
    place(*screen, res.getBitmap(PNG_CAMBRELBRILLO), 32 + 40 * col, 80 + 40 * row);
  // The frame surrounds the board exactly: 24 columns of 40 reach from 32 to 992 and 11 rows from
  // 80 to 520. It comes after the rocks so that its edges lie over them.
  place(*screen, res.getBitmap(PNG_GAMEFRAME_TOP), 0, 0);
  place(*screen, res.getBitmap(PNG_GAMEFRAME_BOTTOM), 0, 520);
  place(*screen, res.getBitmap(PNG_GAMEFRAME_LEFT), 0, 80);
  place(*screen, res.getBitmap(PNG_GAMEFRAME_RIGHT), 992, 80);

  // Top band: clock, score, coins, the six abilities and the pause button.
  place(*screen, res.getBitmap(PNG_CLOCKICON), 32, 20);
  auto clock = place(*screen, std::make_shared<Label>(kit.labels, "2:35", LabelOptions{.font = FONT_CLOCK}), 70, 16);
  // Placed 48 pixels past the measured end of the clock text; the score and the coins line take
  // their positions from this caption in turn.
  auto scoreCaption =
      place(*screen, std::make_shared<Label>(kit.labels, MenuText::SCORE, EN), 70 + clock->width() + 48, 8);
  auto score =
      place(*screen, std::make_shared<Label>(kit.labels, "48210"), scoreCaption->x + scoreCaption->width() + 8, 8);
  place(*screen, std::make_shared<Label>(kit.labels, "|COB 1240"), scoreCaption->x, 40);
  double x = score->x + score->width() + 60;
  // The order lists ability ids from left to right, while prices is indexed by id. Ability 4
  // stands before ability 3, so the prices read 60, 120, 140, 150, 400, 1000.
  const int order[6] = {0, 1, 2, 4, 3, 5};
  const int prices[6] = {60, 120, 140, 400, 150, 1000};
  for (int ability : order) {
    // 1240 repeats the amount in the coins caption above, so the two must change together. A
    // dearer ability would get its PNG_HELPICONG0 picture laid over the button.
    bool affordable = prices[ability] <= 1240;
    place(*screen, std::make_shared<ImageButton>(res, cursor, PNG_HELPICON0 + ability, ability), x, 4);
    if (!affordable) place(*screen, res.getBitmap(PNG_HELPICONG0 + ability), x, 4);
    auto price =
        std::make_shared<Label>(kit.labels, "|COI" + std::to_string(prices[ability]), LabelOptions{.font = FONT_75});
    // Centres the price under the 48-pixel icon: a text 30 wide starts 9 pixels in, and one wider
    // than the icon hangs over equally on both sides.
    place(*screen, price, x + (48 - price->width()) / 2, 56);
    x += 48 + 24;
  }
  place(*screen, res.getBitmap(PNG_PAUSA_GRIS), 1024 - 48 - 24, 16);
  place(*screen, res.getBitmap(PNG_PAUSA), 1024 - 48 - 24, 16);

  // Bottom band: level caption, colour targets, the clock of the last seconds.
  auto level = std::make_shared<Label>(kit.labels, "LEVEL 5");
  place(*screen, level, 32, 600 - level->height() - 24);
  // What is left to remove of each colour, with index 0 standing for colour 1. A zero means the
  // target is met, so colours 1 and 3 get the overlay and the check mark instead of a number.
  const int targets[6] = {0, 12, 0, 7, 22, 3};
  double tx = 300;
  for (int c = 0; c < 6; ++c) {
    place(*screen, res.getBitmap(PNG_BLOCK1 + c), tx, 540);
    if (targets[c] == 0) {
      place(*screen, res.getBitmap(PNG_SBLOCK1 + c), tx, 540);
      place(*screen, res.getBitmap(PNG_CHECKMARK), tx + 44, 544);
    } else {
      place(*screen, std::make_shared<Label>(kit.labels, std::to_string(targets[c])), tx + 46, 546);
    }
    tx += 86;
  }
  place(*screen, std::make_shared<Label>(kit.labels, "0:09", LabelOptions{.font = FONT_CLOCK2}), 900, 542);

  // A removal popup and the level banner in its frame.
  place(*screen, std::make_shared<Label>(kit.labels, "+180 pts |BM4 |COI+6", LabelOptions{.font = FONT_75}), 650, 330);
  auto banner = std::make_shared<Label>(kit.labels, "GET READY!", LabelOptions{.font = FONT_ANNOUNCER});
  // The frame takes its size from the banner text, so the banner is made first but added after the
  // frame to lie on top. Of the 72 extra pixels in height, 12 are above the banner and 10 separate
  // it from the note, which leaves 50 for the note itself.
  auto frame = std::make_shared<qf::NineSlice>(res.getBitmapData(PNG_MARCO_BOTON), 8);
  frame->setSize(banner->width() + 48, banner->height() + 72);
  place(*screen, frame, (1024 - frame->frameWidth()) / 2, 150);
  place(*screen, banner, (1024 - banner->width()) / 2, 162);
  auto note = std::make_shared<Label>(kit.labels, MenuText::TARGETS_REACHED_REMOVE_FOR_BONUS_2, EN,
                                      LabelOptions{.font = FONT_75});
  place(*screen, note, (1024 - note->width()) / 2, 162 + banner->height() + 10);
  auto button = std::make_shared<MenuButton>(
      kit.labels, res, cursor, MenuButtonOptions{.textId = MenuText::CONTINUE, .language = EN, .width = 150});
  place(*screen, button, (1024 - button->width()) / 2, 150 + frame->frameHeight() + 12);

  return screen;
}

// Lays out the menu column on the left and the help page on the right, with the settings icons
// above the page. The positions on the page side are fixed and depend on each other, so resizing
// the frame means moving the clip and the slider too.
std::shared_ptr<qf::Sprite> menuScreen(Kit& kit) {
  ResourceManager& res = kit.res;
  auto screen = std::make_shared<qf::Sprite>();
  Cursor cursor(*screen);
  using namespace ResID;
  place(*screen, res.getBitmap(JPG_FONDO_MENU), 0, 0);
  place(*screen, res.getBitmap(PNG_ROTULO), 16, 16);
  double y = 190;
  for (int text : {MenuText::START_GAME, MenuText::INSTRUCTIONS, MenuText::HIGH_SCORES, MenuText::ABOUT,
                   MenuText::MORE_GAMES, MenuText::QUIT}) {
    auto button = std::make_shared<MenuButton>(kit.labels, res, cursor,
                                               MenuButtonOptions{.textId = text, .language = EN, .width = 220});
    // Each button is centred on x = 180, so one 220 wide starts at 70. The next one follows from
    // its measured height plus a gap of 8.
    place(*screen, button, 180 - button->width() / 2, y);
    y += button->height() + 8;
  }
  // The help page in its frame, corners softened by the corner mask.
  auto frame = std::make_shared<qf::NineSlice>(res.getBitmapData(JPG_MARCO_TEXTO), 8);
  frame->setSize(664, 400);
  // The corner mask is applied to a Bitmap, so the nine-slice is first drawn into pixels. The
  // picture starts fully transparent so that the softened corners can show the background.
  auto framePicture = std::make_shared<qf::BitmapData>(664, 400, true, 0);
  framePicture->draw(*frame);
  auto framed = std::make_shared<qf::Bitmap>(framePicture);
  applyAlphaCorner(*framed, *res.getBitmapData(PNG_ESQUINALFA));
  place(*screen, framed, 340, 170);
  auto page = std::make_shared<Label>(kit.labels, MenuText::INSTRUCTIONS_PAGE, EN,
                                      LabelOptions{.wrapWidth = 608, .align = ALIGN_CENTER});
  // The page is only wrapped in width and may be taller than the frame. Drawing it into a picture
  // of 608 by 380 cuts off the rest, as a scrolled view would.
  auto clip = std::make_shared<qf::BitmapData>(608, 380, true, 0);
  clip->draw(*page);
  place(*screen, std::make_shared<qf::Bitmap>(clip), 356, 180);
  auto slider = std::make_shared<qf::NineSlice>(res.getBitmapData(JPG_MARCO_SLIDER), 8);
  slider->setSize(24, 380);
  // The text ends at 356 + 608 = 964 and the frame at 1004, so the 24-pixel slider at 972 has 8
  // pixels free on either side.
  place(*screen, slider, 972, 180);
  place(*screen, res.getBitmap(PNG_KNOB_TEXTO), 972, 200);
  // Settings: the language flags and the sound switches, the effects off.
  for (int lang = 0; lang < 3; ++lang) place(*screen, res.getBitmap(PNG_FLAG_EN + lang), 780 + lang * 52, 40);
  place(*screen, res.getBitmap(PNG_ICONO_MUSICA), 800, 90);
  place(*screen, res.getBitmap(PNG_ICONO_EFECTOS), 860, 90);
  // Laid over the effects icon at the same place, so it has to come after it.
  place(*screen, res.getBitmap(PNG_ICONO_DISABLED), 860, 90);
  return screen;
}

} // namespace

// Exits with 2 for wrong arguments, 1 when the assets do not load or a picture cannot be written,
// and 0 when both pictures are done.
int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: boardpicture ASSETS OUTDIR\n";
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  // The extra parentheses around the first iterator keep this from being parsed as a function
  // declaration. A file that cannot be opened yields an empty vector here, and it is the result of
  // load that decides whether to go on.
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::string error;
  std::shared_ptr<const qf::SymbolLibrary> library = qf::SymbolLibrary::load(bytes, &error);
  if (!library) {
    std::cerr << "boardpicture: " << argv[1] << ": " << error << "\n";
    return 1;
  }
  Kit kit{ResourceManager(library)};
  std::filesystem::path out = argv[2];
  std::filesystem::create_directories(out);
  // The && stops at the first failure, so menu.png is not attempted if board.png could not be
  // written.
  return write(*playScreen(kit), out / "board.png") && write(*menuScreen(kit), out / "menu.png") ? 0 : 1;
}
