#pragma once
// Loads one advert picture and shows it, drawn smoothed: a web address
// (http or https) over the network, anything else from the application
// folder, and there only under "ads/" without "..". The picture arrives on
// a later turn; one that fails to load or is no PNG leaves the loader blank.
#include "qf/display.hpp"
#include "qf/http.hpp"

#include <functional>
#include <string>

namespace ads {

class PictureLoader : public qf::Sprite {
public:
  static constexpr std::int64_t MAX_PICTURE_BYTES = 8 << 20;
  const char* className() const override { return "PictureLoader"; }
  ~PictureLoader() override;

  // Whether a local picture address may be read: under "ads/", no "..", no
  // absolute path, no backslash.
  static bool localAddressAllowed(const std::string& address);

  void load(const std::string& address);
  bool loaded() const { return loaded_; }
  // Told once the load ended, with whether a picture shows.
  std::function<void(bool)> onDone;

private:
  void show(const qf::Bytes& bytes);
  void fail(const std::string& why);
  std::string address_;
  qf::HttpHandle request_;
  bool loaded_ = false;
};

} // namespace ads
