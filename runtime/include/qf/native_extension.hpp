#pragma once
// Native extensions: an extension id names a set of functions (Values in, a
// Value out) and sends status events. None is present by default, so every
// bridge takes its fallback; a simulated set, from a JSON file
// (docs/simulated-extensions.md) or built in code, stands in for any of them.
#include "qf/events.hpp"
#include "qf/value.hpp"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace qf {

// Thrown to the caller of a function that failed or does not exist.
class NativeExtensionError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
  ~NativeExtensionError() override;
};

class StatusEvent : public Event {
public:
  static constexpr const char* STATUS = "status";
  StatusEvent(std::string code, std::string level) : Event(STATUS), code(std::move(code)), level(std::move(level)) {}
  std::string code, level;
};

// ---- the simulated set ----

// A status event sent after a call, `delayMs` later on the loop's clock
// (0: on the next turn).
struct ScriptedStatus {
  std::string code, level;
  std::int64_t delayMs = 0;
};

// What one call does: answer `result`, or throw `error` when set; then send
// `statuses` either way.
struct SimulatedReply {
  Value result;
  std::optional<std::string> error;
  std::vector<ScriptedStatus> statuses;
};

// Argument positions (from 0) the trace shows as "***".
using SecretArgs = std::vector<std::size_t>;

struct SimulatedFunction {
  SimulatedReply reply;
  // Calls whose arguments equal a case's take that case's reply.
  std::vector<std::pair<List, SimulatedReply>> cases;
  // Positions the simulated set masks, beside those the caller marks.
  SecretArgs secretArgs;
};

struct SimulatedExtension {
  std::string id;
  std::map<std::string, SimulatedFunction, std::less<>> functions;
};

// Makes `extension` present (replacing one of the same id).
void defineSimulatedExtension(SimulatedExtension extension);
// No extension is present any more (extension objects made before keep theirs).
void clearSimulatedExtensions();
// Replaces the present set with the one in the JSON file at `path`; on a
// missing or malformed file keeps the set, fills `error` and returns false.
bool loadSimulatedExtensions(const std::string& path, std::string* error);
// Reads a set from JSON text (the same format).
std::optional<std::vector<SimulatedExtension>> parseSimulatedExtensions(const std::string& json, std::string* error);

// ---- extension objects ----

class NativeExtension : public EventDispatcher, public std::enable_shared_from_this<NativeExtension> {
public:
  // A new object for the extension `id`, or null when it is not present.
  static std::shared_ptr<NativeExtension> create(const std::string& id);
  ~NativeExtension() override;

  const std::string& id() const { return definition_->id; }
  bool hasFunction(std::string_view name) const;
  // Calls `function`; its failure, a function the extension lacks, and any
  // call after dispose throw NativeExtensionError. Traced as category "native",
  // the arguments at `secretArgs` as "***": the caller marks the keys and
  // ids it passes, whatever they look like.
  Value call(const std::string& function, const List& args = {}, const SecretArgs& secretArgs = {});
  // No more calls or status events.
  void dispose();

private:
  explicit NativeExtension(std::shared_ptr<const SimulatedExtension> definition);
  void sendLater(const ScriptedStatus& status);
  std::shared_ptr<const SimulatedExtension> definition_;
  bool disposed_ = false;
};

} // namespace qf
