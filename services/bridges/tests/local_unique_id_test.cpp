// This device's own id: its network hardware address, else the ".uniqid"
// file in application storage, made once and read back at later runs.
#include "bridge_fixture.hpp"

#include "services/bridges/device_id.hpp"
#include "services/bridges/wrapper_tools.hpp"

#include "qf/files.hpp"
#include "qf/random.hpp"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <regex>

namespace fs = std::filesystem;
using services::NetworkInterface;

namespace {

// Gives each test an empty storage folder and a replaceable interface list, so both sources of the
// id are under its control. Tests call localUniqueId or getDeviceID and then look at the ".uniqid"
// file to see whether the id was stored, kept or replaced. TearDown resets both overrides before
// the base fixture's own cleanup, so that they do not reach later tests.
class LocalUniqueIdTest : public BridgeTest {
protected:
  void SetUp() override {
    BridgeTest::SetUp();
    // The process id keeps test processes running at the same time out of each other's folder.
    storage = fs::temp_directory_path() / ("qf-bridges-" + std::to_string(::getpid()));
    fs::remove_all(storage);
    qf::Files::setStorageFolder(storage);
    // No list at all is the starting state, which sends a test to the stored file unless it sets
    // interfaces itself.
    listInterfaces(std::nullopt);
  }
  void TearDown() override {
    services::setNetworkInterfaceList(nullptr);
    qf::Files::setStorageFolder({});
    fs::remove_all(storage);
    BridgeTest::TearDown();
  }
  void listInterfaces(std::optional<std::vector<NetworkInterface>> list) {
    // The list is captured by value because the installed function is called after this argument
    // is gone.
    services::setNetworkInterfaceList([list] { return list; });
  }
  fs::path idFile() const { return storage / ".uniqid"; }
  std::string fileText() const {
    std::ifstream in(idFile(), std::ios::binary);
    // A file that does not exist reads as the empty text.
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  void writeFile(const std::string& text) {
    fs::create_directories(storage);
    std::ofstream(idFile(), std::ios::binary) << text;
  }
  fs::path storage;
};

TEST_F(LocalUniqueIdTest, TheFirstActiveInterfaceWithoutAParentGivesItsAddress) {
  // Walked in order: eth0 is not active, eth0.7 has a parent, lo has no address, so wlan0 is the
  // first match and wlan1 is not reached.
  listInterfaces(std::vector<NetworkInterface>{{"eth0", "02:00:00:00:00:01", false, false},
                                               {"eth0.7", "02:00:00:00:00:02", true, true},
                                               {"lo", "", true, false},
                                               {"wlan0", "02:00:00:00:00:03", true, false},
                                               {"wlan1", "02:00:00:00:00:04", true, false}});
  EXPECT_EQ(services::localUniqueId(), "02:00:00:00:00:03");
  EXPECT_FALSE(fs::exists(idFile())) << "an interface's address needs no stored id";
}

TEST_F(LocalUniqueIdTest, WithoutAUsableInterfaceANewIdIsMadeOnceAndReadBack) {
  for (auto list : {std::optional<std::vector<NetworkInterface>>{},
                    std::optional<std::vector<NetworkInterface>>{{{"eth0", "02:00:00:00:00:01", false, false}}}}) {
    // Without this the second round would read back the id stored by the first.
    fs::remove_all(storage);
    listInterfaces(list);
    std::string id = services::localUniqueId();
    EXPECT_GE(id.size(), 128u);
    EXPECT_TRUE(std::regex_match(id, std::regex("[0-9-]+"))) << id;
    EXPECT_EQ(fileText(), id);
    EXPECT_EQ(services::localUniqueId(), id) << "read back, not made again";
  }
}

// The limit counts characters, not bytes: the five-byte text of two characters is replaced, though
// a byte count would keep it.
TEST_F(LocalUniqueIdTest, TheStoredIdIsKeptOnlyWhenLongerThanTwoCharacters) {
  struct Case {
    const char* stored;
    bool kept;
  } cases[] = {
      {"xyz", true},
      {"\xC3\xA9\xC3\xA9\xC3\xA9", true},  // three characters in six bytes
      {"ab", false},
      {"\xC3\xA9\xE2\x82\xAC", false},  // two characters in five bytes
      {"", false},
  };
  for (const Case& c : cases) {
    writeFile(c.stored);
    std::string id = services::localUniqueId();
    if (c.kept) {
      EXPECT_EQ(id, c.stored);
      EXPECT_EQ(fileText(), c.stored);
    } else {
      EXPECT_GE(id.size(), 128u) << c.stored;
      EXPECT_EQ(fileText(), id) << "the short id is replaced";
    }
  }
}

TEST_F(LocalUniqueIdTest, PiecesAreRandomRealsUpToTwoToThe32WithTheirPointAsAHyphen) {
  qf::Random::seed(7);
  std::string id = services::localUniqueId();
  // The same seed again replays the first draw, so the test can work out the first piece by
  // itself. A piece such as 123.45 would stand in the id as 123-45.
  qf::Random::seed(7);
  double first = qf::Random::next() * 4294967296.0;
  qf::Random::setGlobal(nullptr);
  // Pieces follow each other without a separator: only the first whole part stands alone.
  std::string whole = std::to_string(static_cast<long long>(first));
  EXPECT_EQ(id.substr(0, whole.size() + 1), whole + "-") << id;
  // The last piece is added to at most 127 characters, which leaves it 30 before this bound is
  // reached.
  EXPECT_LT(id.size(), 128u + 30u) << "pieces stop once the id is long enough";
}

TEST_F(LocalUniqueIdTest, TheHashedDeviceIdStaysTheSameAcrossRuns) {
  std::string firstRun = services::WrapperTools::getDeviceID();
  // The tool extension is not simulated here, so the hash is taken over the stored local id.
  EXPECT_EQ(firstRun, services::hashDeviceId(fileText()));
  services::forgetProcessContexts();  // a new run, with the file left in storage
  EXPECT_EQ(services::WrapperTools::getDeviceID(), firstRun);
}

} // namespace
