#pragma once
// The picker's store-page buttons ("btn_openapppurchasepage_<package>"): the
// store context's direct link for the package, through its link handler.
// A package without one opens nothing.
#include "host/controllers/host_log.hpp"
#include "host/core/debug_sink.hpp"

#include <memory>
#include <string>

namespace host {

class AppContext;
struct HostServices;

class PurchasePage {
public:
  PurchasePage(std::shared_ptr<AppContext> context, const HostServices& services, const HostLog& log, DebugSink debug)
      : context_(std::move(context)), services_(services), log_(log), debug_(std::move(debug)) {}

  void open(const std::string& package) const;

private:
  std::shared_ptr<AppContext> context_;
  const HostServices& services_;
  const HostLog& log_;
  DebugSink debug_;
};

} // namespace host
