#pragma once
// How each store opens links outside the application. Every link leaves
// through the runtime's link opener, which refuses schemes it does not know.
#include "host/core/debug_sink.hpp"
#include "host/core/simple_url.hpp"

#include <utility>

namespace host {

struct HostServices;

// What a link handler reaches of the host: the statistics service of the
// run's services (it counts every link a store's handler opens) and the
// debug output.
struct LinkHandlerNeeds {
  const HostServices& services;
  DebugSink debug;
};

class IURLHandler {
public:
  virtual ~IURLHandler() = default;
  // Opens the link, or drops it, before returning.
  virtual void handleURL(const SimpleURL& url) = 0;
};

// The stores' handlers share what they reach of the host.
class StoreURLHandler : public IURLHandler {
public:
  explicit StoreURLHandler(LinkHandlerNeeds needs) : needs_(std::move(needs)) {}

protected:
  void countLink(const SimpleURL& url) const;
  void debug(const std::string& text) const { needs_.debug(text); }

private:
  LinkHandlerNeeds needs_;
};

class StandardURLHandler : public StoreURLHandler {
public:
  using StoreURLHandler::StoreURLHandler;
  void handleURL(const SimpleURL& url) override;
};

// "nookdetails://<product id>" goes to the Nook store's product page.
class NookURLHandler : public StoreURLHandler {
public:
  using StoreURLHandler::StoreURLHandler;
  void handleURL(const SimpleURL& url) override;
};

// "nabidetails://<package>" goes to the Nabi store.
class NabiURLHandler : public StoreURLHandler {
public:
  using StoreURLHandler::StoreURLHandler;
  void handleURL(const SimpleURL& url) override;
};

// "something://..." links are dropped.
class iOSURLHandler : public StoreURLHandler {
public:
  using StoreURLHandler::StoreURLHandler;
  void handleURL(const SimpleURL& url) override;
};

// "appplace://..." links go to the operating system's view intent.
class SnappCloudURLHandler : public StoreURLHandler {
public:
  using StoreURLHandler::StoreURLHandler;
  void handleURL(const SimpleURL& url) override;
};

} // namespace host
