#pragma once
// The operations games may call by name, and how each reads its arguments.
#include "qf/bitmap.hpp"
#include "qf/value.hpp"

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace host {

class HostFacade;

// The arguments of one call. A missing or null argument takes the
// operation's default; one of another kind fails the call, and the game
// side reports that failure.
class CallArgs {
public:
  CallArgs(std::string_view method, const qf::List& args) : method_(method), args_(args) {}

  std::string text(std::size_t i, const std::string& fallback = "") const {
    const qf::Value& v = at(i);
    if (v.isNull()) return fallback;
    if (!v.isText()) wrongKind(i, "a text");
    return v.text();
  }
  std::optional<std::string> optionalText(std::size_t i) const {
    if (at(i).isNull()) return std::nullopt;
    return text(i);
  }
  double number(std::size_t i) const {
    const qf::Value& v = at(i);
    if (v.isNull()) return 0;
    if (!v.isNumber()) wrongKind(i, "a number");
    return v.number();
  }
  // Cut toward zero.
  int integer(std::size_t i) const { return at(i).isNull() ? 0 : qf::Value(number(i)).toInt(); }
  bool flag(std::size_t i) const {
    const qf::Value& v = at(i);
    if (v.isNull()) return false;
    if (!v.isFlag()) wrongKind(i, "a flag");
    return v.flag();
  }
  qf::Function function(std::size_t i) const {
    const qf::Value& v = at(i);
    if (v.isNull()) return {};
    if (!v.isFunction()) wrongKind(i, "a function");
    return v.function();
  }
  std::shared_ptr<qf::BitmapData> bitmap(std::size_t i) const {
    const qf::Value& v = at(i);
    if (v.isNull()) return nullptr;
    auto picture = v.isOpaque() ? v.opaque().as<qf::BitmapData>() : nullptr;
    if (!picture) wrongKind(i, "a bitmap");
    return picture;
  }
  const qf::Value& value(std::size_t i) const { return at(i); }
  // The operation called.
  std::string_view method() const { return method_; }

private:
  const qf::Value& at(std::size_t i) const {
    static const qf::Value none;
    return i < args_.size() ? args_[i] : none;
  }
  [[noreturn]] void wrongKind(std::size_t i, const char* wanted) const {
    throw std::invalid_argument(std::string(method_) + ": argument " + std::to_string(i + 1) + " is not " + wanted);
  }
  std::string_view method_;
  const qf::List& args_;
};

using FacadeOperation = qf::Value (*)(HostFacade&, const CallArgs&);
// The operation of that name, or null: the whole of what games may call.
FacadeOperation findOperation(std::string_view name);

} // namespace host
