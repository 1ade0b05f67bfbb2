// The class as the host sees it: its statics and entry points by name.
#include "class_state.hpp"

#include <algorithm>
#include <stdexcept>

namespace QF_HOSTAPI_NS {

using detail::classState;

namespace {

// The registry files the class under this text, and a lookup must use exactly the same string to
// find it.
constexpr const char* QUALIFIED_NAME = "com.quillfern.qfgameapi.QFGameAPI";

// Only has() reads this list; get, set and call compare names on their own. A member added there
// needs its name here too, or has() denies it.
constexpr std::string_view MEMBERS[] = {
    "platform", "playerName", "wrapperAPI", "gameHandlesBackButton",
#if QF_HOSTAPI_V2
    "config",
#endif
    "__containerReady", "__onContainerMessage", "__dispose",
};

} // namespace

// The loader's proxy of this class runs every call as the module's code.
class ApiClass final : public qf::Reflective {
public:
  // Null stands both for an unknown name and for a platform with no text, so has() is the way to
  // tell the two apart.
  qf::Value get(std::string_view member) const override {
    if (member == "platform") return classState.platform ? qf::Value(*classState.platform) : qf::Value();
    if (member == "playerName") return classState.playerName;
    if (member == "wrapperAPI") return classState.wrapperAPI;
    if (member == "gameHandlesBackButton") return classState.gameHandlesBackButton;
#if QF_HOSTAPI_V2
    // The opaque value shares ownership of the live ConfigAPI object, so flags written through it
    // are the ones the game reads. Before create the pointer is empty and the answer is null.
    if (member == "config")
      return classState.config ? qf::Value(qf::Opaque::of<qf::Reflective>(classState.config)) : qf::Value();
#endif
    return {};
  }

  // A member the edition lacks, a read-only one ("config") or a value of the
  // wrong kind is refused.
  bool set(std::string_view member, const qf::Value& value) override {
    // Null is a valid write here and clears the platform, while a number or flag falls through to
    // the refusal at the end.
    if (member == "platform" && (value.isText() || value.isNull())) {
      classState.platform = value.isText() ? std::optional<std::string>(value.text()) : std::nullopt;
      return true;
    }
    if (member == "playerName" && value.isText()) {
      classState.playerName = value.text();
      return true;
    }
    // Any kind of value is stored, but apiCall reaches a host only through an opaque value holding
    // a Reflective; with anything else, calls by name answer null.
    if (member == "wrapperAPI") {
      classState.wrapperAPI = value;
      return true;
    }
    if (member == "gameHandlesBackButton" && value.isFlag()) {
      classState.gameHandlesBackButton = value.flag();
      return true;
    }
    return false;
  }

  // An unknown method name does nothing and returns null, the same answer the known entry points
  // give, so the result says nothing about success. Bad arguments to the two checked methods throw
  // before any state changes.
  qf::Value call(std::string_view method, const qf::List& args) override {
    if (method == "__containerReady") {
      if (args.empty() || !args[0].isFunction())
        throw std::invalid_argument("__containerReady needs the host's callback");
      QFGameAPI::containerReady(args[0].function());
    } else if (method == "__onContainerMessage") {
      if (args.empty() || !args[0].isText()) throw std::invalid_argument("__onContainerMessage needs a message type");
      // A missing or non-list second argument becomes an empty list, so the message still gets
      // through.
      QFGameAPI::onContainerMessage(args[0].text(), args.size() > 1 && args[1].isList() ? args[1].list() : qf::List{});
    } else if (method == "__dispose") {
      QFGameAPI::disposeClass();
    }
    return {};
  }

  bool has(std::string_view member) const override {
    return std::find(std::begin(MEMBERS), std::end(MEMBERS), member) != std::end(MEMBERS);
  }
};

void registerApiClass(qf::ClassRegistry& classes) { classes.add(QUALIFIED_NAME, std::make_shared<ApiClass>()); }

} // namespace QF_HOSTAPI_NS
