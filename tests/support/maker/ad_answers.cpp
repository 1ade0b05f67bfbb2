/*
 * Installs fixed answers for the ad calls and the house-ad feed. The handlers hold copies of the
 * texts, picture names and picture bytes taken at installation, so later edits to the settings or
 * the files do not show until they are installed again.
 */
#include "ad_answers.hpp"

#include <fstream>
#include <iterator>

namespace qf::fake {
namespace {

// A file that cannot be opened gives an empty string, so its picture is then answered with status
// 200 and no bytes.
std::string fileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace

// `base` must end in "/", as the path is appended directly. Names go in unescaped, so they must be
// fit for an XML attribute.
std::string houseAdFeed(const std::string& base, const std::vector<std::string>& pictures) {
  std::string xml = "<adverts>";
  for (std::size_t i = 0; i < pictures.size(); ++i) {
    std::string n = std::to_string(i + 1);
    xml += "<advert id=\"" + n + "\" imageUrl=\"" + base + "selector/ads/pictures/" + pictures[i] +
           "\" link=\"https://store.example/app/" + n + "\"/>";
  }
  return xml + "</adverts>";
}

void installAdAnswers(FakeMakerServer& server, const AdAnswers& answers) {
  server.answer("/api/network", [body = answers.networkChoice](const ReceivedRequest&) { return Reply::json(body); });
  server.answer("/api/getRewardedAdOrder", [body = answers.rewardOrder](const ReceivedRequest&) { return Reply::json(body); });
  std::string base = server.base();
  server.answer("/selector/ads/", [base, pictures = answers.pictures](const ReceivedRequest& request) {
    auto fields = queryFields(request);
    bool asked = fields.contains("d") && fields.contains("g");
    return Reply{200, asked ? houseAdFeed(base, pictures) : "<adverts/>", "text/xml"};
  });
  for (const std::string& picture : answers.pictures) {
    std::string bytes = fileText(answers.pictureDir + "/" + picture);
    server.answer("/selector/ads/pictures/" + picture,
                  [bytes](const ReceivedRequest&) { return Reply{200, bytes, "image/png"}; });
  }
}

} // namespace qf::fake
