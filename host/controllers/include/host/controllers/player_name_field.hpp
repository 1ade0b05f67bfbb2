#pragma once
// The picker's "txt_playerName" field: greets the player by the name kept in
// the local store "sel_name", offers the bare name for editing while it has
// the focus, and stores what was typed when it loses it (Enter lets go of
// it, as on any one-line form). Typing the build's
// device-id access code, in any case, reveals the "txt_deviceId" field.
#include "host/core/debug_sink.hpp"

#include "qf/events.hpp"

#include <memory>
#include <optional>
#include <string>

namespace qf {
class TextField;
}

namespace host {

class ALSettings;

class PlayerNameField {
public:
  static constexpr const char* STORE_NAME = "sel_name";
  static constexpr const char* NAME_KEY = "name";
  static constexpr const char* DEFAULT_NAME = "Player";
  static constexpr const char* GREETING = "Welcome ";
  // The descriptor setting that carries the build's access code; absent, no
  // name reveals the device id.
  static constexpr const char* ACCESS_CODE_SETTING = "dac";

  // Whether `text` has the access code's form: three lower-case letters, ".",
  // three lower-case letters and two digits.
  static bool isAccessCode(const std::string& text);

  // The access code comes from `settings`.
  PlayerNameField(const ALSettings& settings, DebugSink debug) : settings_(settings), debug_(std::move(debug)) {}
  ~PlayerNameField();
  PlayerNameField(const PlayerNameField&) = delete;
  PlayerNameField& operator=(const PlayerNameField&) = delete;

  // A field walked again keeps its first binding.
  void bindName(const std::shared_ptr<qf::TextField>& field);
  // Kept hidden, showing the device id.
  void bindDeviceId(const std::shared_ptr<qf::TextField>& field);
  const std::string& name() const { return name_; }

private:
  // The build's access code; one of any other form turns the feature off.
  std::optional<std::string> accessCode() const;
  void onFocusIn();
  void onFocusOut();
  void revealDeviceIdFor(const std::string& text);
  void unbind();

  const ALSettings& settings_;
  DebugSink debug_;
  std::string name_;
  std::weak_ptr<qf::TextField> nameField_, deviceField_;
  qf::EventListener focusIn_, focusOut_, change_, enter_;
};

} // namespace host
