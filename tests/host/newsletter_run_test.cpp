// qfhost with the newsletter invitation: the interstitial manager's eighth
// request shows the packaged opt-in screen instead of an ad, and its sign-up
// button opens the prepared mail and closes it.
#include "host_run.hpp"

#include <gtest/gtest.h>

#include <unistd.h>

namespace fs = std::filesystem;

namespace {

TEST(NewsletterRunTest, TheEighthInterstitialRequestOffersTheSignUpWhoseButtonOpensTheMail) {
  fs::path dir = fs::path(::testing::TempDir()) / ("newsletter-run-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  // Named after a fixture game, so that the build has its module.
  fs::copy_file(fs::path(QF_HOST_TEST_DESCRIPTORS) / "newsletter.xml", dir / "game_full.xml",
                fs::copy_options::overwrite_existing);
  std::string script = "advance 1500\n";
  for (int i = 0; i < 8; ++i) script += "click **/btn_interstitial\nadvance 100\n";
  // The sign-up button of the landscape screen.
  script += "click 512,412\nadvance 100\nclick **/btn_interstitial\nquit\n";
  HostRun run = runHost(script, dir / "game_full.xml", fs::path(QF_GAMES_APP_DIR));
  ASSERT_EQ(run.exitCode, 0) << run.errors;

  EXPECT_TRUE(run.find("module", "ready newsletterSignUp-l.qfm"));
  std::vector<std::string> endings;
  for (const std::string& line : run.texts("ad"))
    if (line.starts_with("request levelDone ended: ")) endings.push_back(line.substr(25));
  std::vector<std::string> expected(7, "no ad providers");
  expected.push_back("newsletter");
  // Closed: the ninth request goes on to the ads as usual.
  expected.push_back("no ad providers");
  EXPECT_EQ(endings, expected);
  EXPECT_TRUE(run.find("track", "EmailOpenedFromAd"));
  auto links = run.texts("link");
  ASSERT_EQ(links.size(), 1u);
  EXPECT_TRUE(links[0].starts_with("mailto:news@quillfern.example?subject=Newsletter%20Sign%20Up%20From%20%3A%20fixture"))
      << links[0];
  fs::remove_all(dir);
}

} // namespace
