// Asset access on the packed assets: three id spaces, a new object on every
// call, and pictures sized as the game lays them out.
#include "test_fonts.hpp"

#include "res_id.hpp"

#include "qf/sound.hpp"

#include <gtest/gtest.h>

namespace fallingblocks {
namespace {

// The test framework builds this fixture anew for each test, but packedAssets keeps its library in
// a static, so the asset file is parsed once per run.
struct Resources : ::testing::Test {
  ResourceManager resources{test::packedAssets()};
};

// The bitmap numbering has a hole at 77, which must yield null like a number past the end. Sounds
// and binaries have no hole below their counts. A manager without a library also answers with
// null.
TEST_F(Resources, EveryIdOfEachSpaceFindsItsAssetAndOtherNumbersFindNothing) {
  for (int id = 0; id <= ResID::PNG_CAMBRELSFONTCLOCK2; ++id)
    EXPECT_EQ(resources.getBitmap(id) != nullptr, id != 77) << id;
  for (int id = 0; id < ResID::SOUND_COUNT; ++id) EXPECT_TRUE(resources.getSound(id)) << id;
  for (int id = 0; id < ResID::BINARY_COUNT; ++id) EXPECT_TRUE(resources.getBinary(id)) << id;
  for (int id : {77, 79, -1, 1000}) EXPECT_FALSE(resources.getBitmap(id)) << id;
  for (int id : {14, -1}) EXPECT_FALSE(resources.getSound(id)) << id;
  for (int id : {5, -1}) EXPECT_FALSE(resources.getBinary(id)) << id;
  EXPECT_FALSE(ResourceManager(nullptr).getBitmap(0));
}

TEST_F(Resources, BitmapSoundAndBinaryZeroAreThreeDifferentAssets) {
  auto background = resources.getBitmap(ResID::JPG_BG01);
  EXPECT_EQ(background->bitmapData->width(), 1024);
  EXPECT_GT(resources.getSound(ResID::MP3_FXARRASTRA)->frames(), 1000u);
  auto metrics = *resources.getBinary(ResID::BIN_CAMBRELSFONT);
  std::uint16_t n = metrics.readUnsignedShort();
  EXPECT_EQ(metrics.readUTFBytes(3), " !\"");
  // The whole length is the two-byte length field, n bytes of charset, one width byte per
  // character and one height byte. n counts UTF-8 bytes while charset().size() counts characters,
  // so the two must not be exchanged. The font can do without an atlas here because only its
  // charset is read.
  EXPECT_EQ(metrics.length(), 2u + n + Font(nullptr, *resources.getBinary(0), nullptr).charset().size() + 1);
}

TEST_F(Resources, EachCallGivesANewNodeOrReaderOverSharedPixelsAndBytes) {
  auto a = resources.getBitmap(ResID::PNG_BLOCK1), b = resources.getBitmap(ResID::PNG_BLOCK1);
  ASSERT_NE(a, b);
  EXPECT_EQ(a->bitmapData, b->bitmapData);
  EXPECT_FALSE(a->smoothing);
  a->smoothing = true;
  a->x = 40;
  EXPECT_FALSE(b->smoothing);
  EXPECT_EQ(b->x, 0);

  // The read position belongs to each reader: the second starts at 0 although the first has
  // already moved on by 2.
  auto first = *resources.getBinary(ResID::BIN_CAMBRELSFONTCLOCK);
  std::uint16_t n = first.readUnsignedShort();
  auto second = *resources.getBinary(ResID::BIN_CAMBRELSFONTCLOCK);
  EXPECT_EQ(second.position(), 0u);
  EXPECT_EQ(second.readUnsignedShort(), n);
  EXPECT_EQ(first.position(), 2u);
}

// The sizes the screens rely on: rocks fill 40-pixel cells, frames are wide
// enough for their 8-pixel borders, the magnets carry their rays' pole
// points, the clock's two atlases share one layout, and the play-screen
// frame closes round the board.
TEST_F(Resources, PicturesHaveTheSizesTheScreensLayThemOutBy) {
  using namespace ResID;
  // The frame pieces add up to the background size: 80 + 440 + 80 = 600 high, and 1024 - 2 * 32 =
  // 960 between the sides. That opening of 960 by 440 divides evenly into 40-pixel cells, 24 by
  // 11. The magnets are mirror images, so the x positions of their pole points, checked further
  // down, add up to 127, one less than the width: 109 + 18 and 90 + 37.
  const struct {
    int id, width, height;
  } cases[] = {{PNG_BLOCK0, 40, 40},          {PNG_BLOCK1, 40, 40},
               {PNG_BLOCK8, 40, 40},          {PNG_SBLOCK6, 40, 40},
               {PNG_CAMBRELBRILLO, 40, 40},   {PNG_MINISBLOCK3, 20, 20},
               {PNG_GIRADER, 128, 110},       {PNG_GIRAIZQ, 128, 110},
               {PNG_GAMEFRAME_TOP, 1024, 80}, {PNG_GAMEFRAME_BOTTOM, 1024, 80},
               {PNG_GAMEFRAME_LEFT, 32, 440}, {PNG_GAMEFRAME_RIGHT, 32, 440},
               {JPG_FONDO_MENU, 1024, 600},   {JPG_BG06, 1024, 600}};
  for (const auto& c : cases) {
    auto picture = resources.getBitmapData(c.id);
    EXPECT_EQ(picture->width(), c.width) << *bitmapName(c.id);
    EXPECT_EQ(picture->height(), c.height) << *bitmapName(c.id);
  }
  // Two borders of 8 take 16 pixels, so a frame needs at least 17 each way to keep a middle.
  for (int frame : {JPG_MARCO_SLIDER, JPG_MARCO_TEXTO, PNG_MARCO_BOTON, PNG_MARCO_HABILIDAD}) {
    EXPECT_GT(resources.getBitmapData(frame)->width(), 16) << *bitmapName(frame);
    EXPECT_GT(resources.getBitmapData(frame)->height(), 16) << *bitmapName(frame);
  }
  auto clock = resources.getBitmapData(PNG_CAMBRELSFONTCLOCK), clock2 = resources.getBitmapData(PNG_CAMBRELSFONTCLOCK2);
  EXPECT_EQ(clock->width(), clock2->width());
  EXPECT_EQ(clock->height(), clock2->height());
  EXPECT_NE(clock->hash(), clock2->hash());

  // Pole tips: solid steel at the ray points of each magnet.
  for (auto [id, x, y] :
       {std::tuple{PNG_GIRAIZQ, 109, 22}, {PNG_GIRAIZQ, 90, 88}, {PNG_GIRADER, 18, 22}, {PNG_GIRADER, 37, 88}})
    EXPECT_EQ(resources.getBitmapData(id)->getPixel32(x, y) >> 24, 0xFFu) << *bitmapName(id) << " " << x;
}

TEST_F(Resources, JpegPicturesAreOpaqueAndTheCornerMaskRisesFromTheCorner) {
  // The loop relies on the JPG ids being consecutive. It samples three corners and the centre of
  // each picture, reading the alpha from the top byte.
  for (int id = ResID::JPG_BG01; id <= ResID::JPG_MARCO_TEXTO; ++id) {
    auto picture = resources.getBitmapData(id);
    for (auto [x, y] : {std::pair{0, 0},
                        {picture->width() - 1, 0},
                        {0, picture->height() - 1},
                        {picture->width() / 2, picture->height() / 2}})
      EXPECT_EQ(picture->getPixel32(x, y) >> 24, 0xFFu) << *ResID::bitmapName(id) << " " << x << "," << y;
  }
  // The mask is judged by its lowest colour byte, which goes from nearly 0 at the top left to 255
  // at the bottom right.
  auto mask = resources.getBitmapData(ResID::PNG_ESQUINALFA);
  EXPECT_LT(mask->getPixel32(0, 0) & 0xFF, 0x20u);
  EXPECT_EQ(mask->getPixel32(mask->width() - 1, mask->height() - 1) & 0xFF, 0xFFu);
}

TEST_F(Resources, TheMusicIsTheSongsContainerAsTheBuildWroteIt) {
  std::ifstream in(FALLINGBLOCKS_MUSIC_FILE, std::ios::binary);
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  auto music = resources.getBinary(ResID::BIN_MUSIC);
  ASSERT_TRUE(music);
  // A file that cannot be opened reads as no bytes, so this check keeps an empty asset from
  // passing as equal to it.
  ASSERT_FALSE(bytes.empty());
  EXPECT_TRUE(music->bytes() == bytes);
}

} // namespace
} // namespace fallingblocks
