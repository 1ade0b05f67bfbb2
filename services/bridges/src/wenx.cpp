/*
 * Asks the run's shared context, opened at first use, and turns each outcome into plain text, so
 * callers see no native error.
 */
#include "services/bridges/wenx.hpp"

#include "services/bridges/extension_context.hpp"

namespace services {
namespace {

const ExtensionContext& context() { return staticContext(WENX::EXTENSION_ID); }

std::string textOf(const char* function) {
  NativeAnswer answer = context().call(function);
  if (answer.missing()) return "unknown";
  return answer.text().value_or("");
}

} // namespace

std::string WENX::getWENX() { return textOf("getWENX"); }

std::string WENX::getPackageName() { return textOf("getPackageName"); }

// The list becomes the argument list itself, one native argument per value.
void WENX::logcat(const qf::List& values) { context().call("log", values); }

} // namespace services
