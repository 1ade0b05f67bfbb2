#pragma once
// One native extension as a bridge sees it: a context that may be missing,
// and calls that never throw unless the bridge asks for the error. Bridges
// name the extension by its id; the runtime keeps one context per id.
#include "qf/native_extension.hpp"
#include "qf/value.hpp"

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>

namespace services {

// What one guarded native call came to.
struct NativeAnswer {
  enum class Outcome { Missing, Failed, Answered };
  Outcome outcome = Outcome::Missing;
  qf::Value value;

  bool missing() const { return outcome == Outcome::Missing; }
  bool failed() const { return outcome == Outcome::Failed; }
  // The answer when the call answered a text; none otherwise.
  std::optional<std::string> text() const;
  // The answer when the call answered a number; none otherwise.
  std::optional<double> number() const;
  // Whether the call answered the flag true.
  bool isTrue() const { return outcome == Outcome::Answered && value.isFlag() && value.flag(); }
};

class ExtensionContext {
public:
  using StatusListener = std::function<void(const qf::StatusEvent&)>;

  explicit ExtensionContext(std::string extensionId);

  // Makes the context at the first call only; later calls keep what it found.
  void openOnce();
  // Makes the context when it is still empty; true when this call made it.
  bool open();
  bool present() const { return extension_ != nullptr; }

  // Missing when there is no context; any error of the native side is caught
  // and reported as Failed. The arguments at `secretArgs` (keys, ids) never
  // reach the trace.
  NativeAnswer call(const std::string& function, const qf::List& args = {},
                    const qf::SecretArgs& secretArgs = {}) const;
  // For the bridge whose callers hear the failure: throws
  // NativeExtensionError when the context is missing, and lets the native
  // side's error through.
  qf::Value callOrThrow(const std::string& function, const qf::List& args = {},
                        const qf::SecretArgs& secretArgs = {}) const;

  // Hears the extension's status events; one listener per `purpose`, so a
  // bridge that starts listening again does not hear each event twice.
  // Nothing when the context is missing.
  void onStatus(const std::string& purpose, StatusListener listener);

private:
  std::string id_;
  bool tried_ = false;
  std::shared_ptr<qf::NativeExtension> extension_;
  std::set<std::string, std::less<>> listening_;
};

// The context of an extension shared by the whole run (one per id), not
// made yet when first asked for.
ExtensionContext& processContext(const std::string& extensionId);
// The process context of a static bridge, made at the bridge's first use.
ExtensionContext& staticContext(const std::string& extensionId);
// Tests: every process-wide context is made again at its next use, from the
// simulated set present then.
void forgetProcessContexts();

} // namespace services
