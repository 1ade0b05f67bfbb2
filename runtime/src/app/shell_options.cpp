/*
 * Turns the command line into a ShellOptions value, or into one error message and no value at all.
 * The parser walks the arguments once from left to right, and an option that takes a value
 * consumes the argument after it. Numbers pass through a strict reader that accepts the whole text
 * or nothing. The usage text is written by hand beside the parser, so an option added to one needs
 * adding to the other.
 */
#include "qf/shell.hpp"

#include <charconv>
#include <string_view>

namespace qf {
namespace {

// The whole of `text` read as a number; a trailing "junk" makes it none.
template <class Number> std::optional<Number> wholeNumber(std::string_view text) {
  // Empty text, a leading plus sign and a value too large for the type all give none, as does "-1"
  // for an unsigned type, because from_chars accepts none of these.
  Number n{};
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return n;
}

} // namespace

std::string shellUsage() {
  return "usage: qfhost [options]\n"
         "  --app-dir DIR        the application folder: qfhost, the modules, the packaged files (default: qfhost's own)\n"
         "  --descriptor FILE    the application descriptor to run (default: descriptors/picker.xml of the application folder)\n"
         "  --headless           no window, also without a display; for scripts: see --script\n"
         "  --clock manual|real  manual: time moves only when the script says (default: real)\n"
         "  --script FILE        drives the run, a command a line: advance MS, click TARGET, key NAME, shot FILE, quit, ...\n"
         "  --trace FILE         writes a line per observable event: <ms> <category> <text>\n"
         "  --size WxH           the window's size in pixels (default: the stage's)\n"
         "  --storage DIR        application storage, where saves go (default: $XDG_DATA_HOME/<application id>)\n"
         "  --documents DIR      the documents folder (default: the XDG documents folder)\n"
         "  --extensions FILE    simulated native extensions (JSON)\n"
         "  --seed N             seeds the random source, so a scripted run plays the same every time\n"
         "  --frame-check        compares every frame drawn with a full drawing; a difference ends the run (exit 3)\n";
}

// The arguments must not include the program's name, as the first one is already read as an
// option. When an option is repeated the last one wins, and the first error stops the parsing.
std::optional<ShellOptions> parseShellOptions(const std::vector<std::string>& args, std::string* error) {
  ShellOptions o;
  auto fail = [&](const std::string& m) -> std::optional<ShellOptions> {
    if (error) *error = m;
    return std::nullopt;
  };
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Moves the loop's own index past the value, so the value is not looked at as an option
    // itself. At the end of the list it leaves `out` as it was and reports false.
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size()) return false;
      out = args[++i];
      return true;
    };
    std::string v;
    if (a == "--headless") o.headless = true;
    else if (a == "--frame-check") o.frameCheck = true;
    else if (a == "--app-dir") { if (!value(o.appDir)) return fail("--app-dir needs a folder"); }
    else if (a == "--descriptor") { if (!value(o.descriptor)) return fail("--descriptor needs a file"); }
    else if (a == "--script") { if (!value(o.script)) return fail("--script needs a file"); }
    else if (a == "--trace") { if (!value(o.trace)) return fail("--trace needs a file"); }
    else if (a == "--storage") { if (!value(o.storage)) return fail("--storage needs a folder"); }
    else if (a == "--documents") { if (!value(o.documents)) return fail("--documents needs a folder"); }
    else if (a == "--extensions") { if (!value(o.extensions)) return fail("--extensions needs a file"); }
    else if (a == "--clock") {
      if (!value(v) || (v != "manual" && v != "real")) return fail("--clock takes manual or real");
      o.manualClock = v == "manual";
    } else if (a == "--seed") {
      // A missing value and an unreadable one share this message; when it is missing, the quotes
      // are empty because `v` is fresh for each argument.
      std::optional<std::uint64_t> seed = value(v) ? wholeNumber<std::uint64_t>(v) : std::nullopt;
      if (!seed) return fail("--seed needs a whole number, got \"" + v + "\"");
      o.seed = seed;
    } else if (a == "--size") {
      if (!value(v)) return fail("--size needs WxH");
      // A view into `v`, which has to stay unchanged while the parts are read.
      std::string_view text = v;
      auto x = text.find('x');
      std::optional<int> w, h;
      // "640x480" splits at index 3 into 640 and 480. In "640x480x2" the second part is "480x2",
      // which is not a whole number, so the size is refused.
      if (x != std::string_view::npos) w = wholeNumber<int>(text.substr(0, x)), h = wholeNumber<int>(text.substr(x + 1));
      if (!w || !h || *w <= 0 || *h <= 0 || *w > 8192 || *h > 8192)
        return fail("--size needs WxH with whole numbers, got \"" + v + "\"");
      // Both sides are stored only after both have passed, so a size is never half set.
      o.width = *w;
      o.height = *h;
    } else {
      return fail("unknown option \"" + a + "\"");
    }
  }
  return o;
}

} // namespace qf
