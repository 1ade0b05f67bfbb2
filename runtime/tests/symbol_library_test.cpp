// Symbol libraries: packing a folder, loading it, making instances by name,
// and refusing damaged archives and descriptions.
#include "qf/bitmap.hpp"
#include "qf/domain.hpp"
#include "qf/filters.hpp"
#include "qf/input_events.hpp"
#include "qf/symbol_library.hpp"
#include "qf/text.hpp"
#include "stored_zip.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace qf;
using Files = std::map<std::string, Bytes>;
using testing_support::storedZip;

namespace {

// Packs libraries in memory, loads them and checks either the objects they make or the message
// that refuses them. Sound archives come from the fixture description through packSymbolLibrary,
// while damaged ones are built with storedZip, whose plain layout lets a test change a chosen
// byte. Packing and loading report failure by an empty result plus text in an error string, so
// most checks compare a piece of that text. Further tests cover what libraries share, such as a
// font's registration, and how script binders end with their domain.
Bytes bytesOf(const std::string& s) { return Bytes(s.begin(), s.end()); }

// Reads the file in binary mode. A file that cannot be opened gives empty bytes and no error, so a
// missing font shows up later, when the library is packed or loaded.
Bytes fileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The text starts right after the opening delimiter because an XML declaration must be the first
// thing in a document. In Screen, depths 1 and 2 are each used twice, which is allowed because the
// first pair ends at frame 4 and the second begins at frame 5.
const char* LIBRARY_XML = R"(<?xml version="1.0" encoding="UTF-8"?>
<library frameRate="24" width="800" height="480" root="Screen">
  <font family="Library Test Sans" file="fonts/sans.ttf"/>
  <sound name="click" file="sounds/click.wav"/>
  <symbol name="Pic" kind="bitmap" file="media/pic.png"/>
  <symbol name="Dot" kind="shape">
    <radial x="-10" y="-10" width="20" height="20">
      <stop color="#FFFFFF" ratio="0"/><stop color="#3366FF" alpha="0.8" ratio="255"/>
    </radial>
    <circle radius="10"/>
    <line thickness="2" color="#000000"/>
    <path d="M-10 0 L10 0 q -10 8 -20 0 Z"/>
  </symbol>
  <symbol name="Title" kind="text" font="Library Test Sans" size="36" color="#FFFFFF" bold="true"
          align="center" width="300" height="48">Hello</symbol>
  <symbol name="Panel" kind="sprite">
    <place depth="2" symbol="Title" name="title" x="10" y="20"/>
    <place depth="1" name="back">
      <shape><fill color="#202040"/><roundRect width="320" height="90" ellipseWidth="16"/></shape>
    </place>
  </symbol>
  <symbol name="Button" kind="button">
    <timeline>
      <frame n="1" label="_up"/><frame n="2" label="_over"/><frame n="3" label="_down"/>
      <place depth="1" symbol="Dot" name="face"/>
    </timeline>
  </symbol>
  <symbol name="Spinner" kind="clip">
    <timeline frames="4">
      <frame n="1" script="spin"/>
      <place depth="1" symbol="Dot" rotation="0" tween="linear"><key frame="4" rotation="90"/></place>
    </timeline>
  </symbol>
  <symbol name="Screen" kind="clip">
    <timeline frames="10">
      <frame n="1" label="menu" script="showMenu" stop="true"/>
      <frame n="5" label="game"/>
      <place depth="1" symbol="Panel" name="panel" from="1" to="4" alpha="0.5"><glow color="#FFFF00"/></place>
      <place depth="2" symbol="Button" name="play" from="1" to="4" matrix="1 0 0 1 100 50"/>
      <place depth="1" symbol="Pic" name="pic" from="5"/>
      <place depth="2" symbol="Spinner" name="spinner" from="5"/>
      <place depth="3" name="score" from="5"><text size="20">0</text></place>
    </timeline>
  </symbol>
</library>
)";

// notes.txt is mentioned nowhere in the description, so the packer has something to report as
// unused. The sound's bytes are no real wave data, which is enough because the library hands
// sounds out as raw media.
Files libraryFiles() {
  BitmapData pic(2, 2, true, 0xFF336699);
  return {{"library.xml", bytesOf(LIBRARY_XML)},
          {"fonts/sans.ttf", fileBytes("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf")},
          {"sounds/click.wav", bytesOf("RIFF-and-some-wave-bytes")},
          {"media/pic.png", pic.toPng()},
          {"notes.txt", bytesOf("not part of the library")}};
}

// Packs and loads the fixture files, recording a failure at either step. It returns null then, so
// tests assert on the result first.
std::shared_ptr<SymbolLibrary> loadedLibrary() {
  std::string error;
  auto packed = packSymbolLibrary(libraryFiles(), &error);
  if (!packed) ADD_FAILURE() << error;
  auto lib = packed ? SymbolLibrary::load(*packed, &error) : nullptr;
  if (!lib) ADD_FAILURE() << error;
  return lib;
}

// Gives the names in display list order, so the expected lists also fix the stacking.
std::vector<std::string> childNames(const DisplayObjectContainer& c) {
  std::vector<std::string> out;
  for (auto& k : c.children()) out.push_back(k->name);
  return out;
}

// Returns the refusal message, or "(loaded)" when the archive was accepted. Callers search the
// result for a message, so an unexpected success fails there and prints itself. A refusal without
// a message counts as a failure too.
std::string loadError(const Bytes& archive) {
  std::string error;
  auto lib = SymbolLibrary::load(archive, &error);
  if (lib) return "(loaded)";
  EXPECT_FALSE(error.empty());
  return error;
}

// Builds the start of a PNG file up to the end of the header fields, with no checksum and no
// pixels. That lets a test claim a huge picture without having to store one.
std::string pngHeader(std::uint32_t w, std::uint32_t h) {
  // The length 16 is given explicitly because the literal contains zero bytes, at which a plain
  // conversion would stop.
  std::string s("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
  // PNG stores sizes with the highest byte first, hence the shifts 24, 16, 8, 0. A width of 100000
  // becomes the bytes 00 01 86 A0.
  for (std::uint32_t v : {w, h})
    for (int shift = 24; shift >= 0; shift -= 8) s += char((v >> shift) & 255);
  return s + std::string("\x08\x06\0\0\0", 5);
}

// Symbols S0 .. S<n-1>, each a sprite placing the next `fanOut` times; the last is a shape.
std::string chainOfSymbols(int n, int fanOut) {
  std::string xml = "<library>";
  // The description stays small while the object count multiplies. With n = 7 and fanOut = 10, S0
  // holds 10 objects, then 100, up to 1000000 at the last level. With n = 70 and fanOut = 1 it is
  // a plain chain 70 levels long.
  for (int i = 0; i < n - 1; ++i) {
    xml += "<symbol name=\"S" + std::to_string(i) + "\" kind=\"sprite\">";
    // Depths run from 1 to fanOut, so the copies never share a depth, which would be refused for a
    // different reason.
    for (int d = 1; d <= fanOut; ++d)
      xml += "<place depth=\"" + std::to_string(d) + "\" symbol=\"S" + std::to_string(i + 1) + "\"/>";
    xml += "</symbol>";
  }
  // The last symbol is a shape that places nothing, which ends the chain without a cycle.
  return xml + "<symbol name=\"S" + std::to_string(n - 1) + "\" kind=\"shape\"/></library>";
}

// Opens all the elements before closing any. For depth 2 and the tag fill it gives
// <fill><fill></fill></fill>.
std::string nestedElements(const std::string& tag, int depth) {
  std::string out;
  for (int i = 0; i < depth; ++i) out += "<" + tag + ">";
  for (int i = 0; i < depth; ++i) out += "</" + tag + ">";
  return out;
}

} // namespace

TEST(SymbolLibrary, RoundTripMakesEverySymbolKind) {
  auto lib = loadedLibrary();
  ASSERT_TRUE(lib);
  EXPECT_EQ(lib->frameRate(), 24);
  EXPECT_EQ(lib->width(), 800);
  EXPECT_EQ(lib->height(), 480);
  EXPECT_EQ(lib->rootSymbol(), "Screen");
  // The names come back sorted, not in the order of the description, where Pic is declared first.
  EXPECT_EQ(lib->names(), (std::vector<std::string>{"Button", "Dot", "Panel", "Pic", "Screen", "Spinner", "Title"}));
  EXPECT_TRUE(lib->hasSymbol("Dot"));
  EXPECT_FALSE(lib->hasSymbol("Ghost"));
  EXPECT_EQ(lib->create("Ghost"), nullptr);
  // Sounds are returned by name as the exact bytes of their file. A bitmap symbol such as Pic is
  // not reachable this way, as the next line checks.
  EXPECT_EQ(lib->media("click"), libraryFiles()["sounds/click.wav"]);
  EXPECT_FALSE(lib->media("Pic"));
  EXPECT_EQ(lib->fontFamilies(), (std::vector<std::string>{"Library Test Sans"}));
  auto families = fonts::registeredFamilies();
  EXPECT_NE(std::find(families.begin(), families.end(), "Library Test Sans"), families.end());

  auto screen = lib->createAs<MovieClip>("Screen");
  ASSERT_TRUE(screen);
  EXPECT_EQ(screen->totalFrames(), 10);
  EXPECT_EQ(screen->currentLabel(), "menu");
  // Frame 1 has stop="true", so the clip stands still from the start.
  EXPECT_FALSE(screen->isPlaying());
  EXPECT_EQ(childNames(*screen), (std::vector<std::string>{"panel", "play"}));

  auto panel = screen->child<Sprite>("panel");
  ASSERT_TRUE(panel);
  EXPECT_EQ(panel->alpha, 0.5);
  ASSERT_EQ(panel->filters.size(), 1u);
  auto* glow = dynamic_cast<GlowFilter*>(panel->filters[0].get());
  ASSERT_TRUE(glow);
  EXPECT_EQ(glow->color, 0xFFFF00u);
  // The description lists title first, but back has the lower depth and therefore comes first.
  EXPECT_EQ(childNames(*panel), (std::vector<std::string>{"back", "title"}));
  auto title = panel->child<TextField>("title");
  ASSERT_TRUE(title);
  EXPECT_EQ(title->text(), "Hello");
  EXPECT_EQ(title->defaultTextFormat.font, "Library Test Sans");
  EXPECT_EQ(title->x, 10);
  EXPECT_FALSE(panel->getChildByName("back")->getBounds(panel.get()).isEmpty());

  auto play = screen->child<MovieClip>("play");
  ASSERT_TRUE(play);
  EXPECT_TRUE(play->buttonMode);
  // The placement has no x or y. The position comes from the last two numbers of its matrix, 100
  // and 50.
  EXPECT_EQ(play->x, 100);
  EXPECT_EQ(play->y, 50);
  EXPECT_FALSE(play->getChildByName("face")->getBounds(play.get()).isEmpty());

  // The label "game" is frame 5. The children placed up to frame 4 leave, and those placed from
  // frame 5 take over depths 1 and 2.
  screen->gotoAndStop("game");
  EXPECT_EQ(childNames(*screen), (std::vector<std::string>{"pic", "spinner", "score"}));
  auto pic = screen->child<Bitmap>("pic");
  ASSERT_TRUE(pic);
  // A placed Bitmap refers to the library's own BitmapData and not to a copy, so the pixels are
  // held once however many instances exist.
  EXPECT_EQ(pic->bitmapData, lib->bitmap("Pic"));
  EXPECT_EQ(lib->bitmap("Pic")->width(), 2);
  // Asking for the bitmap of a symbol of another kind gives null.
  EXPECT_EQ(lib->bitmap("Dot"), nullptr);
  EXPECT_EQ(screen->child<TextField>("score")->text(), "0");

  // Instances are independent of each other, filters included.
  auto other = lib->createAs<MovieClip>("Screen");
  auto otherPanel = other->child<Sprite>("panel");
  EXPECT_NE(otherPanel, panel);
  // Compares filter pointers: a shared filter object would let a change on one instance show on
  // the other.
  EXPECT_NE(otherPanel->filters[0], panel->filters[0]);
}

namespace {

// Fetches the list of families anew on each call, so it can be asked again after libraries come
// and go.
bool isRegistered(const std::string& family) {
  auto families = fonts::registeredFamilies();
  return std::find(families.begin(), families.end(), family) != families.end();
}

// Counts the entries of /proc/self/fd, which Linux keeps for the running process. Listing the
// directory opens a descriptor itself, but it does so in each count, so comparing two results
// stays exact.
std::size_t openDescriptors() {
  return std::size_t(std::distance(std::filesystem::directory_iterator("/proc/self/fd"), {}));
}

} // namespace

// A module's embedded library is loaded on every load of the module: its font
// must cost one copy and one descriptor in all, not one per load, and must
// go when the last library using it goes.
TEST(SymbolLibrary, AnEmbeddedFontIsSharedAcrossLoadsAndLetGoWithTheLastOne) {
  std::string error;
  auto packed = packSymbolLibrary(libraryFiles(), &error);
  ASSERT_TRUE(packed) << error;
  {
    // The first library stays alive through the block and holds the font registered while the
    // others come and go.
    auto first = SymbolLibrary::load(*packed, &error);
    ASSERT_TRUE(first) << error;
    // The baseline is taken after the first load, so whatever descriptor the font itself costs is
    // already included.
    std::size_t descriptors = openDescriptors();
    std::vector<std::shared_ptr<SymbolLibrary>> more;
    // Twenty more loads of the same bytes are kept alive together. One extra descriptor for any of
    // them would change the count checked next.
    for (int i = 0; i < 20; ++i) more.push_back(SymbolLibrary::load(*packed, &error));
    EXPECT_EQ(openDescriptors(), descriptors);
    more.clear();
    EXPECT_TRUE(isRegistered("Library Test Sans")) << "the first library still uses it";
  }
  // The block has ended and first is destroyed, so no library uses the font any longer and its
  // registration must be gone.
  EXPECT_FALSE(isRegistered("Library Test Sans"));

  // 300 loads, all kept and then one at a time, under a limit of 64 descriptors.
  pid_t child = ::fork();
  ASSERT_GE(child, 0);
  // The limit is set in a forked child because it applies to the whole process and would otherwise
  // hamper the tests that follow. The child leaves through _exit, which skips the exit handlers
  // and buffered output it inherited, and it reports its result as an exit code.
  if (child == 0) {
    rlimit limit{64, 64};
    if (::setrlimit(RLIMIT_NOFILE, &limit) != 0) ::_exit(3);
    std::vector<std::shared_ptr<SymbolLibrary>> kept;
    for (int i = 0; i < 300; ++i) {
      kept.push_back(SymbolLibrary::load(*packed, &error));
      // With 300 libraries held at once and 64 descriptors allowed, one descriptor per load would
      // exhaust the limit long before the end.
      if (!kept.back()) ::_exit(1);
    }
    kept.clear();
    // Here each library dies at the end of its iteration, so the font is registered and dropped
    // 300 times. This catches a descriptor that is not given back on release, which the first loop
    // cannot show.
    for (int i = 0; i < 300; ++i) {
      auto lib = SymbolLibrary::load(*packed, &error);
      if (!lib || !isRegistered("Library Test Sans")) ::_exit(2);
    }
    ::_exit(0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  // A child ended by a signal has no exit code, so this is checked before WEXITSTATUS is read.
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "1: a load failed, 2: the font was not registered, 3: no limit";

  // Loaded again, it is registered again.
  auto again = SymbolLibrary::load(*packed, &error);
  ASSERT_TRUE(again) << error;
  EXPECT_TRUE(isRegistered("Library Test Sans"));
}

TEST(SymbolLibrary, ButtonsFollowThePointer) {
  auto lib = loadedLibrary();
  ASSERT_TRUE(lib);
  auto button = lib->createAs<MovieClip>("Button");
  ASSERT_TRUE(button);
  // The button has three frames and none says stop, yet it must not play: its frames are states
  // chosen by the pointer.
  EXPECT_FALSE(button->isPlaying());
  EXPECT_FALSE(button->mouseChildren);
  EXPECT_EQ(button->currentFrameLabel(), "_up");
  struct Step {
    const char* event;
    const char* shows;
  };
  // The steps run in order on one button, each starting from the state the last one left.
  // Releasing the mouse leads back to _over and not to _up, as the pointer has not left yet.
  for (Step s : {Step{MouseEvent::ROLL_OVER, "_over"}, Step{MouseEvent::MOUSE_DOWN, "_down"},
                 Step{MouseEvent::MOUSE_UP, "_over"}, Step{MouseEvent::ROLL_OUT, "_up"}}) {
    button->dispatchEvent(MouseEvent(s.event, false, 0, 0, 0, 0));
    EXPECT_EQ(button->currentFrameLabel(), s.shows) << s.event;
  }
}

TEST(SymbolLibrary, ScriptBinderReachesNestedClipsUntilItsDomainStops) {
  auto lib = loadedLibrary();
  ASSERT_TRUE(lib);
  std::vector<std::string> ran;
  auto module = Domain::create("module");
  {
    // The binder set inside this scope belongs to module, which is what lets module->stop() end it
    // below.
    Domain::Scope scope(module);
    // The returned callback keeps a copy of the name but a reference to the clip, so it may run
    // only while that clip exists. The test holds screen to its end for this reason.
    lib->setScriptBinder([&](const std::string& name, MovieClip& clip) -> Callback<> {
      return [&ran, name, &clip] { ran.push_back(name + " on " + clip.className()); };
    });
  }
  auto screen = lib->createAs<MovieClip>("Screen");
  EXPECT_EQ(screen->frameScriptName(1), "showMenu");
  // Frame 1 is a stop frame, yet its script still runs on the first advance.
  screen->advanceFrame();
  screen->gotoAndStop("game");
  screen->advanceFrame(); // the new spinner's first frame
  // The spinner was created by the jump to "game", after the binder was set. Its script running
  // shows that clips made later by a timeline are bound as well.
  EXPECT_EQ(ran, (std::vector<std::string>{"showMenu on MovieClip", "spin on MovieClip"}));

  ran.clear();
  // Two things must go quiet: clips made after the stop, and callbacks already bound to the older
  // screen, which is sent back to its scripted frame 1.
  module->stop();
  auto later = lib->createAs<MovieClip>("Screen");
  later->advanceFrame();
  screen->gotoAndStop(1);
  EXPECT_TRUE(ran.empty());
}

TEST(SymbolLibrary, PackingIsReproducibleAndChecksReferences) {
  Files files = libraryFiles();
  std::string error;
  std::vector<std::string> unused;
  auto first = packSymbolLibrary(files, &error, &unused);
  ASSERT_TRUE(first) << error;
  EXPECT_EQ(unused, (std::vector<std::string>{"notes.txt"}));
  // Packs the same files again and compares the whole archives, which must be identical byte for
  // byte.
  EXPECT_EQ(packSymbolLibrary(files, &error), first);
  // Entries in name order, each stamped 1980-01-01 00:00.
  const Bytes& zip = *first;
  ASSERT_GT(zip.size(), 44u);
  // A zip entry starts with a fixed header of 30 bytes followed by its name. "fonts/sans.ttf" has
  // 14 characters, so it fills bytes 30 to 43, and it sorts before library.xml.
  EXPECT_EQ(std::string(zip.begin() + 30, zip.begin() + 44), "fonts/sans.ttf");
  EXPECT_EQ(zip[10] | zip[11] << 8, 0);
  // Bytes 10 and 11 hold the time, 12 and 13 the date, low byte first. The date counts years from
  // 1980 in its top bits, then the month times 32 plus the day, so 1 January 1980 is 32 + 1 =
  // 0x21.
  EXPECT_EQ(zip[12] | zip[13] << 8, 0x21);

  auto dir = std::filesystem::path(testing::TempDir()) / "libpack-folder";
  // Files left from an earlier run would be found by the folder packer and could change the
  // result.
  std::filesystem::remove_all(dir);
  for (auto& [path, bytes] : files) {
    // The fixture's paths contain subfolders, which must exist before an output stream can create
    // the file.
    std::filesystem::create_directories((dir / path).parent_path());
    std::ofstream(dir / path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  }
  EXPECT_EQ(packSymbolLibraryFolder(dir, &error, &unused), first) << error;
  // The vector already held this entry from the first call. Finding it once shows that the packer
  // replaces the list and does not append to it.
  EXPECT_EQ(unused, (std::vector<std::string>{"notes.txt"}));
  std::filesystem::remove_all(dir);

  struct Case {
    const char* what;
    std::function<void(Files&)> damage;
    const char* message;
  };
  // Each case changes a complete set of files in one way and names a piece of the expected
  // message. The last one is a description whose files are all present but which cannot load, so
  // packing also has to check the content.
  std::vector<Case> cases = {
      {"a referenced file is missing", [](Files& f) { f.erase("media/pic.png"); }, "\"media/pic.png\", which does not exist"},
      {"no description", [](Files& f) { f.erase("library.xml"); }, "library.xml is missing"},
      {"a path leaves the folder",
       [](Files& f) { f["library.xml"] = bytesOf(R"(<library><sound name="s" file="../secret.wav"/></library>)"); },
       "must stay inside the library folder"},
      {"the description does not load",
       [](Files& f) { f["library.xml"] = bytesOf(R"(<library><symbol name="A" kind="sprite"><place depth="1" symbol="B"/></symbol></library>)"); },
       "no symbol is named \"B\""},
  };
  for (auto& c : cases) {
    // Starts from fresh files each time, so the damage of one case does not carry over to the
    // next.
    Files damaged = libraryFiles();
    c.damage(damaged);
    // Cleared so that the message of the previous case cannot satisfy the search below.
    error.clear();
    EXPECT_FALSE(packSymbolLibrary(damaged, &error)) << c.what;
    EXPECT_NE(error.find(c.message), std::string::npos) << c.what << ": " << error;
  }
}

TEST(SymbolLibrary, DamagedArchivesAndDescriptionsAreRefused) {
  std::string good = R"(<library><symbol name="A" kind="shape"/></library>)";
  struct Case {
    const char* what;
    Bytes archive;
    const char* message;
  };
  // Puts the description in front of any other entries, which fixes its place in the archive for
  // the byte offsets used below.
  auto withXml = [](const std::string& xml, std::vector<std::pair<std::string, std::string>> more = {}) {
    more.insert(more.begin(), {"library.xml", xml});
    return storedZip(more);
  };
  Bytes badChecksum = withXml(good);
  // The description begins after the 30 byte header and the 11 characters of "library.xml". The
  // flip turns the b of <library> into B, which must be reported as damage before the text is
  // parsed as XML.
  badChecksum[30 + 11 + 3] ^= 0x20; // inside the stored description
  Bytes truncated = withXml(good);
  truncated.resize(truncated.size() / 2);
  // The directory says the description's data runs 10 bytes on into the directory itself.
  Bytes overrun = withXml(good);
  // A zip file without a comment ends with a 22 byte record, whose directory offset starts 6 bytes
  // before the end. Two of its four bytes are enough for an archive this small.
  std::size_t directoryAt = overrun[overrun.size() - 6] | overrun[overrun.size() - 5] << 8;
  // Positions 20 and 24 of a directory entry hold the packed and the unpacked size. Both grow by
  // 10, so they still agree with each other and the range check has to find the error. The
  // description is 50 bytes long, so adding 10 to the low byte cannot carry.
  for (std::size_t field : {directoryAt + 20, directoryAt + 24}) overrun[field] += 10;

  // The cases go from the archive as a whole, through XML and attribute values, to rules across
  // symbols. A placement's to frame is inclusive, so one ending at 3 and one starting at 3 collide
  // on frame 3. A key must come after the previous one: following frame 5 in a timeline of 9
  // frames, 6 to 9 are left, and 3 is refused.
  std::vector<Case> cases = {
      {"no bytes", {}, "the data is empty"},
      {"not an archive", bytesOf("<library/>"), "not a readable zip archive"},
      {"truncated", truncated, "not a readable zip archive"},
      {"data into the directory", overrun, "the data of \"library.xml\" lies outside it"},
      {"checksum", badChecksum, "damaged"},
      {"no description", storedZip({{"other.xml", good}}), "\"library.xml\" is missing"},
      {"not XML", withXml("<library><symbol"), "library.xml:1:"},
      {"wrong root", withXml("<lib/>"), "root element must be <library>"},
      {"unknown kind", withXml(R"(<library><symbol name="A" kind="movie"/></library>)"), "kind \"movie\" is none of"},
      {"misspelt attribute", withXml(R"(<library><symbol name="A" kind="shape"><fill colour="#FF0000"/></symbol></library>)"),
       "unknown attribute colour"},
      {"not a number", withXml(R"(<library><symbol name="A" kind="shape"><circle radius="big"/></symbol></library>)"),
       "radius \"big\" is not a number"},
      {"not a colour", withXml(R"(<library><symbol name="A" kind="shape"><fill color="red"/></symbol></library>)"),
       "not a colour"},
      {"bad path", withXml(R"(<library><symbol name="A" kind="shape"><path d="M0 0 X 5"/></symbol></library>)"),
       "unknown command X"},
      {"missing symbol",
       withXml(R"(<library><symbol name="A" kind="sprite"><place depth="1" symbol="Ghost"/></symbol></library>)"),
       "no symbol is named \"Ghost\""},
      {"symbol within itself",
       withXml(R"(<library><symbol name="A" kind="sprite"><place depth="1" symbol="B"/></symbol>)"
               R"(<symbol name="B" kind="clip"><timeline><place depth="1" symbol="A"/></timeline></symbol></library>)"),
       "contains itself"},
      {"nesting too deep", withXml(chainOfSymbols(70, 1)), "nest deeper than 64"},
      {"elements nested 100000 deep",
       withXml("<library><symbol name=\"A\" kind=\"shape\">" + nestedElements("fill", 100000) + "</symbol></library>"),
       "library.xml:1: <fill>: elements nest deeper than 32 levels"},
      {"too many objects", withXml(chainOfSymbols(7, 10)), "more than 100000 objects"},
      {"two objects at one depth",
       withXml(R"(<library><symbol name="A" kind="shape"/><symbol name="C" kind="clip"><timeline>)"
               R"(<place depth="1" symbol="A" to="3"/><place depth="1" symbol="A" from="3"/></timeline></symbol></library>)"),
       "depth 1 holds two objects on frame 3"},
      {"label twice",
       withXml(R"(<library><symbol name="C" kind="clip"><timeline><frame n="1" label="x"/><frame n="2" label="x"/>)"
               R"(</timeline></symbol></library>)"),
       "label \"x\" is used twice"},
      {"keyframes out of order",
       withXml(R"(<library><symbol name="A" kind="shape"/><symbol name="C" kind="clip"><timeline frames="9">)"
               R"(<place depth="1" symbol="A"><key frame="5" x="1"/><key frame="3" x="2"/></place></timeline></symbol></library>)"),
       "frame 3 is outside 6 .. 9"},
      {"frames beyond the count",
       withXml(R"(<library><symbol name="C" kind="clip"><timeline frames="2"><frame n="5" label="x"/></timeline></symbol></library>)"),
       "frames 2 is less than the frames used"},
      {"missing file", withXml(R"(<library><sound name="s" file="s.wav"/></library>)"), "\"s.wav\" is missing"},
      {"path out of the archive", withXml(R"(<library><data name="d" file="a/../../d"/></library>)"), "must stay inside"},
      {"picture that is no PNG",
       withXml(R"(<library><symbol name="P" kind="bitmap" file="p.png"/></library>)", {{"p.png", "GIF89a"}}),
       "\"p.png\" is not a PNG picture"},
      {"picture too large",
       withXml(R"(<library><symbol name="P" kind="bitmap" file="p.png"/></library>)", {{"p.png", pngHeader(100000, 100000)}}),
       "100000 by 100000 pixels"},
      {"font that is no font", withXml(R"(<library><font family="F" file="f.ttf"/></library>)", {{"f.ttf", "hello world!"}}),
       "not a TrueType or OpenType font"},
  };
  for (auto& c : cases) {
    std::string error = loadError(c.archive);
    EXPECT_NE(error.find(c.message), std::string::npos) << c.what << ": " << error;
  }
  // The control for the table: the same helper with an undamaged description loads, so the
  // refusals are not caused by how the archives are built.
  EXPECT_EQ(loadError(withXml(good)), "(loaded)");
}

// A library inside a code module is as trusted as its running code: stored
// media are taken as they lie, unchecksummed; the description is still checked.
TEST(SymbolLibrary, ALibraryInsideCodeTakesStoredMediaWithoutTheirChecksum) {
  std::string xml = R"(<library><data name="d" file="d.bin"/></library>)";
  auto archive = [&](bool damagedDescription) {
    Bytes a = storedZip({{"library.xml", xml}, {"d.bin", "payload"}});
    // Adds up the first entry (30 byte header, 11 character name, the XML) and then the second
    // entry's header and its 5 character name. The result is where "payload" begins.
    std::size_t media = 30 + 11 + xml.size() + 30 + 5;
    a[damagedDescription ? 30 + 11 + 3 : media + 2] ^= 0x20; // the checksum no longer fits
    return a;
  };
  SymbolLibrary::LoadOptions embedded;
  // This option skips the checksum for stored entries other than the description. By default they
  // are verified, as the first load below shows.
  embedded.verifyStoredEntries = false;
  std::string error;
  // The same bytes are loaded twice: refused here with default options, and accepted below with
  // the embedded ones.
  EXPECT_FALSE(SymbolLibrary::load(archive(false), &error));
  EXPECT_NE(error.find("\"d.bin\" is damaged"), std::string::npos) << error;
  auto lib = SymbolLibrary::load(archive(false), &error, embedded);
  ASSERT_TRUE(lib) << error;
  // Even with verification off, a changed byte in library.xml is refused.
  EXPECT_FALSE(SymbolLibrary::load(archive(true), &error, embedded));
}

// The packer stores every entry; archives packed when it deflated the
// description load as they did, and a deflated entry is still checked.
TEST(SymbolLibrary, DeflatedEntriesAreReadAndChecked) {
  std::string xml = R"(<library><data name="d" file="d.bin"/></library>)";
  std::string error;
  // The last argument makes storedZip write its entries in deflated form.
  auto lib = SymbolLibrary::load(storedZip({{"library.xml", xml}, {"d.bin", "payload"}}, true), &error);
  ASSERT_TRUE(lib) << error;
  auto d = lib->media("d");
  ASSERT_TRUE(d);
  EXPECT_TRUE(*d == bytesOf("payload"));
  Bytes damaged = storedZip({{"library.xml", xml}, {"d.bin", "payload"}}, true);
  // Skips the entry's header and name, then the 5 bytes that open a stored deflate block, and
  // changes the fourth byte of the content. The data can still be unpacked, so the error has to
  // come from the checksum.
  damaged[30 + 11 + 5 + 3] ^= 0x20;
  EXPECT_FALSE(SymbolLibrary::load(damaged, &error));
  EXPECT_NE(error.find("\"library.xml\" is damaged: CRC error"), std::string::npos) << error;
}

TEST(SymbolLibrary, HostileBytesNeverCrashTheLoader) {
  // Small enough to cut and damage at every few bytes: the fixture without its font.
  Files files = libraryFiles();
  files.erase("fonts/sans.ttf");
  std::string xml = LIBRARY_XML;
  // Cuts out the font element, from its indentation up to the sound element. Removing the file
  // alone would leave a reference the packer refuses. Title may go on naming the family, since a
  // text's font need not be embedded.
  xml.erase(xml.find("  <font"), xml.find("<sound") - xml.find("  <font"));
  files["library.xml"] = bytesOf(xml);
  std::string error;
  auto packed = packSymbolLibrary(files, &error);
  ASSERT_TRUE(packed) << error;
  const Bytes& good = *packed;
  // Tries shortened archives, beginning with no bytes at all. Each lacks at least the final byte,
  // so each must be refused.
  for (std::size_t cut = 0; cut < good.size(); cut += 13) {
    Bytes b(good.begin(), good.begin() + std::ptrdiff_t(cut));
    EXPECT_FALSE(SymbolLibrary::load(b, &error));
  }
  // Changes one byte at a time. Some changes may hit bytes that do not matter, so a load is
  // allowed to succeed. Creating the root symbol then makes the loader's result prove usable, and
  // the test passes as long as nothing crashes.
  for (std::size_t at = 0; at < good.size(); at += 7) {
    Bytes b = good;
    b[at] ^= 0x5A;
    if (auto lib = SymbolLibrary::load(b, &error)) lib->create("Screen");
  }
  // A document type with entities is not expanded.
  auto lib = SymbolLibrary::load(
      storedZip({{"library.xml", R"(<!DOCTYPE library [<!ENTITY big "boom">]>)"
                                 R"(<library><symbol name="T" kind="text">&big;</symbol></library>)"}}),
      &error);
  ASSERT_TRUE(lib) << error;
  // The library loads, but the entity's replacement text must not appear in the field.
  EXPECT_EQ(lib->createAs<TextField>("T")->text().find("boom"), std::string::npos);
}
