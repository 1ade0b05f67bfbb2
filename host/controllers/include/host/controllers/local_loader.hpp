#pragma once
// Loads a game module from its bytes with code import allowed, each into a
// fresh code domain of its own.
#include "qf/loader.hpp"

#include <string>

namespace host {

class LocalLoader : public qf::Loader {
public:
  const char* className() const override { return "LocalLoader"; }
  // `request` names a file of the application folder (code comes only from
  // there); completion and failures arrive later as the loader's events.
  void load(const std::string& request, qf::LoadSettings context);
};

} // namespace host
