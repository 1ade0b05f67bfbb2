/*
 * Opens links by handing them to xdg-open, after checking the scheme against a fixed list.
 * openLink() asks linkRefusal() first and then calls the LinkSpawner set with setLinkSpawner();
 * with none set it only writes the trace and returns true. spawnDetached() starts a program
 * without waiting for it and leaves the child to a loop poller that reaps it.
 */
#include "qf/link.hpp"

#include "qf/log.hpp"
#include "qf/loop.hpp"
#include "secrets.hpp"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <optional>

extern char** environ;

namespace qf {

// Compared with a lower-cased scheme, so entries must be in lower case.
const std::vector<std::string_view>& allowedLinkSchemes() {
  static const std::vector<std::string_view> schemes{
      "http", "https",
      "mailto",      // feedback mails
      "market",      // the Android store's own pages
      "samsungapps", // the Samsung store's product pages
      "meepstore",   // the Meep store's product pages
      "nookdetails", // the Nook store's product pages
      "nabidetails", // the Nabi store's product pages
      "appplace",    // the SnappCloud store's pages
  };
  return schemes;
}

namespace {

LinkSpawner& spawner() {
  static LinkSpawner s;
  return s;
}

// Children of spawnDetached not yet reaped, and the poller that reaps them.
struct Children {
  std::vector<pid_t> pids;
  std::optional<Loop::PollerId> poller;

  void reap() {
    // waitpid gives 0 while the child still runs, its pid once reaped and -1 on an error such as
    // no such child; the last two drop it from the list.
    std::erase_if(pids, [](pid_t pid) { return waitpid(pid, nullptr, WNOHANG) != 0; });
    if (pids.empty() && poller) {
      Loop::instance().removePoller(*poller);
      poller.reset();
    }
  }
  void add(pid_t pid) {
    pids.push_back(pid);
    Loop& loop = Loop::instance();
    if (poller) loop.removePoller(*poller);
    Domain::Scope hostCode(nullptr);
    poller = loop.addPoller([this] { reap(); });
  }
};

Children& children() {
  static Children c;
  return c;
}

} // namespace

std::string linkRefusal(std::string_view url) {
  if (std::any_of(url.begin(), url.end(), [](unsigned char c) { return c < 0x20 || c == 0x7f; }))
    return "it contains control characters";
  std::size_t colon = url.find(':');
  if (colon == std::string_view::npos || colon == 0 || !std::isalpha(static_cast<unsigned char>(url[0])))
    return "it has no scheme";
  std::string scheme;
  for (unsigned char c : url.substr(0, colon)) {
    if (!std::isalnum(c) && c != '+' && c != '-' && c != '.') return "it has no scheme";
    scheme += char(std::tolower(c));
  }
  const auto& allowed = allowedLinkSchemes();
  if (std::find(allowed.begin(), allowed.end(), scheme) == allowed.end())
    return "scheme \"" + scheme + "\" is not allowed";
  return {};
}

bool spawnDetached(const std::vector<std::string>& argv) {
  if (argv.empty()) return false;
  std::vector<char*> args;
  for (auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  // Closes descriptors 3 and up in the child, so it does not hold this process's files or sockets
  // open; output and error stay shared.
  posix_spawn_file_actions_addclosefrom_np(&actions, 3);
  posix_spawnattr_t attr;
  posix_spawnattr_init(&attr);
  // The signal mask and ignored signals survive an exec, so both are reset; otherwise the new
  // program could start out ignoring SIGTERM, for example.
  sigset_t none, defaults;
  sigemptyset(&none);
  sigemptyset(&defaults);
  sigaddset(&defaults, SIGPIPE);
  sigaddset(&defaults, SIGINT);
  sigaddset(&defaults, SIGTERM);
  posix_spawnattr_setsigmask(&attr, &none);
  posix_spawnattr_setsigdefault(&attr, &defaults);
  posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
  pid_t pid = 0;
  // Returns an error number instead of setting errno. Success says only that the program started;
  // reap() discards its exit status.
  int rc = posix_spawnp(&pid, args[0], &actions, &attr, args.data(), environ);
  posix_spawnattr_destroy(&attr);
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) return false;
  children().add(pid);
  return true;
}

void setLinkSpawner(LinkSpawner s) { spawner() = std::move(s); }

bool openLink(std::string_view url) {
  std::string why = linkRefusal(url);
  if (!why.empty()) {
    log::error("link not opened, " + why + ": " + net::maskUrl(url));
    return false;
  }
  trace::write("link", net::maskUrl(url));
  if (LinkSpawner& spawn = spawner(); spawn && !spawn({"xdg-open", std::string(url)})) {
    log::error("link could not be opened (xdg-open did not start): " + net::maskUrl(url));
    return false;
  }
  return true;
}

} // namespace qf
