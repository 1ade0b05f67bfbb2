/*
 * Keeps one device id's key/value map in step between memory, disk and a server. The map lives in
 * a file object shared by the run's stores of that id; the first of them fetches from the server,
 * flush posts the client's keys and writes the disk copy, and transmitEvent posts a report. All
 * requests leave through send and return through onAnswer, which decides between merging, only
 * reporting, and going offline. A timer started with the fetch bounds the wait for a first merge.
 */
#include "services/devicestore/device_shared_object.hpp"

#include "device_store_file.hpp"
#include "services/json/json_values.hpp"
#include "server_reply.hpp"

#include "services/port/host_port.hpp"
#include "services/port/server_addresses.hpp"

#include "qf/log.hpp"
#include "qf/loop.hpp"

#include <algorithm>

namespace services {
namespace {

void trace(const std::string& text) { qf::trace::write("dso", text); }

const char* name(qf::HttpMethod method) { return method == qf::HttpMethod::Get ? "GET" : "POST"; }

} // namespace

// Files on disk stay. The next store opened for an id counts as first again, so it rereads its
// file and fetches.
void DeviceSharedObject::forgetRun() { dso::DeviceStoreFile::forgetAll(); }

// "s.weights" and "s:packageNames" are the server's; "score" and a bare "s" are the client's. The
// size test must come before the indexing.
bool DeviceSharedObject::serverOwned(std::string_view key) {
  return key.size() >= 2 && key[0] == 's' && (key[1] == '.' || key[1] == ':');
}

DeviceSharedObject::DeviceSharedObject(HostPort& port, const ServerAddresses& servers, std::string deviceId,
                                       std::string package, std::string contextText)
    : wenx(std::move(deviceId)), packageName(std::move(package)), context(std::move(contextText)), port_(port),
      servers_(servers) {
  bool first = false;
  file_ = dso::DeviceStoreFile::open(wenx, &first);
  // In the "desktop" context this goes offline inside the constructor, before a caller can listen,
  // so such a caller has to ask offline() instead.
  if (first) fetch();
}

DeviceSharedObject::~DeviceSharedObject() {
  // Timers and answer callbacks capture a raw `this`, so both must be stopped here. Cancelling by
  // owner also catches the zero-delay timers of send, whose ids are not kept.
  qf::Loop::instance().timers().cancelOwner(this);
  for (const qf::HttpHandle& request : inFlight_) request.cancel();
}

void DeviceSharedObject::debug(const std::string& text) const { port_.textDebug(text); }

qf::Object& DeviceSharedObject::data() { return file_->data(); }

void DeviceSharedObject::fetch() {
  timeout_ = qf::Loop::instance().timers().setTimeout(TIMEOUT_MS, [this] { onTimeout(); }, this);
  if (context == "desktop") {
    trace("desktop context: no fetch");
    dsoOffline();
    return;
  }
  send(Request::Fetch, servers_.base(MakerServer::DeviceStore), qf::HttpMethod::Get, "");
}

void DeviceSharedObject::send(Request kind, const std::string& url, qf::HttpMethod method, const std::string& body) {
  qf::HttpHeaders headers{{"dso-wenx", wenx}, {"dso-package", packageName}, {"dso-ctx", context}};
  trace(std::string(kind == Request::Fetch ? "fetch " : kind == Request::Send ? "send " : "event ") + name(method) +
        " " + url + (body.empty() ? "" : " " + body));
  debug(url);
  debug(name(method));
  debug(std::to_string(headers.size()));
  for (const auto& [header, value] : headers) debug(header + ": " + value);
  // Finished handles are swept at the next send, not when their answer arrives.
  std::erase_if(inFlight_, [](const qf::HttpHandle& request) { return !request.pending(); });
  // The store is the host's: a flush asked from a game's code must still be
  // answered after that game unloads.
  qf::Domain::Scope hostCode(nullptr);
  if (isPlaceholderAddress(url)) {
    // No server was set for this run: nothing is sent, and the request fails
    // on a later turn as one that found no server.
    qf::Loop::instance().timers().setTimeout(0, [this, kind] {
      qf::HttpResponse none;
      none.error = "no device-store server configured";
      onAnswer(kind, qf::HttpOutcome::IoError, none);
    }, this);
    return;
  }
  // A reply larger than any store is cut off as it comes, not held whole.
  qf::HttpOptions options;
  options.maxBodyBytes = MAX_JSON_BYTES;
  inFlight_.push_back(qf::HttpRequest::send(
      method, url, std::move(headers), qf::Bytes(body.begin(), body.end()),
      [this, kind](qf::HttpOutcome outcome, const qf::HttpResponse& response) { onAnswer(kind, outcome, response); },
      {}, options));
}

// The result speaks for the disk write alone. The post's outcome comes through onAnswer, and a
// failed write does not hold the post back.
std::string DeviceSharedObject::flush(int minDiskSpace) {
  qf::Object clientOwned;
  for (const auto& [key, value] : data())
    if (!serverOwned(key)) clientOwned.set(key, value);
  send(Request::Send, servers_.base(MakerServer::DeviceStore), qf::HttpMethod::Post,
       toJson(qf::Value(std::move(clientOwned))));
  return file_->write(minDiskSpace) ? "flushed" : "failed";
}

// The base address must end in a slash, since "event" is appended as it is. A failed report puts
// the store offline just as a failed flush does.
void DeviceSharedObject::transmitEvent(const std::string& event, const qf::Value& eventData) {
  qf::Object report;
  report.set("event", event);
  report.set("data", eventData);
  send(Request::Event, servers_.base(MakerServer::DeviceStore) + "event", qf::HttpMethod::Post,
       toJson(qf::Value(std::move(report))));
}

void DeviceSharedObject::onAnswer(Request kind, qf::HttpOutcome outcome, const qf::HttpResponse& response) {
  if (outcome == qf::HttpOutcome::IoError || outcome == qf::HttpOutcome::SecurityError) {
    bool io = outcome == qf::HttpOutcome::IoError;
    debug(std::string(io ? "DSO: IO Error event:" : "DSO: Security Error event:") + " " + response.error);
    trace(std::string(io ? "io error: " : "security error: ") + response.error);
    dsoOffline();
    return;
  }
  if (outcome != qf::HttpOutcome::Ok) return;
  std::string body = response.text();
  dso::ServerReply reply = dso::readServerReply(response.status, body);
  using Fault = dso::ServerReply::Fault;
  // The request's kind matters only for a 2xx answer with an unusable body. A 500 to a flush puts
  // the store offline, while a 200 without subObjects is just logged for it.
  switch (reply.fault) {
  case Fault::None:
    merge(reply);
    return;
  case Fault::Status:
    debug("DSO: HTTP Error: " + reply.error);
    trace("refused reply: " + reply.error);
    dsoOffline();
    return;
  case Fault::NotJson:
    debug("Error: " + reply.error);
    trace("refused reply: " + reply.error);
    // A fetch that brings nothing usable has failed; a send's reply carries
    // nothing to merge (an empty body is the usual one) and still reports.
    if (kind == Request::Fetch) {
      dsoOffline();
      return;
    }
    // The `synced` flag stays as it was and a running time-out goes on, because nothing was
    // merged.
    trace("dso_synced (nothing merged)");
    dispatchEvent(qf::Event(EVENT_SYNCED));
    return;
  case Fault::NoSubObjects:
    debug("API Error: " + body);
    trace("refused reply: no subObjects");
    if (kind == Request::Fetch) dsoOffline();
    return;
  }
}

// Later sets win: if subObjects holds "s.weights" and the settings hold "weights", both land on
// "s.weights" and the setting's value remains. An offline store merges too, and stays marked
// offline.
void DeviceSharedObject::merge(const dso::ServerReply& reply) {
  stopTimeout();
  qf::Object& map = data();
  for (const auto& [key, value] : reply.subObjects) map.set(key, value);
  for (const auto& [key, value] : reply.serverSettings) map.set("s." + key, value);
  // Set even when the reply names no packages, so an old list gives way to an empty one.
  map.set("s:packageNames", qf::Value(reply.packageNames));
  synced = true;
  file_->write();
  trace("merged " + std::to_string(reply.subObjects.size()) + " keys, " +
        std::to_string(reply.serverSettings.size()) + " server settings, " +
        std::to_string(reply.packageNames.size()) + " package names; dso_synced");
  // Sent last, so listeners find the map, the flag and the write already dealt with.
  dispatchEvent(qf::Event(EVENT_SYNCED));
}

void DeviceSharedObject::stopTimeout() {
  if (timeout_) qf::Loop::instance().timers().cancel(timeout_);
  timeout_ = 0;
}

void DeviceSharedObject::onTimeout() {
  // This timer has fired, so its id is cleared before dsoOffline reaches stopTimeout, which would
  // otherwise cancel a spent id.
  timeout_ = 0;
  debug("Manual Timeout triggered.  DSO if offline.");
  trace("time-out");
  dsoOffline();
}

// Takes effect once per store. The flag is set before the event goes out, so a listener that
// causes another failure cannot set off a second one.
void DeviceSharedObject::dsoOffline() {
  if (offline_) return;
  stopTimeout();
  offline_ = true;
  trace("dso_offline");
  dispatchEvent(qf::Event(EVENT_OFFLINE));
}

qf::Value DeviceSharedObject::getServerSetting(const std::string& settingName) const {
  const qf::Value* value = file_->data().find("s." + settingName);
  return value ? *value : qf::Value();
}

// Null means no merge has ever stored a list for this id; an empty list means the last merged
// reply named none.
qf::Value DeviceSharedObject::getPackageNames() const {
  const qf::Value* value = file_->data().find("s:packageNames");
  return value ? *value : qf::Value();
}

void DeviceSharedObject::dump() const {
  debug("Dump--------------");
  for (const auto& [key, value] : file_->data()) debug(key + ": " + value.toString());
}

} // namespace services
