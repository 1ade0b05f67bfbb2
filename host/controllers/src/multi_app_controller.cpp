// Stand-in until the picker is built: nothing is shown.
#include "host/app_controller.hpp"

#include "qf/log.hpp"

namespace host {

void MultiAppController::start() { qf::log::info("absent: MultiAppController picker"); }

} // namespace host
