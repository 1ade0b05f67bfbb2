// Loading code modules into domains of their own, and unloading them with
// all their code stopped.
#include "module_fixture.hpp"
#include "qf/files.hpp"
#include "qf/internal/test_hooks.hpp"
#include "qf/loader.hpp"
#include "qf/log.hpp"
#include "qf/loop.hpp"
#include "qf/stage.hpp"
#include "qf/symbol_library.hpp"

#include <dlfcn.h>
#include <elf.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>

#include <gtest/gtest.h>

using namespace qf;
namespace fs = std::filesystem;

namespace {

// Mappings of files (a module's memory file among them). Anonymous ones are
// left out: the heap, and a sanitizer's own regions, grow and shrink freely.
std::size_t fileMappings() {
  std::ifstream in("/proc/self/maps");
  std::size_t n = 0;
  for (std::string line; std::getline(in, line);) {
    // address perms offset dev inode path: a file has an inode other than 0.
    std::istringstream fields(line);
    std::string address, perms, offset, device;
    unsigned long inode = 0;
    fields >> address >> perms >> offset >> device >> inode;
    n += inode != 0;
  }
  return n;
}

std::size_t openFiles() {
  return std::size_t(std::distance(fs::directory_iterator("/proc/self/fd"), fs::directory_iterator()));
}

// Open descriptors of memory files holding a loaded copy of `moduleFile`.
std::vector<int> memoryFilesOf(const std::string& moduleFile) {
  std::vector<int> fds;
  for (auto& entry : fs::directory_iterator("/proc/self/fd")) {
    std::error_code ec;
    std::string target = fs::read_symlink(entry.path(), ec).string();
    if (!ec && target.find("qfmod-") != std::string::npos && target.find(moduleFile) != std::string::npos)
      fds.push_back(std::stoi(entry.path().filename().string()));
  }
  return fds;
}

bool mapped(const std::string& moduleFile) {
  std::ifstream maps("/proc/self/maps");
  for (std::string line; std::getline(maps, line);)
    if (line.find("qfmod-") != std::string::npos && line.find(moduleFile) != std::string::npos) return true;
  return false;
}

// Mappings of `file` itself, not of a memory file copied from it.
std::size_t mappingsOf(const fs::path& file) {
  std::ifstream maps("/proc/self/maps");
  std::size_t n = 0;
  for (std::string line; std::getline(maps, line);)
    n += line.size() > file.native().size() && line.ends_with(" " + file.native());
  return n;
}

// Edits of a module file's bytes, for files the loader must refuse.
using Edit = std::function<void(std::vector<std::uint8_t>&)>;

// Sets one field of the header of type H that starts at byte `at`.
template <class H, class F, class V> Edit setField(std::uint64_t at, F H::*field, V value) {
  return [=](std::vector<std::uint8_t>& b) {
    H h;
    std::memcpy(&h, b.data() + at, sizeof h);
    h.*field = F(value);
    std::memcpy(b.data() + at, &h, sizeof h);
  };
}

template <class F, class V> Edit setHeader(F Elf64_Ehdr::*field, V value) { return setField(0, field, value); }

struct Refusal {
  const char* what;
  Edit edit;
  std::string reason;
};

using test::settle;

class ModuleTest : public test::ModuleFixture<> {
protected:
  // A loader on the stage whose completions and errors are counted.
  std::shared_ptr<Loader> listenedLoader() {
    auto l = make<Loader>();
    stage.addChild(l);
    l->on(loader_event::COMPLETE, [this](Event&) { ++completions; });
    l->on(loader_event::IO_ERROR, [this](Event& e) { errors.push_back("io: " + e.data.toString()); });
    l->on(loader_event::SECURITY_ERROR, [this](Event& e) { errors.push_back("security: " + e.data.toString()); });
    return l;
  }
  std::shared_ptr<Loader> load(const std::string& name, bool allowCode = true) {
    auto l = listenedLoader();
    l->load(name, {allowCode});
    settle();
    return l;
  }
  Value statics(const Loader& l, const char* member) { return l.getDefinition("fixture.Probe")->get(member); }
  // Each edit of `good`, written to a file of its own, is refused with its
  // reason before anything of it is opened.
  void expectRefused(const std::vector<std::uint8_t>& good, const std::vector<Refusal>& cases) {
    for (std::size_t i = 0; i < cases.size(); ++i) {
      auto bytes = good;
      cases[i].edit(bytes);
      // Named after the test: tests run side by side share the folder.
      std::string file = std::string(testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
                         std::to_string(i) + ".qfm";
      {
        std::ofstream out(appDir / file, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
      }
      errors.clear();
      load(file);
      fs::remove(appDir / file);
      ASSERT_EQ(errors.size(), 1u) << cases[i].what;
      EXPECT_EQ(errors[0], "io: cannot load module " + file + ": " + cases[i].reason) << cases[i].what;
      EXPECT_FALSE(mapped(file)) << cases[i].what;
    }
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(Loader::openCodeModules(), 0u);
  }

  int completions = 0;
  std::vector<std::string> errors;
};

} // namespace

TEST_F(ModuleTest, EachLoadHasItsOwnClassesAndStatics) {
  trace::Capture trace;
  auto alpha1 = load("fixture_alpha.qfm");
  auto alpha2 = load("fixture_alpha.qfm");
  auto beta = load("fixture_beta.qfm");
  ASSERT_EQ(completions, 3) << (errors.empty() ? "" : errors[0]);
  EXPECT_EQ(statics(*alpha1, "describe").toString(), "alpha count=1");
  EXPECT_EQ(statics(*alpha2, "describe").toString(), "alpha count=1"); // fresh statics per load
  EXPECT_EQ(statics(*beta, "describe").toString(), "beta weight=2");
  EXPECT_EQ(alpha1->frameRate(), 24);
  EXPECT_EQ(alpha1->contentWidth(), 640);
  EXPECT_EQ(alpha1->content()->className(), std::string("ProbeRoot"));
  EXPECT_EQ(Loader::openCodeModules(), 3u);

  for (auto* l : {alpha1.get(), alpha2.get(), beta.get()}) l->unloadAndStop();
  EXPECT_EQ(alpha1->content(), nullptr);
  settle();
  EXPECT_EQ(Loader::openCodeModules(), 0u);
  EXPECT_EQ(trace.texts("module").size(), 9u);
  for (auto& line : trace.texts("module")) {
    if (line.rfind("unload", 0) == 0) {
      EXPECT_NE(line.find("mapping gone"), std::string::npos) << line;
    }
  }
}

// For a module an application needs before its first turn; what it refuses, it refuses as a load does.
TEST_F(ModuleTest, LoadNowStartsTheModuleInsideTheCall) {
  auto now = listenedLoader();
  now->loadNow("fixture_alpha.qfm", {true});
  ASSERT_TRUE(now->loaded());
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(statics(*now, "describe").toString(), "alpha count=1");
  EXPECT_EQ(now->content()->className(), std::string("ProbeRoot"));

  auto refused = listenedLoader();
  refused->loadNow("fixture_alpha.qfm", {false});
  refused->loadNow("missing.qfm", {true});
  EXPECT_EQ(errors, (std::vector<std::string>{"security: code import is not allowed for fixture_alpha.qfm",
                                              "io: Error #2035: URL Not Found. URL: missing.qfm"}));
  EXPECT_FALSE(refused->loaded());
  now->unloadAndStop();
  settle();
  EXPECT_EQ(Loader::openCodeModules(), 0u);
}

TEST_F(ModuleTest, RepeatedLoadAndUnloadLeavesNothingBehind) {
  // Warm up once so lazily made runtime state is not counted as growth.
  auto warm = load("fixture_alpha.qfm");
  warm->unloadAndStop();
  settle();
  std::size_t maps = fileMappings(), fds = openFiles();
  std::size_t listeners = EventDispatcher::totalListenerCount();
  for (int i = 0; i < 100; ++i) {
    auto l = load("fixture_alpha.qfm");
    ASSERT_TRUE(l->loaded());
    l->getDefinition("fixture.Probe")->call("startTimer", {});
    l->getDefinition("fixture.Probe")->call("listen", {});
    l->getDefinition("fixture.Probe")->call("makeCallback", {});
    Loop::instance().advance(25);
    l->unloadAndStop();
    stage.removeChild(l.get());
    settle();
  }
  EXPECT_EQ(fileMappings(), maps);
  EXPECT_EQ(openFiles(), fds);
  EXPECT_EQ(Loop::instance().timers().size(), 0u);
  EXPECT_EQ(stage.listenerCount(), 0u);
  EXPECT_EQ(EventDispatcher::totalListenerCount(), listeners);
}

TEST_F(ModuleTest, UnloadFromInsideItsOwnListenerAndDeadCallbacks) {
  auto l = load("fixture_alpha.qfm");
  std::weak_ptr<Loader> weak = l;
  auto probe = l->getDefinition("fixture.Probe");
  probe->set("hostUnload", Function([weak](const List&) {
    if (auto loader = weak.lock()) loader->unloadAndStop();
    return Value();
  }));
  probe->call("listen", {});
  Function handed = probe->call("makeCallback", {}).function();
  EXPECT_EQ(handed({}).toString(), "called");
  probe.reset();

  Event ping("ping");
  ping.data = "unload";
  stage.dispatchEvent(ping); // the module asks to go while its listener runs
  settle();
  EXPECT_FALSE(l->loaded());
  EXPECT_EQ(Loader::openCodeModules(), 0u);
  EXPECT_FALSE(handed.valid());
  EXPECT_TRUE(handed({}).isNull()); // never calls into the unmapped module
  stage.dispatchEvent(Event("ping"));
  EXPECT_EQ(stage.listenerCount(), 0u);
}

TEST_F(ModuleTest, ErrorsInModuleCodeAreReportedAndTheHostGoesOn) {
  auto l = load("fixture_alpha.qfm");
  std::vector<std::string> uncaught;
  l->on(loader_event::UNCAUGHT_ERROR, [&](Event& e) { uncaught.push_back(e.data.toString()); });
  l->getDefinition("fixture.Probe")->call("listen", {});
  Event boom("ping");
  boom.data = "throw";
  stage.dispatchEvent(boom);
  stage.dispatchEvent(Event("ping"));
  EXPECT_EQ(uncaught, (std::vector<std::string>{"probe failed on purpose"}));
  EXPECT_EQ(statics(*l, "pings").toInt(), 2);
}

TEST_F(ModuleTest, ModuleObjectsLeftOnHostContainersAreDetachedAtUnload) {
  auto l = load("fixture_alpha.qfm");
  l->getDefinition("fixture.Probe")->call("addToStage", {});
  std::size_t before = stage.numChildren();
  l->unloadAndStop();
  settle();
  EXPECT_EQ(stage.numChildren(), before - 1);
  EXPECT_EQ(Loader::openCodeModules(), 0u);
}

TEST_F(ModuleTest, ObjectsTheModuleHadTheRuntimeMakeAreDetachedByTheirDomain) {
  // The runtime's own class, made by runtime code, at the module's request:
  // only the domain it was made in tells it belongs to the module.
  auto l = load("rt_unload_probe.qfm");
  ASSERT_TRUE(l->loaded()) << (errors.empty() ? "" : errors[0]);
  auto hostMade = make<Sprite>();
  hostMade->name = "hostMade";
  stage.addChild(hostMade);
  auto probe = l->getDefinition("unload.Probe");
  ASSERT_TRUE(probe->call("libraryObjectOnStage", {}).toFlag());
  // And one its static initialisers made, while dlopen ran them.
  ASSERT_TRUE(probe->call("openingObjectOnStage", {}).toFlag());
  for (const char* name : {"moduleDot", "madeAtOpening"}) {
    auto made = stage.getChildByName(name);
    ASSERT_TRUE(made) << name;
    EXPECT_EQ(made->madeInDomain(), l->domain()->id()) << name;
  }
  EXPECT_EQ(hostMade->madeInDomain(), 0u);
  probe.reset();
  l->unloadAndStop();
  settle();
  EXPECT_FALSE(stage.getChildByName("moduleDot"));
  EXPECT_FALSE(stage.getChildByName("madeAtOpening"));
  EXPECT_EQ(stage.getChildByName("hostMade"), hostMade);
  EXPECT_EQ(Loader::openCodeModules(), 0u);
}

TEST_F(ModuleTest, RefusedAndBrokenModules) {
  {
    std::ofstream junk(appDir / "junk.qfm", std::ios::binary);
    junk << "this is not a module";
  }
  load("junk.qfm");
  load("missing.qfm");
  load("fixture_alpha.qfm", /*allowCode=*/false);
  // Code from anywhere but the application folder is refused: a file read
  // from outside, a link in the folder that leads outside, and bytes handed
  // to the loader, whatever path the caller names for them.
  fs::path outside = fs::temp_directory_path() / ("qf-outside-module-" + std::to_string(::getpid()) + ".qfm");
  fs::copy_file(appDir / "fixture_alpha.qfm", outside, fs::copy_options::overwrite_existing);
  fs::remove(appDir / "link.qfm");
  fs::create_symlink(outside, appDir / "link.qfm");
  load(outside.string());
  load("link.qfm");
  auto l = make<Loader>();
  stage.addChild(l);
  l->on(loader_event::SECURITY_ERROR, [&](Event& e) { errors.push_back("security: " + e.data.toString()); });
  l->loadBytes(*Files::readBytes(appDir / "fixture_alpha.qfm"), (appDir / "fixture_alpha.qfm").string(), {true});
  settle();
  fs::remove(appDir / "link.qfm");
  fs::remove(outside);
  fs::remove(appDir / "junk.qfm");
  ASSERT_EQ(errors.size(), 6u);
  EXPECT_EQ(errors[0].rfind("io: cannot load module junk.qfm", 0), 0u) << errors[0];
  EXPECT_EQ(errors[1].rfind("io: Error #2035", 0), 0u) << errors[1];
  EXPECT_EQ(errors[2], "security: code import is not allowed for fixture_alpha.qfm");
  EXPECT_EQ(errors[3], "security: refused code module outside the application folder: " + outside.string());
  EXPECT_EQ(errors[4], "security: refused code module outside the application folder: " + outside.string());
  EXPECT_EQ(errors[5], "security: refused code module from bytes (code is read only from the application folder): "
                       "fixture_alpha.qfm");
  EXPECT_EQ(completions, 0);
  EXPECT_EQ(Loader::openCodeModules(), 0u);
}

TEST_F(ModuleTest, ModulesThatCouldNeverLeaveAreRefusedBeforeTheyAreOpened) {
  load("fixture_nodelete.qfm");
  load("fixture_thread_local.qfm");
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_EQ(errors[0], "io: cannot load module fixture_nodelete.qfm: refused: it asks never to be unloaded "
                       "(NODELETE; linked with -z nodelete)");
  EXPECT_EQ(errors[1], "io: cannot load module fixture_thread_local.qfm: refused: it has thread-local storage "
                       "(a TLS segment), which can keep it mapped after unload");
  EXPECT_EQ(completions, 0);
  EXPECT_EQ(Loader::openCodeModules(), 0u);
  for (const char* file : {"fixture_nodelete.qfm", "fixture_thread_local.qfm"}) {
    EXPECT_FALSE(mapped(file)) << file;
    EXPECT_TRUE(memoryFilesOf(file).empty()) << file;
  }
}

TEST_F(ModuleTest, MalformedHeadersAreRefusedNotOpened) {
  const auto good = *Files::readBytes(appDir / "fixture_alpha.qfm");
  Elf64_Ehdr header;
  std::memcpy(&header, good.data(), sizeof header);
  auto phdrAt = [&](std::uint16_t i) { return header.e_phoff + std::uint64_t(i) * sizeof(Elf64_Phdr); };
  // The index of the first program header of `type`.
  auto segment = [&](std::uint32_t type) {
    for (std::uint16_t i = 0; i < header.e_phnum; ++i) {
      Elf64_Phdr ph;
      std::memcpy(&ph, good.data() + phdrAt(i), sizeof ph);
      if (ph.p_type == type) return i;
    }
    ADD_FAILURE() << "no segment of type " << type;
    return std::uint16_t(0);
  };
  auto setSegment = [&](std::uint32_t type, auto Elf64_Phdr::*field, auto value) {
    return setField(phdrAt(segment(type)), field, value);
  };
  std::vector<Refusal> cases = {
      {"cut inside the file header", [](auto& b) { b.resize(40); }, "malformed ELF file: the file header is cut off"},
      {"32-bit", [](auto& b) { b[EI_CLASS] = ELFCLASS32; }, "malformed ELF file: not a 64-bit little-endian object"},
      {"big-endian", [](auto& b) { b[EI_DATA] = ELFDATA2MSB; }, "malformed ELF file: not a 64-bit little-endian object"},
      {"an executable", setHeader(&Elf64_Ehdr::e_type, Elf64_Half(ET_EXEC)), "malformed ELF file: not a shared object"},
      {"odd header size", setHeader(&Elf64_Ehdr::e_phentsize, Elf64_Half(40)),
       "malformed ELF file: unexpected program header size"},
      {"count moved elsewhere", setHeader(&Elf64_Ehdr::e_phnum, Elf64_Half(PN_XNUM)),
       "malformed ELF file: no usable program headers"},
      {"headers past the end", setHeader(&Elf64_Ehdr::e_phoff, Elf64_Off(good.size() - 8)),
       "malformed ELF file: the program headers lie outside the file"},
      {"headers at a wrapping offset", setHeader(&Elf64_Ehdr::e_phoff, Elf64_Off(~0ull - 16)),
       "malformed ELF file: the program headers lie outside the file"},
      {"too many headers", setHeader(&Elf64_Ehdr::e_phnum, Elf64_Half(0xFFF0)),
       "malformed ELF file: the program headers lie outside the file"},
      {"dynamic section past the end", setSegment(PT_DYNAMIC, &Elf64_Phdr::p_offset, Elf64_Off(~0ull - 4)),
       "malformed ELF file: the dynamic section lies outside the file"},
      {"dynamic section too long", setSegment(PT_DYNAMIC, &Elf64_Phdr::p_filesz, Elf64_Xword(good.size())),
       "malformed ELF file: the dynamic section lies outside the file"},
      {"no dynamic section", setSegment(PT_DYNAMIC, &Elf64_Phdr::p_type, Elf64_Word(PT_NOTE)),
       "malformed ELF file: no dynamic section"},
      {"a TLS segment", setSegment(PT_GNU_STACK, &Elf64_Phdr::p_type, Elf64_Word(PT_TLS)),
       "refused: it has thread-local storage (a TLS segment), which can keep it mapped after unload"},
      {"loaded segment past the end", setSegment(PT_LOAD, &Elf64_Phdr::p_filesz, Elf64_Xword(good.size() + 1)),
       "malformed ELF file: a segment lies outside the file"},
  };
  expectRefused(good, cases);
}

TEST_F(ModuleTest, ALibrarySectionThatDoesNotFitTheFileRefusesTheModule) {
  const auto good = *Files::readBytes(appDir / "fixture_symbols_alpha.qfm");
  Elf64_Ehdr header;
  std::memcpy(&header, good.data(), sizeof header);
  auto sectionAt = [&](std::uint16_t i) { return header.e_shoff + std::uint64_t(i) * sizeof(Elf64_Shdr); };
  Elf64_Shdr names;
  std::memcpy(&names, good.data() + sectionAt(header.e_shstrndx), sizeof names);
  auto librarySection = [&] {
    for (std::uint16_t i = 0; i < header.e_shnum; ++i) {
      Elf64_Shdr sh;
      std::memcpy(&sh, good.data() + sectionAt(i), sizeof sh);
      if (std::strcmp(reinterpret_cast<const char*>(good.data() + names.sh_offset + sh.sh_name), ".qf_library") == 0)
        return i;
    }
    ADD_FAILURE() << "no library section";
    return std::uint16_t(0);
  };
  auto setLibrary = [&](auto Elf64_Shdr::*field, auto value) {
    return setField(sectionAt(librarySection()), field, value);
  };
  auto setNames = [&](auto Elf64_Shdr::*field, auto value) {
    return setField(sectionAt(header.e_shstrndx), field, value);
  };
  const std::string malformed = "malformed ELF file: ";
  expectRefused(good, {
      {"section headers past the end", setHeader(&Elf64_Ehdr::e_shoff, good.size() - 8),
       malformed + "the section headers lie outside the file"},
      {"names beyond the headers", setHeader(&Elf64_Ehdr::e_shstrndx, header.e_shnum),
       malformed + "the section headers lie outside the file"},
      {"names past the end", setNames(&Elf64_Shdr::sh_offset, good.size() - 4),
       malformed + "the section names lie outside the file"},
      {"names not a string table", setNames(&Elf64_Shdr::sh_type, SHT_PROGBITS),
       malformed + "the section names lie outside the file"},
      {"library past the end", setLibrary(&Elf64_Shdr::sh_offset, good.size() - 4),
       malformed + "the library section lies outside the file"},
      {"library at a wrapping offset", setLibrary(&Elf64_Shdr::sh_offset, ~0ull - 16),
       malformed + "the library section lies outside the file"},
      {"library mapped", setLibrary(&Elf64_Shdr::sh_flags, SHF_ALLOC), malformed + "the library section is mapped"},
      {"library of no file bytes", setLibrary(&Elf64_Shdr::sh_type, SHT_NOBITS),
       malformed + "the library section holds no bytes of the file"},
  });
}

// The library is read where it lies in the file's mapping: the mapping
// stays while anything holds the library, and goes with the last holder.
TEST_F(ModuleTest, AModulesFileStaysMappedWhileItsLibraryIsHeldAndNoLonger) {
  const fs::path file = fs::canonical(appDir / "fixture_symbols_alpha.qfm");
  auto unload = [&](const std::shared_ptr<Loader>& l) {
    l->unloadAndStop();
    stage.removeChild(l.get());
    settle();
  };
  auto first = load(file.filename().string());
  ASSERT_TRUE(first->loaded()) << (errors.empty() ? "" : errors[0]);
  EXPECT_EQ(mappingsOf(file), 1u);
  auto kept = first->library();
  unload(first);
  EXPECT_EQ(mappingsOf(file), 1u) << "held by the library";
  kept.reset();
  EXPECT_EQ(mappingsOf(file), 0u);
  std::size_t fds = openFiles();
  for (int i = 0; i < 20; ++i) {
    auto l = load(file.filename().string());
    ASSERT_TRUE(l->loaded());
    unload(l);
  }
  EXPECT_EQ(mappingsOf(file), 0u);
  EXPECT_EQ(openFiles(), fds);
  EXPECT_TRUE(errors.empty()) << errors[0];
}

TEST_F(ModuleTest, AModuleThatStaysMappedKeepsItsMemoryFileAndTheNextLoadGetsItsOwnCode) {
  // A module stays mapped after its unload when something else holds the
  // object: here the test, through dlopen of the same path (glibc knows a
  // loaded object by that path, and hands it back, counted, for that name).
  // NODELETE and TLS modules, which stay mapped by themselves, are refused.
  trace::Capture trace;
  auto alpha = load("fixture_alpha.qfm");
  ASSERT_TRUE(alpha->loaded()) << (errors.empty() ? "" : errors[0]);
  auto fds = memoryFilesOf("fixture_alpha.qfm");
  ASSERT_EQ(fds.size(), 1u);
  std::string path = "/proc/self/fd/" + std::to_string(fds[0]);
  // "/memfd:<name> (deleted)": the name its mapping bears.
  std::string firstCopy = fs::read_symlink(path).string().substr(7);
  firstCopy.resize(firstCopy.find(' '));
  void* held = ::dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD);
  ASSERT_NE(held, nullptr) << ::dlerror();
  alpha->unloadAndStop();
  settle();
  EXPECT_TRUE(trace.contains("module", "unload fixture_alpha.qfm mapping still present"));
  ASSERT_TRUE(mapped("fixture_alpha.qfm"));
  // Its memory file stays open, so no later load can come by that path.
  EXPECT_EQ(memoryFilesOf("fixture_alpha.qfm"), fds);

  auto beta = load("fixture_beta.qfm");
  auto alphaAgain = load("fixture_alpha.qfm");
  ASSERT_EQ(completions, 3);
  EXPECT_EQ(statics(*beta, "describe").toString(), "beta weight=2");
  EXPECT_EQ(statics(*alphaAgain, "describe").toString(), "alpha count=1");

  ::dlclose(held);
  EXPECT_FALSE(mapped(firstCopy)); // the first copy is gone now; the later ones are not yet
  beta->unloadAndStop();
  alphaAgain->unloadAndStop();
  settle();
  EXPECT_EQ(Loader::openCodeModules(), 0u);
  EXPECT_FALSE(mapped("fixture_alpha.qfm"));
  // Once the mapping went, the next close let go of the kept memory file.
  EXPECT_TRUE(memoryFilesOf("fixture_alpha.qfm").empty());
  EXPECT_TRUE(memoryFilesOf("fixture_beta.qfm").empty());
}

TEST_F(ModuleTest, DataModulesGoThroughTheSameLoaderWithoutCode) {
  std::map<std::string, std::vector<std::uint8_t>> files;
  std::string xml = R"(<library frameRate="12" width="320" height="200" root="Logo">
  <symbol name="Box" kind="shape"><fill color="#3366CC"/><rect x="0" y="0" width="40" height="20"/></symbol>
  <symbol name="Logo" kind="sprite"><place depth="1" symbol="Box"/></symbol>
</library>)";
  files["library.xml"] = std::vector<std::uint8_t>(xml.begin(), xml.end());
  std::string err;
  auto bytes = packSymbolLibrary(files, &err);
  ASSERT_TRUE(bytes) << err;
  auto l = make<Loader>();
  stage.addChild(l);
  l->on(loader_event::COMPLETE, [this](Event&) { ++completions; });
  l->loadBytes(*bytes, "/anywhere/logo.dat"); // no code: any folder will do
  settle();
  ASSERT_EQ(completions, 1);
  EXPECT_EQ(l->frameRate(), 12);
  EXPECT_EQ(l->contentWidth(), 320);
  ASSERT_TRUE(l->content());
  EXPECT_DOUBLE_EQ(l->content()->width(), 40);
  EXPECT_EQ(Loader::openCodeModules(), 0u);
}

TEST_F(ModuleTest, DataModulesAreReadOnlyFromTheApplicationFolderOrStorage) {
  std::string xml = R"(<library root="Logo"><symbol name="Logo" kind="shape"><rect width="4" height="2"/></symbol></library>)";
  std::string err;
  auto bytes = packSymbolLibrary({{"library.xml", std::vector<std::uint8_t>(xml.begin(), xml.end())}}, &err);
  ASSERT_TRUE(bytes) << err;
  fs::path storage = fs::temp_directory_path() / ("qf-module-storage-" + std::to_string(::getpid()));
  fs::path outside = fs::temp_directory_path() / ("qf-module-outside-" + std::to_string(::getpid()));
  Files::setStorageFolder(storage);
  for (const fs::path& folder : {storage, outside}) {
    fs::create_directories(folder);
    std::ofstream(folder / "logo.dat", std::ios::binary).write(reinterpret_cast<const char*>(bytes->data()),
                                                                 std::streamsize(bytes->size()));
  }
  std::ofstream(appDir / "logo.dat", std::ios::binary).write(reinterpret_cast<const char*>(bytes->data()),
                                                             std::streamsize(bytes->size()));
  fs::remove(appDir / "away.dat");
  fs::create_symlink(outside / "logo.dat", appDir / "away.dat");

  load("logo.dat");
  load((storage / "logo.dat").string());
  EXPECT_EQ(completions, 2) << (errors.empty() ? "" : errors[0]);
  load((outside / "logo.dat").string());
  load("away.dat"); // a link in the folder that leads out of it
  EXPECT_EQ(completions, 2);
  EXPECT_EQ(errors, (std::vector<std::string>{
                        "security: refused data module outside the application folder and application storage: " +
                            (outside / "logo.dat").string(),
                        "security: refused data module outside the application folder and application storage: " +
                            (outside / "logo.dat").string()}));
  fs::remove(appDir / "away.dat");
  fs::remove(appDir / "logo.dat");
  fs::remove_all(storage);
  fs::remove_all(outside);
}

TEST_F(ModuleTest, WhatTheHostStillHoldsOfAnUnloadedModuleIsSafeToDrop) {
  auto l = load("rt_unload_probe.qfm");
  ASSERT_TRUE(l->loaded()) << (errors.empty() ? "" : errors[0]);
  auto probe = l->getDefinition("unload.Probe");
  // Shared parts made by the module's code: values and a filter in host
  // hands, a focused object it dropped, an object only its own listener owns.
  Value kept = probe->call("values", {});
  for (const char* leftover : {"filterOnStage", "focusAndDrop", "selfListener"})
    EXPECT_TRUE(probe->call(leftover, {}).toFlag()) << leftover;
  probe.reset();
  l->unloadAndStop();
  settle();
  ASSERT_EQ(Loader::openCodeModules(), 0u);
  EXPECT_EQ(kept.get("list").at(1).toInt(), 2);
  EXPECT_EQ(kept.get("bytes").bytes().size(), 3u);
  kept = Value();
  stage.filters.clear();
  auto other = make<Sprite>();
  stage.addChild(other);
  stage.setFocus(other.get());
  EXPECT_EQ(stage.focus(), other.get());
}

TEST_F(ModuleTest, ALoaderDroppedAtTheEndOfARunClosesItsModuleWhenTheRunFinishesItsWork) {
  trace::Capture trace;
  auto l = load("fixture_alpha.qfm");
  ASSERT_TRUE(l->loaded());
  stage.removeChild(l.get());
  l.reset(); // as a host lets go of its game when the run ends, with no more turns to come
  EXPECT_EQ(Loader::openCodeModules(), 1u);
  Loop::instance().finishPostedWork();
  EXPECT_EQ(Loader::openCodeModules(), 0u);
  EXPECT_EQ(trace.texts("module").back(), "unload fixture_alpha.qfm mapping gone");
}
