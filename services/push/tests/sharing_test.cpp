// Sharing against a recording share sheet, with the documents folder in a
// scratch folder of the test.
#include "recording_services.hpp"

#include "services/port/host_port.hpp"
#include "services/push/sharing_manager.hpp"

#include "qf/bitmap.hpp"
#include "qf/files.hpp"
#include "qf/log.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <csetjmp>
#include <cstdio>
#include <filesystem>

#include <jpeglib.h>

namespace services {
namespace {

using Calls = std::vector<std::string>;

// Records what would reach the device's share sheet, in the same log as the other fakes.
class ShareSheet : public IShareSheet, fakes::Recorder {
public:
  explicit ShareSheet(fakes::CallLog& log) : Recorder(log, "sheet") {}
  void shareText(const std::string& title, const std::string& text) override { record("shareText", {title, text}); }
  void shareFile(const std::filesystem::path& file, const std::string& title, const std::string& text) override {
    // Only the file name is recorded, because the folder differs with each test process.
    record("shareFile", {file.filename().string(), title, text});
  }
};

struct Decoded {
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgb;
  std::uint32_t at(int x, int y) const {
    // Rows are packed at three bytes a pixel: in a picture 120 wide, (30, 40) starts at (40 * 120
    // + 30) * 3 = 14490. Coordinates are not checked.
    const std::uint8_t* p = rgb.data() + (std::size_t(y) * std::size_t(width) + std::size_t(x)) * 3;
    return std::uint32_t(p[0]) << 16 | std::uint32_t(p[1]) << 8 | p[2];
  }
};

struct DecodeError {
  // Has to stay first, as the error callback casts the address of this member back to the whole
  // struct.
  jpeg_error_mgr manager;
  std::jmp_buf back;
};

// Reads a JPEG file back; nothing when it is not one.
std::optional<Decoded> decodeJpeg(const std::filesystem::path& file) {
  auto bytes = qf::Files::readBytes(file);
  if (!bytes || bytes->empty()) return std::nullopt;
  jpeg_decompress_struct info{};
  DecodeError error{};
  info.err = jpeg_std_error(&error.manager);
  error.manager.error_exit = [](j_common_ptr c) { std::longjmp(reinterpret_cast<DecodeError*>(c->err)->back, 1); };
  Decoded out;
  if (setjmp(error.back)) {
    jpeg_destroy_decompress(&info);
    return std::nullopt;
  }
  jpeg_create_decompress(&info);
  jpeg_mem_src(&info, bytes->data(), static_cast<unsigned long>(bytes->size()));
  jpeg_read_header(&info, TRUE);
  // Reading the header picks a default output colour space, so the choice of RGB goes after it and
  // before decompression starts.
  info.out_color_space = JCS_RGB;
  jpeg_start_decompress(&info);
  // The output size is settled by jpeg_start_decompress, so the buffer cannot be sized earlier.
  out.width = int(info.output_width);
  out.height = int(info.output_height);
  out.rgb.resize(std::size_t(out.width) * std::size_t(out.height) * 3);
  while (info.output_scanline < info.output_height) {
    JSAMPROW row = out.rgb.data() + std::size_t(info.output_scanline) * std::size_t(out.width) * 3;
    jpeg_read_scanlines(&info, &row, 1);
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  return out;
}

// JPEG is lossy, so each channel may be off by up to 24: for an expected red of 0xD0 (208),
// anything from 184 to 232 passes.
bool near(std::uint32_t rgb, std::uint32_t expected) {
  for (int shift : {16, 8, 0})
    if (std::abs(int((rgb >> shift) & 0xFF) - int((expected >> shift) & 0xFF)) > 24) return false;
  return true;
}

class SharingTest : public ::testing::Test {
protected:
  void SetUp() override {
    // One folder per test process: ctest runs the cases of this program side by side.
    documents = std::filesystem::path(::testing::TempDir()) / ("sharing-documents-" + std::to_string(::getpid()));
    // A folder left by an earlier run with the same process id would otherwise bring its files
    // into this test.
    std::filesystem::remove_all(documents);
    qf::Files::setDocumentsFolder(documents);
    // `sharing` already exists at this point; the id still takes effect because shareImage() asks
    // the settings for it on every share.
    recording.settings->appId = "com.quillfern.wordgame";
  }
  void TearDown() override { std::filesystem::remove_all(documents); }

  // A picture with a red left half and a blue right half, and a translucent corner.
  static std::shared_ptr<qf::BitmapData> picture(int width, int height) {
    auto p = std::make_shared<qf::BitmapData>(width, height, true, 0xFFD02020);
    // The right half takes what integer division leaves over, so an odd width is covered too: 5
    // splits into 2 and 3.
    p->fillRect({double(width / 2), 0, double(width - width / 2), double(height)}, 0xFF2040D0);
    // Alpha 0 over black: if alpha were merely dropped, this corner would come out black instead
    // of white.
    p->fillRect({0, 0, 8, 8}, 0x00000000);
    return p;
  }

  std::filesystem::path documents;
  // Must be declared before `sharing`, which is constructed from its port, settings, log and
  // tracking.
  fakes::RecordingServices recording;
  SharingManager sharing{*recording.port, *recording.settings, std::make_shared<ShareSheet>(recording.calls),
                         recording.tracking};
};

TEST_F(SharingTest, APictureIsSavedWholeAsJpegAndSharedWithTheMessageAndTheStorePage) {
  sharing.shareImage(picture(120, 80), "My score", "I made 420 points!");
  EXPECT_EQ(recording.calls.of("tracking."), Calls{"tracking.trackCustomEvent(shareImage)"});
  EXPECT_EQ(recording.calls.of("sheet."),
            Calls{"sheet.shareFile(image_for_share.jpg, My score, I made 420 points! Play for free - "
                  "https://play.google.com/store/apps/details?id=air.com.quillfern.wordgame"
                  "&referrer=utm_source%3DshareImage)"});
  auto decoded = decodeJpeg(documents / "image_for_share.jpg");
  ASSERT_TRUE(decoded);
  EXPECT_EQ(decoded->width, 120);
  EXPECT_EQ(decoded->height, 80);
  // The three points lie in the left half (x below 60), the right half, and the 8 by 8 transparent
  // corner, away from the edges where compression blends colours.
  EXPECT_TRUE(near(decoded->at(30, 40), 0xD02020));
  EXPECT_TRUE(near(decoded->at(90, 40), 0x2040D0));
  EXPECT_TRUE(near(decoded->at(2, 2), 0xFFFFFF)) << "transparent parts show as white";
}

TEST_F(SharingTest, AnEmptyMessageGivesATextBeginningWithTheBlankBeforePlay) {
  // rfind with position 0 can only match at the start, so this is a prefix check that includes the
  // leading blank.
  EXPECT_EQ(SharingManager::imageText("", "com.x").rfind(" Play for free - https://play.google.com/", 0), 0u);
}

TEST_F(SharingTest, TwoPicturesInARowLeaveOneFileTheSecond) {
  // The two sizes differ, so the decoded dimensions tell which picture the file holds.
  sharing.shareImage(picture(64, 64), "a", "first");
  sharing.shareImage(picture(32, 16), "b", "second");
  std::vector<std::filesystem::path> files;
  // Listing the whole folder also catches a temporary file left over from writing.
  for (const auto& entry : std::filesystem::directory_iterator(documents)) files.push_back(entry.path().filename());
  EXPECT_EQ(files, std::vector<std::filesystem::path>{"image_for_share.jpg"});
  auto decoded = decodeJpeg(documents / "image_for_share.jpg");
  ASSERT_TRUE(decoded);
  EXPECT_EQ(decoded->width, 32);
  EXPECT_EQ(decoded->height, 16);
}

TEST_F(SharingTest, ATextGoesToTheSheetUnchanged) {
  // The ampersand and the line break show that nothing is escaped or trimmed on the way.
  sharing.shareText("Title", "Words & more\nlines");
  EXPECT_EQ(recording.calls.of("sheet."), Calls{"sheet.shareText(Title, Words & more\nlines)"});
  EXPECT_TRUE(recording.calls.of("tracking.").empty());
}

TEST_F(SharingTest, APictureThatCannotBeSavedIsNotShared) {
  // SetUp only removes the folder, so it has to be made before something can be put in it.
  std::filesystem::create_directories(documents);
  // A directory under the picture's own name makes the write fail without depending on file
  // permissions.
  std::filesystem::create_directory(documents / "image_for_share.jpg");
  qf::trace::Capture trace;
  sharing.shareImage(picture(10, 10), "t", "m");
  EXPECT_TRUE(recording.calls.of("sheet.").empty());
  EXPECT_TRUE(trace.contains("share", "picture not saved"));
}

} // namespace
} // namespace services
