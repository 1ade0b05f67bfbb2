/*
 * Sends HTTP and HTTPS requests through one curl multi handle that the event loop drives.
 * Engine::start() files a Transfer in a table keyed by id, even when the request is refused at
 * once; a poller then moves data, records how transfers ended and calls the progress and
 * completion callbacks. Curl's own callbacks only write into the Transfer, so no caller's code
 * runs while curl is on the stack. The table, the multi handle and the trusted authorities are
 * shared without locks, so these functions must be called from one thread.
 */
#include "qf/http.hpp"

#include "qf/internal/unload.hpp"
#include "qf/log.hpp"
#include "qf/loop.hpp"
#include "curl_library.hpp"
#include "secrets.hpp"

#include <algorithm>
#include <cctype>
#include <map>
#include <memory>
#include <optional>

namespace qf {

const char* toString(HttpOutcome outcome) {
  switch (outcome) {
  case HttpOutcome::Ok: return "ok";
  case HttpOutcome::IoError: return "io error";
  case HttpOutcome::SecurityError: return "security error";
  case HttpOutcome::Cancelled: return "cancelled";
  }
  return "?";
}

namespace {

// Empty: the system's certificate authorities.
std::string& trustedAuthorities() {
  static std::string pemFile;
  return pemFile;
}

// Reached only once a transfer exists, which needs the library.
const curl::Library& api() { return *curl::library(); }

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](unsigned char x, unsigned char y) { return std::tolower(x) == std::tolower(y); });
}

// The scheme of an absolute address, lower-cased; empty when there is none.
std::string schemeOf(std::string_view url) {
  std::size_t colon = url.find(':');
  if (colon == std::string_view::npos || colon == 0 || !std::isalpha(static_cast<unsigned char>(url[0]))) return {};
  std::string scheme;
  for (unsigned char c : url.substr(0, colon)) {
    if (!std::isalnum(c) && c != '+' && c != '-' && c != '.') return {};
    scheme += char(std::tolower(c));
  }
  return scheme;
}

// A CR or LF inside a header's name or value would end its line early and turn the rest into
// further header lines.
bool hasLineBreak(std::string_view s) { return s.find_first_of("\r\n") != std::string_view::npos; }

// `lastStatus`: the status of the last response seen before the failure.
bool isSecurityFailure(CURLcode code, long lastStatus) {
  switch (code) {
  case CURLE_UNSUPPORTED_PROTOCOL:
    // A redirect to a scheme other than http and https; the same code also
    // reports a reply that is not HTTP at all, which is an I/O failure.
    return lastStatus >= 300 && lastStatus <= 399;
  case CURLE_SSL_CONNECT_ERROR:
  case CURLE_PEER_FAILED_VERIFICATION:
  case CURLE_SSL_CERTPROBLEM:
  case CURLE_SSL_CIPHER:
  case CURLE_SSL_CACERT_BADFILE:
  case CURLE_SSL_CRL_BADFILE:
  case CURLE_SSL_ISSUER_ERROR:
  case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
  case CURLE_SSL_INVALIDCERTSTATUS:
  case CURLE_SSL_CLIENTCERT:
  case CURLE_SSL_ENGINE_NOTFOUND:
  case CURLE_SSL_ENGINE_SETFAILED:
  case CURLE_SSL_ENGINE_INITFAILED:
  case CURLE_USE_SSL_FAILED:
    return true;
  default:
    return false;
  }
}

// Curl keeps raw pointers to this object, its body, error buffer and header list, so it must stay
// at one address until the easy handle is cleaned up. The unique_ptr ensures that, even when
// take() moves it out of the table.
struct Transfer {
  std::uint64_t id = 0;
  HttpMethod method = HttpMethod::Get;
  std::string url;
  CURL* easy = nullptr;
  curl_slist* headerLines = nullptr;
  Bytes body; // curl reads it in place while the transfer runs
  char errorText[CURL_ERROR_SIZE] = {};
  HttpResponse response;
  HttpRequest::Completion onComplete;
  HttpRequest::Progress onProgress;
  std::weak_ptr<Domain> owner;
  // Tells a request that never had an owner from one whose owner is gone, since the weak pointer
  // locks to null in both cases.
  bool hasOwner = false;
  // Written by curl's callbacks, reported to the caller after curl returns.
  std::int64_t received = 0, total = -1, reported = -1;
  std::int64_t maxBodyBytes = -1;
  // Curl reports a body cut off by onBodyData() as a plain write error; this flag lets finish()
  // name the reason.
  bool overLimit = false;
  // Set when the transfer ended; delivered by the next poll.
  std::optional<HttpOutcome> outcome;

  // The handle goes before the list it refers to. It must already have left the multi handle,
  // which take() and ~Engine() see to.
  ~Transfer() {
    if (easy) api().easy_cleanup(easy);
    if (headerLines) api().slist_free_all(headerLines);
  }
  bool ownerStopped() const {
    if (!hasOwner) return false;
    auto d = owner.lock();
    return !d || d->stopped();
  }
  // Calls no one: poll() delivers the outcome later. Replacing the response drops partial headers
  // and body, so the caller gets only the requested address and the reason.
  void fail(HttpOutcome how, std::string why) {
    outcome = how;
    response = HttpResponse{};
    response.url = url;
    response.error = std::move(why);
  }
};

const char* methodName(HttpMethod m) { return m == HttpMethod::Post ? "POST" : "GET"; }

void traceSent(const Transfer& t, const HttpHeaders& headers) {
  if (!trace::enabled()) return;
  std::string line = "#" + std::to_string(t.id) + " " + methodName(t.method) + " " + net::maskUrl(t.url) + " headers [";
  for (std::size_t i = 0; i < headers.size(); ++i) {
    if (i) line += ", ";
    line += headers[i].first + ": " + (net::isSecretName(headers[i].first) ? std::string(net::kMasked) : headers[i].second);
  }
  line += "] body " + std::to_string(t.body.size()) + " bytes";
  trace::write("http", line);
}

void traceOutcome(const Transfer& t, HttpOutcome outcome, std::string_view detail) {
  if (!trace::enabled()) return;
  std::string line = "#" + std::to_string(t.id) + " " + methodName(t.method) + " " + net::maskUrl(t.url) + " -> ";
  if (outcome == HttpOutcome::Ok)
    line += std::to_string(t.response.status) + ", " + std::to_string(t.response.body.size()) + " bytes";
  else
    line += std::string(toString(outcome)) + (detail.empty() ? "" : ": ") + std::string(detail);
  trace::write("http", line);
}

std::size_t onHeaderLine(char* data, std::size_t size, std::size_t count, void* user) {
  auto* t = static_cast<Transfer*>(user);
  std::string_view line(data, size * count);
  while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.remove_suffix(1);
  if (line.starts_with("HTTP/")) {
    // A new response begins (after a redirect or an interim 1xx): keep only the last.
    t->response.headers.clear();
    t->response.body.clear();
  } else if (std::size_t colon = line.find(':'); colon != std::string_view::npos) {
    std::string_view value = line.substr(colon + 1);
    while (!value.empty() && (value.front() == ' ' || value.front() == '\t')) value.remove_prefix(1);
    while (!value.empty() && (value.back() == ' ' || value.back() == '\t')) value.remove_suffix(1);
    t->response.headers.emplace_back(std::string(line.substr(0, colon)), std::string(value));
  }
  return size * count;
}

std::size_t onBodyData(char* data, std::size_t size, std::size_t count, void* user) {
  auto* t = static_cast<Transfer*>(user);
  // Tested before the insert, so the stored body never exceeds the limit; a negative limit means
  // none. With a limit of 10, 8 bytes stored and 3 arriving, 11 > 10 stops the transfer and the 3
  // bytes are not kept.
  if (t->maxBodyBytes >= 0 && t->response.body.size() + size * count > std::size_t(t->maxBodyBytes)) {
    t->overLimit = true;
    return 0; // curl ends the transfer with a write error
  }
  t->response.body.insert(t->response.body.end(), data, data + size * count);
  return size * count;
}

// Only notes the numbers; poll() reports the latest once curl has returned. A `dltotal` of 0 means
// the length is not known and becomes -1. Returning 0 lets the transfer go on.
int onTransferInfo(void* user, curl_off_t dltotal, curl_off_t dlnow, curl_off_t, curl_off_t) {
  auto* t = static_cast<Transfer*>(user);
  t->received = dlnow;
  t->total = dltotal > 0 ? dltotal : -1;
  return 0;
}

class Engine {
public:
  static Engine& instance() {
    static Engine engine;
    return engine;
  }

  std::uint64_t start(HttpMethod method, const std::string& url, const HttpHeaders& headers, Bytes body,
                      HttpRequest::Completion onComplete, HttpRequest::Progress onProgress, const HttpOptions& options) {
    auto t = std::make_unique<Transfer>();
    t->id = nextId_++;
    t->method = method;
    t->url = url;
    t->body = method == HttpMethod::Post ? std::move(body) : Bytes{};
    // Has to be read before `onComplete` is moved away below. Without a completion, the domain
    // running now owns the request.
    auto owner = onComplete ? onComplete.domain() : Domain::current();
    t->owner = owner;
    t->hasOwner = owner != nullptr;
    t->onComplete = std::move(onComplete);
    t->onProgress = std::move(onProgress);
    t->maxBodyBytes = options.maxBodyBytes;
    traceSent(*t, headers);

    // The first failed check sets the outcome and the rest are skipped. The caller still learns of
    // it through the completion at a later poll, not from inside start().
    std::string scheme = schemeOf(url);
    if (scheme != "http" && scheme != "https") {
      t->fail(HttpOutcome::SecurityError,
              scheme.empty() ? "address has no scheme" : "scheme \"" + scheme + "\" is not allowed");
    } else if (std::any_of(headers.begin(), headers.end(),
                           [](const auto& h) { return hasLineBreak(h.first) || hasLineBreak(h.second); })) {
      t->fail(HttpOutcome::SecurityError, "header contains a line break");
    } else if (!started()) {
      t->fail(HttpOutcome::IoError, "HTTP is not available");
    } else if (!configure(*t, headers, options) || api().multi_add_handle(multi_, t->easy) != CURLM_OK) {
      t->fail(HttpOutcome::IoError, "cannot start the transfer");
    }
    std::uint64_t id = t->id;
    bool started = !t->outcome;
    transfers_.emplace(id, std::move(t));
    registerPoller();
    // Puts the request on the wire now; results are still read only by the poller.
    if (started) {
      int running = 0;
      api().multi_perform(multi_, &running);
    }
    return id;
  }

  bool pending(std::uint64_t id) const { return transfers_.count(id) != 0; }
  std::size_t size() const { return transfers_.size(); }

  // An unknown, delivered or already cancelled id is ignored. The completion of a cancelled
  // request is dropped with the transfer, not called.
  void cancel(std::uint64_t id, std::string_view why) {
    auto it = transfers_.find(id);
    if (it == transfers_.end()) return;
    std::unique_ptr<Transfer> t = take(it);
    traceOutcome(*t, HttpOutcome::Cancelled, why);
  }

  // `hasOwner` is tested first because a request without an owner also locks to null. Requests
  // whose domain is already destroyed do not match a live pointer; poll() cancels them through
  // ownerStopped().
  void cancelDomain(const Domain* d) {
    for (auto id : ids())
      if (auto it = transfers_.find(id); it != transfers_.end() && it->second->hasOwner &&
                                         it->second->owner.lock().get() == d)
        cancel(id, "module stopped");
  }

  // Sleeps for at most `maxMs`, less when a socket becomes ready, and leaves reading results to
  // poll(). It returns at once when an outcome waits for delivery, since sleeping would only delay
  // it, or when the table is empty.
  void waitForActivity(int maxMs) {
    bool running = false;
    for (auto& [id, t] : transfers_) {
      if (t->outcome) return;
      running = true;
    }
    if (running) api().multi_poll(multi_, nullptr, 0, std::max(0, maxMs), nullptr);
  }

private:
  Engine() = default;
  ~Engine() {
    // Curl wants easy handles removed from the multi handle before they are cleaned up, and the
    // multi handle cleaned up last. Clearing the table does the middle step through ~Transfer().
    for (auto& [id, t] : transfers_)
      if (t->easy) api().multi_remove_handle(multi_, t->easy);
    transfers_.clear();
    if (multi_) api().multi_cleanup(multi_);
  }

  // libcurl is opened with the first transfer, not with the engine: stopping
  // a module or counting requests must not load it.
  bool started() {
    // Skipped once `multi_` is set, so global_init is not repeated for each request. While it
    // stays null, the next request tries again.
    if (!multi_ && curl::library()) {
      api().global_init(CURL_GLOBAL_DEFAULT);
      multi_ = api().multi_init();
    }
    return multi_ != nullptr;
  }

  bool configure(Transfer& t, const HttpHeaders& headers, const HttpOptions& options) {
    t.easy = api().easy_init();
    if (!t.easy) return false;
    // Curl reads "Name;" as a header with an empty value, while "Name:" would remove the header,
    // as the "Expect:" line below does.
    for (auto& [name, value] : headers)
      t.headerLines = api().slist_append(t.headerLines, (value.empty() ? name + ";" : name + ": " + value).c_str());
    // No "Expect: 100-continue" round trip before a body.
    t.headerLines = api().slist_append(t.headerLines, "Expect:");
    CURL* e = t.easy;
    api().easy_setopt(e, CURLOPT_URL, t.url.c_str());
    api().easy_setopt(e, CURLOPT_PRIVATE, &t);
    api().easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    api().easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    // start() has checked only the first address; this holds redirect targets to the same two
    // schemes.
    api().easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    api().easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
    // Curl takes -1 as unlimited, so a negative number is raised to 0, which makes any redirect an
    // error.
    api().easy_setopt(e, CURLOPT_MAXREDIRS, long(std::max(0, options.maxRedirects)));
    // To curl 0 means no time limit, so a negative timeout also means none.
    api().easy_setopt(e, CURLOPT_TIMEOUT_MS, long(std::max<std::int64_t>(0, options.timeoutMs)));
    // The loopback never goes through a proxy from the environment.
    api().easy_setopt(e, CURLOPT_NOPROXY, "localhost,127.0.0.1,::1");
    api().easy_setopt(e, CURLOPT_HTTPHEADER, t.headerLines);
    // The file replaces the built-in one, and the directory is cleared as well; left set,
    // authorities found there would still be accepted.
    if (!trustedAuthorities().empty()) {
      api().easy_setopt(e, CURLOPT_CAINFO, trustedAuthorities().c_str());
      api().easy_setopt(e, CURLOPT_CAPATH, static_cast<const char*>(nullptr));
    }
    api().easy_setopt(e, CURLOPT_ERRORBUFFER, t.errorText);
    api().easy_setopt(e, CURLOPT_HEADERFUNCTION, onHeaderLine);
    api().easy_setopt(e, CURLOPT_HEADERDATA, &t);
    api().easy_setopt(e, CURLOPT_WRITEFUNCTION, onBodyData);
    api().easy_setopt(e, CURLOPT_WRITEDATA, &t);
    api().easy_setopt(e, CURLOPT_XFERINFOFUNCTION, onTransferInfo);
    api().easy_setopt(e, CURLOPT_XFERINFODATA, &t);
    api().easy_setopt(e, CURLOPT_NOPROGRESS, 0L);
    if (t.method == HttpMethod::Post) {
      api().easy_setopt(e, CURLOPT_POST, 1L);
      // Never null: curl would read the body from stdin.
      api().easy_setopt(e, CURLOPT_POSTFIELDS, t.body.empty() ? "" : reinterpret_cast<const char*>(t.body.data()));
      // Without the size curl would measure the body up to a zero byte, which binary data may hold
      // anywhere or not at all.
      api().easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(t.body.size()));
    }
    return true;
  }

  // The poller is host code: a module that sends must not own it.
  void registerPoller() {
    Loop& loop = Loop::instance();
    // Re-registering survives a loop reset that dropped the old poller.
    if (poller_) loop.removePoller(*poller_);
    Domain::Scope hostCode(nullptr);
    poller_ = loop.addPoller([this] { poll(); });
  }

  std::vector<std::uint64_t> ids() const {
    std::vector<std::uint64_t> out;
    for (auto& [id, t] : transfers_) out.push_back(id);
    return out;
  }

  // Takes the transfer out of both the table and curl, after which `it` is invalid. The handle
  // must leave the multi handle here, before the caller lets ~Transfer() clean it up.
  std::unique_ptr<Transfer> take(std::map<std::uint64_t, std::unique_ptr<Transfer>>::iterator it) {
    std::unique_ptr<Transfer> t = std::move(it->second);
    transfers_.erase(it);
    if (t->easy) api().multi_remove_handle(multi_, t->easy);
    return t;
  }

  void finish(Transfer& t, CURLcode code) {
    long status = 0;
    api().easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
    if (code == CURLE_OK) {
      char* effective = nullptr;
      api().easy_getinfo(t.easy, CURLINFO_EFFECTIVE_URL, &effective);
      t.response.status = int(status);
      if (effective) t.response.url = effective;
      // Any complete HTTP reply is Ok, a 404 or 500 included; the caller has to look at the
      // status.
      t.outcome = HttpOutcome::Ok;
      return;
    }
    std::string why = t.overLimit ? "reply longer than " + std::to_string(t.maxBodyBytes) + " bytes"
                      : t.errorText[0] ? t.errorText
                                       : api().easy_strerror(code);
    t.fail(isSecurityFailure(code, status) ? HttpOutcome::SecurityError : HttpOutcome::IoError, std::move(why));
    // Set after fail(), which replaces the whole response.
    t.response.tooLong = t.overLimit;
  }

  void poll() {
    for (auto id : ids())
      if (transfers_.at(id)->ownerStopped()) cancel(id, "module stopped");
    int running = 0;
    api().multi_perform(multi_, &running);
    int left = 0;
    // finish() leaves each handle registered, because removing one would invalidate the message
    // read here. take() removes it at delivery.
    while (CURLMsg* msg = api().multi_info_read(multi_, &left)) {
      if (msg->msg != CURLMSG_DONE) continue;
      Transfer* t = nullptr;
      api().easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &t);
      if (t) finish(*t, msg->data.result);
    }
    // Callers may send, cancel or stop modules from inside a callback, so
    // each transfer is looked up again; ones sent meanwhile wait for the next turn.
    for (auto id : ids()) {
      auto it = transfers_.find(id);
      if (it == transfers_.end()) continue;
      Transfer& t = *it->second;
      // `reported` starts at -1, so a count of 0 bytes is reported once too. Failed transfers
      // report no more progress.
      if (t.onProgress && t.received != t.reported && (!t.outcome || t.outcome == HttpOutcome::Ok)) {
        t.reported = t.received;
        // Called through a copy, since the callback may cancel this very request and so destroy
        // the transfer and the function stored in it. For the same reason `t` is not used after
        // the call.
        Progress progress = t.onProgress;
        progress(t.received, t.total);
        it = transfers_.find(id);
        if (it == transfers_.end()) continue;
      }
      if (!it->second->outcome) continue;
      // Out of the table before the completion runs, so cancel() and pending() no longer find it
      // there; `done` keeps the response alive until the callback returns.
      std::unique_ptr<Transfer> done = take(it);
      traceOutcome(*done, *done->outcome, done->response.error);
      done->onComplete(*done->outcome, done->response);
    }
    if (transfers_.empty() && poller_) {
      Loop::instance().removePoller(*poller_);
      poller_.reset();
    }
  }

  using Progress = HttpRequest::Progress;
  CURLM* multi_ = nullptr;
  std::map<std::uint64_t, std::unique_ptr<Transfer>> transfers_;
  std::uint64_t nextId_ = 1;
  std::optional<Loop::PollerId> poller_;
};

} // namespace

std::optional<std::string> HttpResponse::header(std::string_view name) const {
  for (auto& [n, v] : headers)
    if (equalsIgnoringCase(n, name)) return v;
  return std::nullopt;
}

void HttpHandle::cancel() const { Engine::instance().cancel(id_, ""); }
bool HttpHandle::pending() const { return Engine::instance().pending(id_); }

HttpHandle HttpRequest::send(HttpMethod method, const std::string& url, HttpHeaders headers, Bytes body,
                             Completion onComplete, Progress onProgress, HttpOptions options) {
  return HttpHandle(Engine::instance().start(method, url, headers, std::move(body), std::move(onComplete),
                                             std::move(onProgress), options));
}

// Read when a transfer is configured, so requests already started keep the authorities they began
// with.
void HttpRequest::trustOnlyAuthoritiesIn(std::string pemFile) { trustedAuthorities() = std::move(pemFile); }

void cancelRequestsOf(const Domain* domain) { Engine::instance().cancelDomain(domain); }
std::size_t HttpRequest::pendingCount() { return Engine::instance().size(); }
void HttpRequest::waitForActivity(int maxMs) { Engine::instance().waitForActivity(maxMs); }

} // namespace qf
