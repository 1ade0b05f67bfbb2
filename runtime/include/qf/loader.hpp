#pragma once
// Loading modules: code modules (shared objects) into a fresh code domain of
// their own, data modules (symbol libraries) as content; unloading with all
// of a module's code stopped.
#include "qf/display.hpp"
#include "qf/domain.hpp"
#include "qf/reflect.hpp"
#include "qf/shared_bytes.hpp"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace qf {

class SymbolLibrary;
class LoadedModule;

// Events of a loader: complete, ioError, securityError, uncaughtError (data: the message).
namespace loader_event {
constexpr const char* COMPLETE = "complete";
constexpr const char* IO_ERROR = "ioError";
constexpr const char* SECURITY_ERROR = "securityError";
constexpr const char* UNCAUGHT_ERROR = "uncaughtError";
constexpr const char* UNLOAD = "unload";
} // namespace loader_event

struct LoadSettings {
  // Code may run only when set and the loader itself read the module from
  // the application folder.
  bool allowCode = false;
};

// A display object that holds one loaded module and shows its root.
class Loader : public DisplayObjectContainer {
public:
  Loader();
  ~Loader() override;
  const char* className() const override { return "Loader"; }

  // Reads the file (a path inside the application folder or application
  // storage) on a later turn and loads it; failures come as ioError, a file
  // from anywhere else as securityError. Only a file the loader read from
  // inside the application folder may run code.
  void load(const std::string& path, LoadSettings settings = {});
  // As load, but read and started inside this call, its events dispatched
  // before it returns: for a module the application needs before its first
  // turn.
  void loadNow(const std::string& path, LoadSettings settings = {});
  // Loads a data module from bytes; `name` names it in messages. Bytes
  // handed in are never run as code (securityError).
  void loadBytes(std::vector<std::uint8_t> bytes, const std::string& name, LoadSettings settings = {});

  bool loaded() const;
  DisplayObject::Ptr content() const;
  double frameRate() const;
  int contentWidth() const;
  int contentHeight() const;
  // A class of the module's code domain by qualified name, or null.
  std::shared_ptr<Reflective> getDefinition(std::string_view qualifiedName) const;
  std::shared_ptr<SymbolLibrary> library() const;
  std::shared_ptr<Domain> domain() const;
  const std::string& path() const { return path_; }

  // Stops the module's code at once; its objects are destroyed and its code
  // unmapped on a later turn, when none of its code is on the stack.
  void unloadAndStop();

  // Code modules open now (tests, benchmarks).
  static std::size_t openCodeModules();

private:
  // Where the bytes of a load came from, as the loader itself knows it.
  enum class Origin { ApplicationFolder, Storage, Elsewhere, HandedBytes };
  void readAndStart(const std::string& path, LoadSettings settings);
  void start(const SharedBytes& bytes, const std::string& source, LoadSettings settings, Origin origin);
  std::shared_ptr<LoadedModule> startCode(const SharedBytes& bytes, const std::string& name, LoadSettings settings,
                                          Origin origin);
  std::shared_ptr<LoadedModule> startData(const SharedBytes& bytes, const std::string& name);
  void fail(const char* type, const std::string& message);
  std::string path_;
  std::shared_ptr<LoadedModule> module_;
  std::uint64_t generation_ = 0;
};

} // namespace qf
