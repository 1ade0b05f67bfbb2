// The game wrapper as games reach it by name: one table of the operations
// they may call, each reading its arguments as the operation declares them.
#include "host_facade.hpp"

#include "host/game_wrapper.hpp"

#include "qf/bitmap.hpp"
#include "qf/log.hpp"

#include <algorithm>
#include <stdexcept>

namespace host {
namespace {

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

qf::Value orNull(const std::optional<std::string>& text) { return text ? qf::Value(*text) : qf::Value(); }

using Operation = qf::Value (*)(GameWrapper&, const CallArgs&);
struct Entry {
  std::string_view name;
  Operation run;
};

// Every operation that games may call by name; the wrapper's lifecycle
// operations (loadGame, shutdownGame, ...) are not among them.
constexpr Entry OPERATIONS[] = {
    {"reportGameState", [](GameWrapper& w, const CallArgs& a) { return w.reportGameState(a.text(0)), qf::Value(); }},
    {"showAdvertisement",
     [](GameWrapper& w, const CallArgs& a) { return w.showAdvertisement(a.text(0), a.text(1)), qf::Value(); }},
    {"chartBoostShowInterstitial",
     [](GameWrapper& w, const CallArgs& a) { return w.chartBoostShowInterstitial(a.text(0)), qf::Value(); }},
    {"usingGameServices", [](GameWrapper& w, const CallArgs&) { return qf::Value(w.usingGameServices()); }},
    {"getGameServicesName", [](GameWrapper& w, const CallArgs&) { return qf::Value(w.getGameServicesName()); }},
    {"displayScoreboard",
     [](GameWrapper& w, const CallArgs& a) { return w.displayScoreboard(a.text(0)), qf::Value(); }},
    {"hideScoreboard", [](GameWrapper& w, const CallArgs&) { return w.hideScoreboard(), qf::Value(); }},
    {"submitScore",
     [](GameWrapper& w, const CallArgs& a) { return w.submitScore(a.text(0), a.number(1), a.text(2)), qf::Value(); }},
    {"showAchievements", [](GameWrapper& w, const CallArgs&) { return w.showAchievements(), qf::Value(); }},
    {"grantAchievement", [](GameWrapper& w, const CallArgs& a) { return w.grantAchievement(a.text(0)), qf::Value(); }},
    {"hasAchievement", [](GameWrapper& w, const CallArgs& a) { return qf::Value(w.hasAchievement(a.text(0))); }},
    {"isPackageInstalled",
     [](GameWrapper& w, const CallArgs& a) { return qf::Value(w.isPackageInstalled(a.text(0))); }},
    {"addFakePackageId", [](GameWrapper& w, const CallArgs& a) { return w.addFakePackageId(a.text(0)), qf::Value(); }},
    {"getFilePath", [](GameWrapper& w, const CallArgs& a) { return qf::Value(w.getFilePath(a.text(0))); }},
    {"getConfigVariable", [](GameWrapper& w, const CallArgs& a) { return orNull(w.getConfigVariable(a.text(0))); }},
    {"getDeviceId", [](GameWrapper& w, const CallArgs&) { return qf::Value(w.getDeviceId()); }},
    {"coinsInit", [](GameWrapper& w, const CallArgs& a) { return w.coinsInit(a.text(0), a.integer(1)), qf::Value(); }},
    {"coinsGetLoggedIn", [](GameWrapper& w, const CallArgs&) { return qf::Value(w.coinsGetLoggedIn()); }},
    {"coinsGetUsername", [](GameWrapper& w, const CallArgs&) { return qf::Value(w.coinsGetUsername()); }},
    {"coinsGrant",
     [](GameWrapper& w, const CallArgs& a) {
       return w.coinsGrant(a.text(0), a.integer(1), a.text(2), a.text(3), a.function(4), a.function(5)), qf::Value();
     }},
    {"coinsSpend",
     [](GameWrapper& w, const CallArgs& a) {
       return w.coinsSpend(a.text(0), a.integer(1), a.text(2), a.text(3), a.function(4), a.function(5)), qf::Value();
     }},
    {"gamedataSubscribeEmail",
     [](GameWrapper& w, const CallArgs& a) {
       return w.gamedataSubscribeEmail(a.text(0), a.text(1), a.function(2), a.function(3)), qf::Value();
     }},
    {"gamedataLogStat",
     [](GameWrapper& w, const CallArgs& a) {
       return w.gamedataLogStat(a.integer(0), a.text(1), a.function(2), a.function(3)), qf::Value();
     }},
    {"requestRewardedVideo", [](GameWrapper& w, const CallArgs&) { return w.requestRewardedVideo(), qf::Value(); }},
    {"requestRewardedVideoFiltered",
     [](GameWrapper& w, const CallArgs& a) {
       return w.requestRewardedVideoFiltered(a.text(0), a.optionalText(1)), qf::Value();
     }},
    {"isRewardedVideoAvailable",
     [](GameWrapper& w, const CallArgs& a) {
       return qf::Value(w.isRewardedVideoAvailable(a.text(0, "replace"), a.text(1, "replace"), a.text(2, "replace"),
                                                   a.text(3, "replace")));
     }},
    {"isRewardedVideoAvailableFiltered",
     [](GameWrapper& w, const CallArgs& a) {
       return qf::Value(w.isRewardedVideoAvailableFiltered(a.text(0), a.optionalText(1)));
     }},
    {"supplyRewardUI", [](GameWrapper& w, const CallArgs& a) { return w.supplyRewardUI(a.function(0)), qf::Value(); }},
    {"customOptIn", [](GameWrapper& w, const CallArgs& a) { return w.customOptIn(a.flag(0)), qf::Value(); }},
    {"customOptInFiltered",
     [](GameWrapper& w, const CallArgs& a) { return w.customOptInFiltered(a.flag(0), a.optionalText(1)), qf::Value(); }},
    {"changeMediabrixZone",
     [](GameWrapper& w, const CallArgs& a) {
       return w.changeMediabrixZone(a.text(0), a.text(1), a.text(2), a.flag(3), a.text(4)), qf::Value();
     }},
    {"listenForCurrencyEvent",
     [](GameWrapper& w, const CallArgs& a) { return w.listenForCurrencyEvent(a.function(0)), qf::Value(); }},
    {"showCurrencyOffer", [](GameWrapper& w, const CallArgs&) { return w.showCurrencyOffer(), qf::Value(); }},
    {"shareImage",
     [](GameWrapper& w, const CallArgs& a) { return w.shareImage(a.bitmap(0), a.text(1), a.text(2)), qf::Value(); }},
    {"shareText", [](GameWrapper& w, const CallArgs& a) { return w.shareText(a.text(0), a.text(1)), qf::Value(); }},
    {"scheduleLocalNotification",
     [](GameWrapper& w, const CallArgs& a) {
       return w.scheduleLocalNotification(a.number(0), a.text(1), a.text(2)), qf::Value();
     }},
    {"logEvent", [](GameWrapper& w, const CallArgs& a) { return w.logEvent(a.text(0), a.value(1)), qf::Value(); }},
    {"showMorePocketChangeGames",
     [](GameWrapper& w, const CallArgs&) { return w.showMorePocketChangeGames(), qf::Value(); }},
    {"initChartBoost",
     [](GameWrapper& w, const CallArgs& a) { return w.initChartBoost(a.text(0), a.text(1)), qf::Value(); }},
    {"chartBoostShowMoreApps", [](GameWrapper& w, const CallArgs&) { return w.chartBoostShowMoreApps(), qf::Value(); }},
    {"initPocketChange", [](GameWrapper& w, const CallArgs& a) { return w.initPocketChange(a.text(0)), qf::Value(); }},
    {"showRewardScreen", [](GameWrapper& w, const CallArgs&) { return w.showRewardScreen(), qf::Value(); }},
    {"showShopScreen", [](GameWrapper& w, const CallArgs&) { return w.showShopScreen(), qf::Value(); }},
};

const Entry* find(std::string_view name) {
  auto it = std::find_if(std::begin(OPERATIONS), std::end(OPERATIONS), [&](const Entry& e) { return e.name == name; });
  return it == std::end(OPERATIONS) ? nullptr : it;
}

void traceCall(std::string_view method, const qf::List& args, const std::string& outcome) {
  qf::trace::write("call", std::string(method) + " " + qf::Value(args).debugString() + " " + outcome);
}

} // namespace

bool HostFacade::has(std::string_view member) const {
  bool known = wrapper_ && find(member);
  if (!known) qf::trace::write("call", std::string(member) + " -> no such operation");
  return known;
}

qf::Value HostFacade::call(std::string_view method, const qf::List& args) {
  const Entry* entry = find(method);
  if (!wrapper_ || !entry) {
    traceCall(method, args, "-> no such operation");
    return {};
  }
  try {
    qf::Value result = entry->run(*wrapper_, CallArgs(method, args));
    traceCall(method, args, "-> " + result.debugString());
    return result;
  } catch (const std::exception& e) {
    traceCall(method, args, std::string("-> failed: ") + e.what());
    throw;
  }
}

qf::Function HostFacade::messageCallback() {
  qf::Domain::Scope hostCode(nullptr);
  std::weak_ptr<HostFacade> weak = weak_from_this();
  return qf::Function([weak](const qf::List& message) {
    auto self = weak.lock();
    if (!self || !self->wrapper_) return qf::Value();
    auto text = [&](std::size_t i) { return i < message.size() ? message[i].toString() : std::string(); };
    const qf::List none;
    const qf::List& args = message.size() > 2 && message[2].isList() ? message[2].list() : none;
    self->wrapper_->onGameApiEvent(text(0), text(1), args);
    return qf::Value();
  });
}

} // namespace host
