// Reads the simulated extension set from JSON (format: docs/simulated-extensions.md).
#include "qf/native_extension.hpp"

#include "qf/files.hpp"

#include <nlohmann/json.hpp>

namespace qf {
namespace {

using Json = nlohmann::ordered_json;

// Thrown by expect() and caught in parseSimulatedExtensions(), which turns it into the error text.
struct FormatError {
  std::string message;
};

// Deeper than a store can hold anyway (AMF3's bound), and far from the depth
// at which the recursion below would exhaust the stack.
constexpr int MAX_DEPTH = 256;

// `where` names the place in the set, as in: extension "a" function "f": "cases" must be a list.
void expect(bool ok, const std::string& where, const std::string& what) {
  if (!ok) throw FormatError{where + ": " + what};
}

Value toValue(const Json& j, const std::string& where, int depth = 0) {
  // The outermost value has depth 0, so 255 lists around a number pass and 256 do not. The check
  // runs before the value is read, which bounds the recursion.
  expect(depth < MAX_DEPTH, where, "values nest deeper than " + std::to_string(MAX_DEPTH) + " levels");
  switch (j.type()) {
  case Json::value_t::boolean: return j.get<bool>();
  // All numbers become doubles, so whole numbers beyond 2^53 may lose their last digits.
  case Json::value_t::number_integer:
  case Json::value_t::number_unsigned:
  case Json::value_t::number_float: return j.get<double>();
  case Json::value_t::string: return j.get<std::string>();
  case Json::value_t::array: {
    List list;
    for (auto& item : j) list.push_back(toValue(item, where, depth + 1));
    return list;
  }
  case Json::value_t::object: {
    Object object;
    for (auto& [key, item] : j.items()) object.set(key, toValue(item, where, depth + 1));
    return object;
  }
  // JSON null ends up here.
  default: return nullptr;
  }
}

std::vector<ScriptedStatus> readStatuses(const Json& j, const std::string& where) {
  expect(j.is_array(), where, "\"status\" must be a list");
  std::vector<ScriptedStatus> out;
  for (auto& s : j) {
    // The order matters: a const JSON object may be asked for a member with [] only when
    // contains() has found it.
    expect(s.is_object() && s.contains("code") && s["code"].is_string() && s.contains("level") &&
               s["level"].is_string(),
           where, "each status needs the texts \"code\" and \"level\"");
    ScriptedStatus status{s["code"].get<std::string>(), s["level"].get<std::string>(), 0};
    for (auto& [key, item] : s.items()) {
      if (key == "delayMs") {
        // Refuses 1.5 and -1; a missing "delayMs" leaves the 0 set above.
        expect(item.is_number_integer() && item.get<std::int64_t>() >= 0, where, "\"delayMs\" must be a whole number >= 0");
        status.delayMs = item.get<std::int64_t>();
      } else {
        // A misspelled member is an error instead of being silently left out.
        expect(key == "code" || key == "level", where, "unknown status member \"" + key + "\"");
      }
    }
    out.push_back(std::move(status));
  }
  return out;
}

// Reads the reply members of `j`; other members are left to the caller.
SimulatedReply readReply(const Json& j, const std::string& where) {
  // Every member is optional. A reply may hold both a result and an error; call() then queues the
  // statuses and throws the error.
  SimulatedReply reply;
  if (j.contains("result")) reply.result = toValue(j["result"], where);
  if (j.contains("error")) {
    expect(j["error"].is_string(), where, "\"error\" must be a text");
    reply.error = j["error"].get<std::string>();
  }
  if (j.contains("status")) reply.statuses = readStatuses(j["status"], where);
  return reply;
}

// Must name the same members as readReply() reads: one missing here would be refused as unknown by
// readFunction().
bool isReplyMember(const std::string& key) { return key == "result" || key == "error" || key == "status"; }

SimulatedFunction readFunction(const Json& j, const std::string& where) {
  expect(j.is_object(), where, "a function must be an object");
  SimulatedFunction fn;
  // The members beside "cases" form the reply for calls that match no case.
  fn.reply = readReply(j, where);
  for (auto& [key, item] : j.items()) {
    if (isReplyMember(key)) continue;
    if (key == "cases") {
      expect(item.is_array(), where, "\"cases\" must be a list");
      for (auto& c : item) {
        expect(c.is_object() && c.contains("args") && c["args"].is_array(), where, "each case needs a list \"args\"");
        for (auto& [caseKey, unused] : c.items())
          expect(caseKey == "args" || isReplyMember(caseKey), where, "unknown case member \"" + caseKey + "\"");
        // list() fits because "args" was checked to be an array above. Cases keep their order,
        // which decides the winner when two have equal arguments.
        fn.cases.emplace_back(toValue(c["args"], where).list(), readReply(c, where));
      }
    } else if (key == "secretArgs") {
      expect(item.is_array(), where, "\"secretArgs\" must be a list");
      for (auto& index : item) {
        // The parser stores whole numbers from 0 up as unsigned, so -1 and 1.0 are refused.
        expect(index.is_number_unsigned(), where, "\"secretArgs\" holds argument positions from 0");
        fn.secretArgs.push_back(index.get<std::size_t>());
      }
    } else {
      expect(false, where, "unknown member \"" + key + "\"");
    }
  }
  return fn;
}

} // namespace

// All or nothing: one bad member anywhere gives nullopt and no partial set. `error` may be null
// when the reason is not wanted.
std::optional<std::vector<SimulatedExtension>> parseSimulatedExtensions(const std::string& json, std::string* error) {
  try {
    Json root = Json::parse(json);
    expect(root.is_object(), "top level", "must be an object of extensions by id");
    std::vector<SimulatedExtension> out;
    for (auto& [id, functions] : root.items()) {
      std::string where = "extension \"" + id + "\"";
      expect(functions.is_object(), where, "must be an object of functions by name");
      SimulatedExtension ext{id, {}};
      for (auto& [name, fn] : functions.items())
        ext.functions.emplace(name, readFunction(fn, where + " function \"" + name + "\""));
      out.push_back(std::move(ext));
    }
    return out;
  } catch (const Json::exception& e) {
    if (error) *error = e.what();
  } catch (const FormatError& e) {
    if (error) *error = e.message;
  }
  return std::nullopt;
}

bool loadSimulatedExtensions(const std::string& path, std::string* error) {
  constexpr std::size_t MAX_EXTENSIONS_BYTES = 4 << 20;
  std::string why;
  auto bytes = Files::readRegularFile(path, MAX_EXTENSIONS_BYTES, &why);
  if (!bytes) {
    if (error) *error = "extensions " + path + ": " + why;
    return false;
  }
  auto set = parseSimulatedExtensions(std::string(bytes->begin(), bytes->end()), &why);
  if (!set) {
    if (error) *error = path + ": " + why;
    return false;
  }
  // The old set goes only now that the new one was read in full, so a failed load leaves it
  // untouched. Extensions already created keep their old definitions.
  clearSimulatedExtensions();
  for (auto& ext : *set) defineSimulatedExtension(std::move(ext));
  return true;
}

} // namespace qf
