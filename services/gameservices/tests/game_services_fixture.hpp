/*
 * Lets the providers run without any real service. Each fake client writes the commands it gets to
 * a shared call log and answers questions from public fields that a test sets. It also keeps the
 * handlers it was given, so a test plays the service's part by calling them directly.
 * GameServicesTest owns the log, the settings, the port and the manager, and its helpers filter
 * the log for the checks.
 */
#pragma once
// Recording fakes of the services behind the providers, writing to the same
// call log as the recording host port, and a fixture with a fresh manager.
#include "recording_services.hpp"

#include "services/gameservices/game_services_manager.hpp"
#include "services/gameservices/leaderboard_clients.hpp"
#include "services/gameservices/rewards_client.hpp"

#include "qf/log.hpp"
#include "qf/loop.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>

namespace services::testing {

// Makes an absent id visible in the log, where it would otherwise look like an empty one.
inline std::string idText(const std::optional<std::string>& id) { return id ? *id : "(no id)"; }

// Recorder is a private base here and in the fakes below, so tests read the log through the
// fixture and not through the client.
class PlayGamesClient : public IPlayGamesClient, fakes::Recorder {
public:
  explicit PlayGamesClient(fakes::CallLog& log) : Recorder(log, "play") {}
  bool available() override { return isAvailable; }
  void create(Handlers h) override {
    record("create");
    // Nothing is called back from here: a sign-in or score result happens when the test calls the
    // handler.
    handlers = std::move(h);
  }
  bool signedIn() override { return isSignedIn; }
  void signIn() override { record("signIn"); }
  void showLeaderboard(const std::optional<std::string>& id) override { record("showLeaderboard", {idText(id)}); }
  void submitScore(const std::optional<std::string>& id, double score) override {
    record("submitScore", {idText(id), fakes::text(score)});
  }
  void showAchievements() override { record("showAchievements"); }
  void unlockAchievement(const std::optional<std::string>& id) override { record("unlockAchievement", {idText(id)}); }

  // The defaults describe a working, signed-in service, so a test sets just what differs.
  bool isAvailable = true, isSignedIn = true;
  Handlers handlers;
};

class GameCircleClient : public IGameCircleClient, fakes::Recorder {
public:
  explicit GameCircleClient(fakes::CallLog& log) : Recorder(log, "circle") {}
  void create(const std::vector<std::string>& features, Handlers h) override {
    std::string list;
    // Joins the names with single spaces: Achievements and Leaderboards are logged as
    // "Achievements Leaderboards", and no features as empty text.
    for (const auto& feature : features) list += (list.empty() ? "" : " ") + feature;
    record("create", {list});
    // Thrown after the record, so the attempt still shows in the log, and before the handlers are
    // kept, so they stay empty.
    if (cannotBeMade) throw std::runtime_error("no game circle on this device");
    handlers = std::move(h);
  }
  void showLeaderboards() override { record("showLeaderboards"); }
  void submitScore(const std::string& id, int score) override { record("submitScore", {id, std::to_string(score)}); }
  void showAchievements() override { record("showAchievements"); }
  void updateAchievement(const std::string& id, double percent) override {
    record("updateAchievement", {id, fakes::text(percent)});
  }

  bool cannotBeMade = false;
  Handlers handlers;
};

class SessionMClient : public ISessionMClient, fakes::Recorder {
public:
  explicit SessionMClient(fakes::CallLog& log) : Recorder(log, "sessionm") {}
  bool available() override { return isAvailable; }
  void startSession(const std::string& appId, Handlers h) override {
    record("startSession", {appId});
    handlers = std::move(h);
  }
  std::string version() override { return "4.2"; }
  std::optional<int> unclaimedAchievementCount() override { return unclaimed; }
  std::optional<PendingAchievement> pendingAchievement() override { return pending; }
  void present(Activity activity) override {
    record("present", {activity == Activity::Portal ? "portal" : "achievement"});
  }
  void logAction(const std::string& action) override { record("logAction", {action}); }
  bool badgeWanted() override {
    // The other questions of this fake leave no record. This one does, so a test can tell a
    // provider that got a no from one that did not ask.
    record("badgeWanted");
    return wantsBadge;
  }

  bool isAvailable = true, wantsBadge = true;
  // Both start empty, meaning no user yet and nothing pending. In that state SessionMService shows
  // an empty bubble at the main menu and asks for an interstitial.
  std::optional<int> unclaimed;
  std::optional<PendingAchievement> pending;
  Handlers handlers;
};

class GameServicesTest : public ::testing::Test {
protected:
  // A fixture that overrides SetUp() must call this one, as PlayGamesTest does, or its tests run
  // without the manual clock.
  void SetUp() override { qf::Loop::instance().useManualClock(); }

  std::vector<std::string> calls(std::string_view prefix = "") const { return recording.calls.of(prefix); }
  // The calls of the services behind the providers and of the host, not the debug lines.
  std::vector<std::string> reached() const {
    // rfind with position 0 is a starts-with test: "host.textDebug(...)" is left out, while
    // "host.notifyGame(...)" stays.
    std::vector<std::string> out;
    for (const std::string& call : recording.calls.calls())
      if (call.rfind("host.textDebug", 0) != 0) out.push_back(call);
    return out;
  }
  // Matches any part of a debug line, so a test need not spell out the whole text.
  bool logged(std::string_view text) const {
    for (const std::string& call : recording.calls.of("host.textDebug"))
      if (call.find(text) != std::string::npos) return true;
    return false;
  }
  // To be set before the provider is made: SessionMService, for one, reads its app id while it
  // starts.
  void setting(const std::string& key, const std::string& value) { recording.settings->values[key] = value; }

  // Declared before the manager so that it is destroyed after it: the providers the manager holds
  // may still refer to this log, port and settings.
  fakes::RecordingServices recording;
  // The manager the providers register with.
  GameServicesManager manager;
};

using Calls = std::vector<std::string>;

} // namespace services::testing
