#pragma once
// A device store against the fake device-store server on 127.0.0.1, on the manual
// clock, with its own storage folder and the recording host port.
#include "device_store_file.hpp"
#include "device_store_answers.hpp"
#include "fake_maker_server.hpp"
#include "recording_services.hpp"
#include "turn_loop.hpp"

#include "services/devicestore/device_shared_object.hpp"
#include "services/port/server_addresses.hpp"

#include "qf/files.hpp"
#include "qf/internal/test_hooks.hpp"
#include "qf/log.hpp"
#include "qf/loop.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

class DeviceStoreTest : public ::testing::Test {
protected:
  void SetUp() override {
    qf::Loop::instance().useManualClock();
    storage = std::filesystem::path(::testing::TempDir()) /
              ("dso-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::remove_all(storage);
    qf::Files::setStorageFolder(storage);
    servers = server.allMakerServers();
    forget();
  }
  void TearDown() override {
    forget();
    qf::test_hooks::resetFiles();
  }
  // As at the start of a new run: the copies and the store of this run gone.
  void forget() {
    stores.clear();
    services::DeviceSharedObject::forgetRun();
  }

  // A store whose events are counted.
  services::DeviceSharedObject& open(const std::string& id = "dev-1", const std::string& package = "com.quillfern.pkg",
                                     const std::string& context = "googleplay") {
    stores.push_back(std::make_shared<services::DeviceSharedObject>(*port, servers, id, package, context));
    auto& store = *stores.back();
    store.on(services::IDeviceSharedObject::EVENT_SYNCED, [this](qf::Event&) { ++syncedEvents; });
    store.on(services::IDeviceSharedObject::EVENT_OFFLINE, [this](qf::Event&) { ++offlineEvents; });
    return store;
  }

  // Turns the loop (which sends) until the server has received `n` requests.
  bool waitForRequests(std::size_t n) {
    return qf::fake::turnLoopUntil([&] { return server.requests().size() >= n; });
  }
  // ... and until every answer that comes has been delivered.
  void waitForAnswers(std::size_t n) {
    ASSERT_TRUE(waitForRequests(n));
    ASSERT_TRUE(qf::fake::turnLoopUntil([] { return qf::HttpRequest::pendingCount() == 0; }));
  }
  void advance(std::int64_t ms) { qf::Loop::instance().advance(ms); }

  // The debug lines the store wrote through the host port.
  std::vector<std::string> debugLines() const {
    std::vector<std::string> out;
    for (const std::string& call : recorded.calls.of("host.textDebug("))
      out.push_back(call.substr(15, call.size() - 16));
    return out;
  }
  bool wroteDebug(const std::string& line) const {
    auto lines = debugLines();
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  }

  std::string fileText(const std::string& id = "dev-1") const {
    auto bytes = qf::Files::readBytes(services::dso::DeviceStoreFile::pathFor(id));
    return bytes ? std::string(bytes->begin(), bytes->end()) : std::string();
  }

  qf::fake::FakeMakerServer server;
  services::ServerAddresses servers;
  std::shared_ptr<qf::fake::DeviceStoreRecords> records = qf::fake::installDeviceStoreAnswers(server);
  fakes::RecordingServices recorded;
  std::shared_ptr<fakes::HostPort> port = recorded.port;
  std::filesystem::path storage;
  std::vector<std::shared_ptr<services::DeviceSharedObject>> stores;
  int syncedEvents = 0, offlineEvents = 0;
};
