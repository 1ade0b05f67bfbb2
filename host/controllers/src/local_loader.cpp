/*
 * Forces allowCode on in its own copy of the settings, then loads as usual.
 */
#include "host/controllers/local_loader.hpp"

namespace host {

void LocalLoader::load(const std::string& request, qf::LoadSettings context) {
  context.allowCode = true;
  qf::Loader::load(request, context);
}

} // namespace host
