// The install reports against the fake game-data server and the partner's
// TLS server, with the referral extension simulated.
#include "services/referral/referral_extension.hpp"
#include "services/referral/referral_transmitter.hpp"

#include "fake_maker_server.hpp"
#include "referral_answers.hpp"
#include "tls_fake_server.hpp"
#include "turn_loop.hpp"

#include "services/bridges/extension_context.hpp"
#include "services/port/server_addresses.hpp"

#include "qf/files.hpp"
#include "qf/http.hpp"
#include "qf/internal/test_hooks.hpp"
#include "qf/local_store.hpp"
#include "qf/log.hpp"
#include "qf/loop.hpp"
#include "qf/native_extension.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

namespace services {
namespace {

namespace fs = std::filesystem;
using Fields = std::map<std::string, std::string>;
using Texts = std::vector<std::string>;
using qf::fake::Fault;
using qf::fake::formFields;
using qf::fake::TlsFakeServer;

const fs::path TLS = QF_TEST_TLS_DIR;
constexpr const char* LOG_INSTALL = "/api/logInstall";

// A successful answer: the value is given and the error left empty.
qf::SimulatedReply answering(qf::Value value) { return {std::move(value), std::nullopt, {}}; }

class ReferralTest : public ::testing::Test {
protected:
  void SetUp() override {
    auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // The process id and the test's name keep tests that run at the same time out of each other's
    // storage; a leftover folder of the same name is removed first.
    storage = fs::temp_directory_path() / ("qf-referral-" + std::to_string(::getpid()) + "-" + info->name());
    fs::remove_all(storage);
    qf::Files::setStorageFolder(storage);
    // Stores already opened by an earlier test would otherwise still answer from memory instead of
    // from the new folder.
    qf::test_hooks::resetLocalStores();
    qf::Loop::instance().useManualClock();
    qf::clearSimulatedExtensions();
    forgetProcessContexts();
    qf::fake::installReferralAnswers(server);
    qf::fake::installPartnerAnswers(partner);
    servers.setBase(MakerServer::GameData, server.base());
    servers.setBase(MakerServer::Partner, partner.url("/"));
    // Only the test authority is trusted, so the partner fixture's certificate passes and one
    // signed elsewhere fails.
    qf::HttpRequest::trustOnlyAuthoritiesIn(TlsFakeServer::authority(TLS).string());
  }
  void TearDown() override {
    // The trust setting is static and would otherwise carry over into the next test.
    qf::HttpRequest::trustOnlyAuthoritiesIn("");
    qf::clearSimulatedExtensions();
    forgetProcessContexts();
    qf::test_hooks::resetLocalStores();
    qf::test_hooks::resetFiles();
    fs::remove_all(storage);
    // A request still open here could deliver its reply in the middle of a later test.
    EXPECT_EQ(qf::HttpRequest::pendingCount(), 0u);
  }

  // The extension of a device installed from a store link.
  void simulateDevice(const std::string& tag, const qf::List& referral, const std::string& package = "com.quillfern.wordgame") {
    qf::SimulatedExtension extension{ReferralExtension::EXTENSION_ID, {}};
    // An entry without a set reply makes the call succeed with no particular value.
    extension.functions["init"] = {};
    extension.functions["getDeviceID"].reply = answering("d-123");
    extension.functions["getPackageName"].reply = answering(package);
    extension.functions["getReferralTag"].reply = answering(tag);
    extension.functions["getReferral"].reply = answering(qf::Value(referral));
    qf::defineSimulatedExtension(std::move(extension));
  }

  // A start of the application: the reports, until each has ended.
  void start() {
    ReferralExtension::run(servers, "googleplay");
    // Replies are handled on later turns, so the loop must run before the store is checked. A
    // failed ASSERT leaves only this helper, not the calling test.
    ASSERT_TRUE(qf::fake::turnLoopUntil([] { return qf::HttpRequest::pendingCount() == 0; }));
  }

  // What the store holds under the destination after a flush, read as the next run reads it.
  bool acceptedOnDisk(const std::string& destination) {
    // Dropping the opened stores forces a read from the file, so an acceptance that was set but
    // never flushed would show up as missing.
    qf::test_hooks::resetLocalStores();
    qf::Value kept = qf::LocalStore::get(ReferralTransmitter::STORE_NAME)->value(destination);
    return kept.isFlag() && kept.flag();
  }
  void forgetAcceptance() {
    // Both steps are needed: the opened stores hold the acceptance in memory and the folder holds
    // it on disk.
    qf::test_hooks::resetLocalStores();
    fs::remove_all(storage);
  }

  fs::path storage;
  qf::fake::FakeMakerServer server;
  ServerAddresses servers;
  TlsFakeServer partner{TLS};
};

TEST_F(ReferralTest, TheFixedFieldsArriveEncodedTwiceAndTheReferralFieldsOnce) {
  // The values hold characters that show the encoding: a percent sign in the package name, a space
  // in the tag, and "&", "=" and "%" in the raw referrer.
  simulateDevice("spring promo", {"raw_referrer", "utm_source=ads&utm_term=50%", "campaign", "x y"}, "com.qf%game");
  start();
  auto requests = server.requests(LOG_INSTALL);
  ASSERT_EQ(requests.size(), 1u);
  const std::string& body = requests[0].body;
  EXPECT_EQ(requests[0].method, "POST");
  EXPECT_EQ(requests[0].header("Content-Type"), "application/x-www-form-urlencoded");
  // Encoded once the name is "com.qf%25game", twice "com.qf%2525game". In the same way the tag's
  // space becomes "%2520", while the singly encoded campaign below keeps "%20".
  EXPECT_NE(body.find("package_name=com.qf%2525game"), std::string::npos) << body;
  EXPECT_NE(body.find("referral_tag=spring%2520promo"), std::string::npos) << body;
  EXPECT_NE(body.find("ref_campaign=x%20y"), std::string::npos) << body;

  // formFields() undoes the form's own encoding; the fixed fields need percentDecoded() on top to
  // give back the original text.
  Fields fields = formFields(body);
  Fields decodedTwice;
  for (const char* name : {"package_name", "device_id", "referral_tag", "referral_data", "context"})
    decodedTwice[name] = qf::fake::percentDecoded(fields[name]);
  EXPECT_EQ(decodedTwice, (Fields{{"package_name", "com.qf%game"},
                                  {"device_id", "d-123"},
                                  {"referral_tag", "spring promo"},
                                  {"referral_data", "utm_source=ads&utm_term=50%"},
                                  {"context", "googleplay"}}));
  // This copy of the raw referrer is readable after a single decoding.
  EXPECT_EQ(fields["ref_raw_referrer"], "utm_source=ads&utm_term=50%");
  // Five fixed fields plus ref_raw_referrer and ref_campaign.
  EXPECT_EQ(fields.size(), 7u);
}

TEST_F(ReferralTest, TheGameDataServerAcceptsOnlyTheExactReplyTrue) {
  struct Case {
    std::string reply;
    bool accepted;
  } cases[] = {{"true", true}, {"false", false}, {"TRUE", false}, {"true\n", false}, {"", false}};
  // The empty tag keeps the partner's report out, so only the game-data server is involved.
  simulateDevice("", {});
  for (const Case& c : cases) {
    SCOPED_TRACE("reply \"" + c.reply + "\"");
    // Without this the acceptance from the first case would stop the later reports from being
    // sent.
    forgetAcceptance();
    server.answer(LOG_INSTALL, [reply = c.reply](const qf::fake::ReceivedRequest&) { return qf::fake::Reply::text(reply); });
    start();
    EXPECT_EQ(acceptedOnDisk("zpk"), c.accepted);
  }
}

TEST_F(ReferralTest, AnAcceptedReportIsNeverSentAgainUntilTheStoreIsGone) {
  // The tag must be the partner's, or its report would be skipped and its counts would prove
  // nothing.
  simulateDevice("appebee", {"raw_referrer", "r"});
  start();
  start();
  EXPECT_EQ(server.requests(LOG_INSTALL).size(), 1u);
  EXPECT_EQ(partner.requests().size(), 1u);
  EXPECT_TRUE(acceptedOnDisk("zpk"));
  EXPECT_TRUE(acceptedOnDisk("appebee"));

  // With the store gone both destinations count as new, so each total goes from one to two.
  forgetAcceptance();
  start();
  EXPECT_EQ(server.requests(LOG_INSTALL).size(), 2u);
  EXPECT_EQ(partner.requests().size(), 2u);
}

TEST_F(ReferralTest, AFailedReportIsSentAgainAtTheNextStart) {
  simulateDevice("", {});
  // Neither an error status nor a lost connection may be stored as acceptance.
  for (Fault fault : {Fault::ServerError, Fault::Drop}) {
    server.fault(LOG_INSTALL, fault);
    start();
    EXPECT_FALSE(acceptedOnDisk("zpk"));
  }
  server.fault(LOG_INSTALL, Fault::None);
  // The total so far is read, not assumed, so the check holds whatever the server recorded of the
  // failed attempts.
  std::size_t sent = server.requests(LOG_INSTALL).size();
  start();
  EXPECT_TRUE(acceptedOnDisk("zpk"));
  EXPECT_EQ(server.requests(LOG_INSTALL).size(), sent + 1);
}

TEST_F(ReferralTest, ThePartnerHearsOnlyOfItsOwnInstallsOverTlsAndAnyReplyAcceptsThem) {
  // An empty body is enough for acceptance here, since the partner's transmitter has no expected
  // reply; the game-data server would refuse the same answer.
  partner.handle("/web_services/google_play_notification.php",
                 [](const qf::fake::ReceivedRequest&) { return qf::fake::Reply::text(""); });
  simulateDevice("other", {});
  start();
  EXPECT_TRUE(partner.requests().empty());
  EXPECT_FALSE(acceptedOnDisk("appebee"));

  simulateDevice("appebee", {"raw_referrer", "ref-text"});
  // Lets the second start look the extension up afresh, now with the partner's tag.
  forgetProcessContexts();
  start();
  auto requests = partner.requests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].method, "POST");
  EXPECT_EQ(formFields(requests[0].body)["ref_raw_referrer"], "ref-text");
  EXPECT_TRUE(acceptedOnDisk("appebee"));
}

TEST_F(ReferralTest, APartnerWhoseCertificateTheAuthorityNeverSignedIsNotTrusted) {
  // This server speaks TLS, but its certificate does not come from the authority trusted in
  // SetUp(), so the connection must fail before a report is accepted.
  TlsFakeServer impostor(TLS, TlsFakeServer::Identity::Untrusted);
  qf::fake::installPartnerAnswers(impostor);
  servers.setBase(MakerServer::Partner, impostor.url("/"));
  qf::trace::Capture trace;
  simulateDevice("appebee", {});
  start();
  EXPECT_FALSE(acceptedOnDisk("appebee"));
  EXPECT_TRUE(trace.contains("referral", "appebee failed: security error"));
  // A partner not reached over TLS is not sent the device's ids at all.
  servers.setBase(MakerServer::Partner, server.base());
  // The game-data server's address is not https, so run() ends before the partner's transmitter is
  // made. Since that server would have recorded a request to the partner's path, its empty list
  // shows that none was sent.
  start();
  EXPECT_TRUE(trace.contains("referral", "appebee not sent: the partner is not an https address"));
  EXPECT_TRUE(server.requests("/web_services/google_play_notification.php").empty());
}

TEST_F(ReferralTest, WithoutTheExtensionNothingIsSentOrStored) {
  // SetUp() cleared the simulated extensions and none is defined here, so run() returns before any
  // report.
  start();
  EXPECT_TRUE(server.requests().empty());
  EXPECT_TRUE(partner.requests().empty());
  // Looking up the store to learn its path must not create the file either.
  EXPECT_FALSE(fs::exists(qf::LocalStore::get(ReferralTransmitter::STORE_NAME)->file()));
  EXPECT_EQ(ReferralExtension::getDeviceID(), "x0000000-00000000");
}

TEST_F(ReferralTest, FailingNativeCallsAreReportedWithTheirFallbacks) {
  // The extension is present but its five functions fail. run() asks only for presence, so the
  // report still goes out, carrying the fallback texts.
  qf::SimulatedExtension extension{ReferralExtension::EXTENSION_ID, {}};
  for (const char* name : {"init", "getDeviceID", "getPackageName", "getReferralTag", "getReferral"})
    extension.functions[name].reply.error = "native side failed";
  qf::defineSimulatedExtension(std::move(extension));
  start();
  auto requests = server.requests(LOG_INSTALL);
  ASSERT_EQ(requests.size(), 1u);
  Fields fields = formFields(requests[0].body);
  EXPECT_EQ(qf::fake::percentDecoded(fields["device_id"]), "x100000-00000000");
  EXPECT_EQ(qf::fake::percentDecoded(fields["package_name"]), "unknown(2)");
  EXPECT_EQ(qf::fake::percentDecoded(fields["referral_tag"]), "unknown(2)");
  // The fallback map has no "raw_referrer", so this field is empty, while its single entry arrives
  // as ref_transmitted.
  EXPECT_EQ(fields["referral_data"], "");
  EXPECT_EQ(fields["ref_transmitted"], "false");
}

TEST_F(ReferralTest, ADeviceWithoutReferralDataStillReportsWithEmptyTagAndData) {
  // A device may give no tag as an empty text or as the word "null"; both must be reported as
  // empty.
  for (const char* tag : {"", "null"}) {
    SCOPED_TRACE(tag);
    forgetAcceptance();
    server.fault(LOG_INSTALL, Fault::None);
    simulateDevice(tag, {});
    forgetProcessContexts();
    start();
    auto requests = server.requests(LOG_INSTALL);
    ASSERT_FALSE(requests.empty());
    // The server keeps the requests of both passes, so the last one belongs to this tag.
    Fields fields = formFields(requests.back().body);
    EXPECT_EQ(fields["referral_tag"], "");
    EXPECT_EQ(fields["referral_data"], "");
    EXPECT_TRUE(acceptedOnDisk("zpk"));
  }
}

} // namespace
} // namespace services
