#pragma once
// How each store opens links outside the application. Every link leaves
// through the runtime's link opener, which refuses schemes it does not know.
#include "host/core/simple_url.hpp"

namespace host {

class IURLHandler {
public:
  virtual ~IURLHandler() = default;
  // Opens the link, or drops it, before returning.
  virtual void handleURL(const SimpleURL& url) = 0;
};

class StandardURLHandler : public IURLHandler {
public:
  void handleURL(const SimpleURL& url) override;
};

// "nookdetails://<product id>" goes to the Nook store's product page.
class NookURLHandler : public IURLHandler {
public:
  void handleURL(const SimpleURL& url) override;
};

// "nabidetails://<package>" goes to the Nabi store.
class NabiURLHandler : public IURLHandler {
public:
  void handleURL(const SimpleURL& url) override;
};

// "something://..." links are dropped.
class iOSURLHandler : public IURLHandler {
public:
  void handleURL(const SimpleURL& url) override;
};

// "appplace://..." links go to the operating system's view intent.
class SnappCloudURLHandler : public IURLHandler {
public:
  void handleURL(const SimpleURL& url) override;
};

} // namespace host
