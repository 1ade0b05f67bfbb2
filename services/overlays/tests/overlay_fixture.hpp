#pragma once
// Overlays on a 1024 by 600 stage on the manual clock, over a scratch
// application folder that a test fills with bundles of its own, with the
// host's port and the overlays' host hooks recording into one call log.
#include "recording_services.hpp"
#include "services/actions/action_manager.hpp"
#include "services/overlays/asset_library.hpp"
#include "services/port/host_port.hpp"
#include "services/overlays/overlay_host.hpp"

#include "qf/bitmap.hpp"
#include "qf/files.hpp"
#include "qf/internal/test_hooks.hpp"
#include "qf/log.hpp"
#include "qf/loop.hpp"
#include "qf/stage.hpp"
#include "qf/symbol_library.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace overlay_test {

using Bytes = std::vector<std::uint8_t>;

inline Bytes bytesOf(const std::string& text) { return Bytes(text.begin(), text.end()); }

// A bundle's content: pictures (a plain square of a colour) and data
// entries, listed in `names` in registration order.
struct Bundle {
  std::map<std::string, std::pair<int, std::uint32_t>> pictures; // name -> side, ARGB
  std::map<std::string, std::string> data;
  std::vector<std::string> names;
  bool withNameList = true;

  Bundle& picture(const std::string& name, int side, std::uint32_t argb) {
    pictures[name] = {side, argb};
    names.push_back(name);
    return *this;
  }
  Bundle& text(const std::string& name, std::string content) {
    data[name] = std::move(content);
    names.push_back(name);
    return *this;
  }

  Bytes pack() const {
    std::map<std::string, Bytes> files;
    std::string xml = "<library>\n";
    for (const auto& [name, look] : pictures) {
      std::string file = "p" + std::to_string(files.size()) + ".png";
      qf::BitmapData square(look.first, look.first, true, look.second);
      files[file] = square.toPng();
      xml += "<symbol name=\"" + name + "\" kind=\"bitmap\" file=\"" + file + "\"/>\n";
    }
    for (const auto& [name, content] : data) {
      std::string file = "d" + std::to_string(files.size()) + ".bin";
      files[file] = bytesOf(content);
      xml += "<data name=\"" + name + "\" file=\"" + file + "\"/>\n";
    }
    if (withNameList) {
      std::string list;
      for (const std::string& name : names) list += name + "\n";
      files["names.txt"] = bytesOf(list);
      xml += "<data name=\"assetNameArray\" file=\"names.txt\"/>\n";
    }
    files["library.xml"] = bytesOf(xml + "</library>\n");
    std::string error;
    auto packed = qf::packSymbolLibrary(files, &error);
    if (!packed) ADD_FAILURE() << "bundle does not pack: " << error;
    return packed.value_or(Bytes{});
  }
};

// A description whose config carries `config` attributes and children, and `menus` as written.
inline std::string description(const std::string& configAttributes, const std::string& menus,
                               const std::string& configChildren = "") {
  return "<promotion><config " + configAttributes + ">" + configChildren + "</config>" + menus + "</promotion>";
}

class OverlayTest : public ::testing::Test {
protected:
  void SetUp() override {
    qf::Loop::instance().useManualClock();
    folder = std::filesystem::path(::testing::TempDir()) /
             ("overlays-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    qf::Files::setApplicationFolder(folder);
    fakes.port->onStage = &stage;
    // The game module stands at the bottom of the stage, as in the host.
    game = qf::make<qf::Sprite>();
    game->name = "game";
    stage.addChild(game);
  }
  void TearDown() override {
    stage.removeChildren();
    settle();
    qf::test_hooks::resetFiles();
  }

  // Hooks that record what reaches the host; {name} placeholders come from `variables`.
  services::OverlayHost hooks() {
    services::OverlayHost host;
    host.replaceText = [this](const std::string& text) {
      std::string out = text;
      for (const auto& [name, value] : variables) {
        std::string key = "{" + name + "}";
        for (std::size_t at = out.find(key); at != std::string::npos; at = out.find(key, at + value.size()))
          out.replace(at, key.size(), value);
      }
      return out;
    };
    host.deviceStore = [this]() -> services::IDeviceSharedObject* { return withStore ? fakes.deviceStore.get() : nullptr; };
    host.filePath = [this](const std::string& name) {
      fakes.calls.add("files", "getFilePath", {name});
      return name;
    };
    host.openAppPurchasePage = [this](const std::string& id) { fakes.calls.add("wrapper", "onOpenAppPurchasePage", {id}); };
    host.rewardedVideoSuccess = [this] { fakes.calls.add("rewardAdManager", "videoSuccess"); };
    host.rewardedVideoFail = [this] { fakes.calls.add("rewardAdManager", "videoFail"); };
    return host;
  }

  void writeFile(const std::string& name, const Bytes& bytes) const {
    std::ofstream(folder / name, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                         std::streamsize(bytes.size()));
  }
  // The bundle of an overlay named `name` holding only its description.
  void writeOverlay(const std::string& name, const std::string& xml) const {
    writeFile(name + ".qfm", Bundle().text(name + ".xml", xml).pack());
  }

  // Runs turns until the loads posted so far have finished.
  static void settle() {
    for (int i = 0; i < 50 && qf::Loop::instance().hasPostedWork(); ++i) qf::Loop::instance().runOnce();
  }

  void click(double x, double y) {
    stage.pointerMove({x, y});
    stage.pointerPress({x, y});
    stage.pointerRelease({x, y});
  }

  std::vector<std::string> debugLines() const { return fakes.calls.of("host.textDebug"); }

  std::filesystem::path folder;
  qf::Stage stage{1024, 600};
  std::shared_ptr<qf::Sprite> game;
  fakes::RecordingServices fakes;
  std::map<std::string, std::string> variables;
  bool withStore = true;
  qf::trace::Capture trace;
};

} // namespace overlay_test
