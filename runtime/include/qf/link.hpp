#pragma once
// Links opened outside the application: web pages, mail, store pages.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace qf {

// The schemes openLink hands on (lower case); every other link is refused.
const std::vector<std::string_view>& allowedLinkSchemes();

// Starts a program from an argument vector; false when it could not start.
using LinkSpawner = std::function<bool(const std::vector<std::string>& argv)>;

// Starts argv[0] (looked up on PATH) with posix_spawnp in a session of its
// own, stdin from /dev/null and no inherited descriptors; never a shell.
// The child is reaped from the loop once it exits.
bool spawnDetached(const std::vector<std::string>& argv);

// Who starts opened links: receives {"xdg-open", url}. Null, the default,
// records links in the trace only, so tests and headless runs never launch
// anything; a run with a window installs spawnDetached.
void setLinkSpawner(LinkSpawner spawner);

// Why openLink would refuse `url` (no scheme, a scheme not allowed, control
// characters); empty when it would hand it on.
std::string linkRefusal(std::string_view url);

// Opens `url` outside the application when its scheme is allowed. Every link
// handed on is traced (category "link"); a refused one is logged as an error
// with the reason. Returns whether the link was handed on.
bool openLink(std::string_view url);

} // namespace qf
