#pragma once
// The host object: the root display object of the application. It holds
// what the start-up found of the screen and the descriptor's render mode,
// the flags the delayed start-up sets, and the debug output; the start-up
// hands it to the parts that read them.
#include "host/core/debug_sink.hpp"

#include "qf/display.hpp"
#include "qf/geometry.hpp"
#include "qf/value.hpp"

#include <functional>
#include <memory>
#include <string>

namespace qf {
class TextField;
}

namespace host {

class QFGameWrapper : public qf::Sprite {
public:
  // Runs once, when the host object first stands on the stage.
  using InitialStage = std::function<void(QFGameWrapper&)>;
  explicit QFGameWrapper(InitialStage initialStage);
  ~QFGameWrapper() override;
  const char* className() const override { return "QFGameWrapper"; }

  // ---- what the start-up found ----
  // "unknown" until the initial stage, then "landscape" or "portrait".
  std::string orientation = "unknown";
  // Origin 0,0 and the stage size at start.
  qf::Rect originalScreenRect;
  // "cpu" until the delayed start-up reads the descriptor's render mode.
  std::string renderMode = "cpu";

  std::string initialOrientation;
  bool useRateBox = false;
  bool showGameStartAd = false;
  bool show3rdPartyWithInternal = false;
  bool useExactScale = false;
  bool usesGpuFramework = false;
  qf::Value gpuFrameworkClass;

  // ---- debug output ----
  // Every line reaches the trace (category "debug"); setting `dbg` decides
  // whether it also goes to the device log and the on-screen field.
  void textDebug(const std::string& text);
  // textDebug of this object while it exists, then the trace alone: what
  // the host's parts are handed to write their debug lines to.
  DebugSink debugSink();
  void setDebugOutput(bool onScreen, bool deviceLog);
  // A tap on the field: drops its first 500 characters, or empties and hides it.
  void hideText();
  // Writes the stage's size; listens to every stage resize under the `stg`
  // modes that ask for it.
  void stageResize();
  // One device-log line under the host's tag, also traced (category "devlog").
  void deviceLog(const std::string& text) const;
  static constexpr const char* LOG_TAG = "QFGameWrapper";
  static constexpr std::size_t DEBUG_TEXT_PAGE = 500;
  // The on-screen field keeps only this many of the latest characters.
  static constexpr std::size_t DEBUG_TEXT_KEPT = 20000;

private:
  void setupTextDebug();
  InitialStage initialStage_;
  bool onScreenDebug_ = false;
  bool deviceLogDebug_ = false;
  std::shared_ptr<qf::TextField> debugField_;
};

} // namespace host
