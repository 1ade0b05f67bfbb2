#include "class_state.hpp"

#include "qf/log.hpp"

#include <stdexcept>
#include <variant>

namespace QF_HOSTAPI_NS::detail {

ClassState classState;

void containerDispatch(const std::string& type, const std::string& gameId, qf::List args) {
  if (!classState.isContainerReady) throw QFGameAPIError("API not ready; wait for QFGameEvent.CONTAINER_READY.");
  qf::log::debug("**dispatch internal:" + type);
  // A copy: the host may hand over a new callback while this one runs.
  qf::Function callback = classState.containerCallback;
  callback(qf::List{type, gameId, qf::Value(std::move(args))});
}

namespace {

// The error numbers of the failure report, one per kind of failure.
enum CallFailure {
  HOST_OPERATION_FAILED = 1, // the host operation threw a std::exception
  ARGUMENTS_DO_NOT_FIT = 2,  // it rejected its arguments (invalid_argument, out_of_range, bad_variant_access)
  UNKNOWN_FAILURE = 3,       // it threw something that is not a std::exception
};

void reportFailure([[maybe_unused]] std::string_view name, [[maybe_unused]] const std::string& message,
                   [[maybe_unused]] CallFailure failure) {
#if QF_HOSTAPI_V2
  // A call by name never raises to the game, so without a ready channel the
  // report is dropped rather than turned into the not-ready error.
  if (!classState.isContainerReady) return;
  containerDispatch(CMD_LOG, "failed",
                    {"failed api call of:" + std::string(name) + " message:" + message +
                     " error id:" + std::to_string(int(failure))});
#endif
}

std::shared_ptr<qf::Reflective> hostObject() {
  const qf::Value& host = classState.wrapperAPI;
  return host.isOpaque() ? host.opaque().as<qf::Reflective>() : nullptr;
}

} // namespace

qf::Value apiCall(std::string_view name, qf::List args) {
  std::shared_ptr<qf::Reflective> host = hostObject();
  if (!host) return {};
  try {
    if (!host->has(name)) return {};
    return host->call(name, args);
  } catch (const std::invalid_argument& e) {
    reportFailure(name, e.what(), ARGUMENTS_DO_NOT_FIT);
  } catch (const std::out_of_range& e) {
    reportFailure(name, e.what(), ARGUMENTS_DO_NOT_FIT);
  } catch (const std::bad_variant_access& e) {
    reportFailure(name, e.what(), ARGUMENTS_DO_NOT_FIT);
  } catch (const std::exception& e) {
    reportFailure(name, e.what(), HOST_OPERATION_FAILED);
  } catch (...) {
    reportFailure(name, "unknown error", UNKNOWN_FAILURE);
  }
  return {};
}

std::optional<std::string> textOnly(const qf::Value& answer) {
  if (answer.isText()) return answer.text();
  return std::nullopt;
}

qf::Value callbackOrNull(const qf::Function& callback) {
  return callback.valid() ? qf::Value(callback) : qf::Value();
}

} // namespace QF_HOSTAPI_NS::detail
