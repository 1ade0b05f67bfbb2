/*
 * Fetches a picture's bytes from the network or the application folder and hangs the decoded
 * bitmap under the loader. load chooses the source; the bytes end in show, while errors end in
 * fail, and both report through onDone. The loader must already be owned by a shared_ptr when load
 * is called, since the callbacks find it through a weak pointer.
 */
#include "ads/banner/picture_loader.hpp"

#include "ads/contracts/ad_trace.hpp"
#include "services/port/server_addresses.hpp"

#include "qf/bitmap.hpp"
#include "qf/files.hpp"
#include "qf/loop.hpp"

namespace ads {
namespace {

bool isWebAddress(const std::string& address) {
  return address.starts_with("http://") || address.starts_with("https://");
}

} // namespace

PictureLoader::~PictureLoader() { request_.cancel(); }

bool PictureLoader::localAddressAllowed(const std::string& address) {
  // Length 4 is the bare folder "ads/", which names no picture.
  if (!address.starts_with("ads/") || address.size() == 4) return false;
  if (address.find('\\') != std::string::npos || address.find('\0') != std::string::npos) return false;
  std::string_view rest(address);
  // Checks the address one part at a time. "ads/../x.png" passes "ads" and is refused at "..";
  // "ads//red.png" is refused at the empty part between the slashes. A name such as "a..b.png" is
  // allowed, because whole parts are compared.
  while (!rest.empty()) {
    auto slash = rest.find('/');
    std::string_view part = rest.substr(0, slash);
    if (part == ".." || part == "." || part.empty()) return false;
    if (slash == std::string_view::npos) break;
    rest.remove_prefix(slash + 1);
  }
  return true;
}

void PictureLoader::load(const std::string& address) {
  address_ = address;
  qf::Domain::Scope hostCode(nullptr);
  // Weak, so a pending load does not keep a removed picture alive; its late answer is dropped.
  std::weak_ptr<qf::DisplayObject> weak = weak_from_this();
  if (services::isPlaceholderAddress(address)) {
    qf::Loop::instance().post([weak] {
      if (auto self = std::static_pointer_cast<PictureLoader>(weak.lock())) self->fail("no server configured");
    });
    return;
  }
  if (isWebAddress(address)) {
    qf::HttpOptions options;
    options.maxBodyBytes = MAX_PICTURE_BYTES;
    request_ = qf::HttpRequest::send(
        qf::HttpMethod::Get, address, {}, {},
        [weak](qf::HttpOutcome outcome, const qf::HttpResponse& response) {
          auto self = std::static_pointer_cast<PictureLoader>(weak.lock());
          if (!self) return;
          if (outcome != qf::HttpOutcome::Ok || response.status < 200 || response.status > 299)
            return self->fail(response.error.empty() ? "HTTP " + std::to_string(response.status) : response.error);
          self->show(response.body);
        },
        {}, options);
    return;
  }
  qf::Loop::instance().post([weak, address] {
    auto self = std::static_pointer_cast<PictureLoader>(weak.lock());
    if (!self) return;
    // Checked inside the posted task, so a refused address also reports its failure on a later
    // turn.
    if (!localAddressAllowed(address)) return self->fail("not a picture address under ads/");
    auto file = qf::Files::resolve(qf::Files::Root::Application, address);
    auto bytes = file ? qf::Files::readBytes(*file) : std::nullopt;
    if (!bytes) return self->fail("cannot be read");
    self->show(*bytes);
  });
}

void PictureLoader::show(const qf::Bytes& bytes) {
  auto picture = qf::BitmapData::fromPng(bytes);
  if (!picture) return fail("not a picture");
  addChild(qf::make<qf::Bitmap>(picture, qf::PixelSnapping::Auto, true));
  // Set before onDone, so a listener that asks loaded() already gets true.
  loaded_ = true;
  if (onDone) onDone(true);
}

void PictureLoader::fail(const std::string& why) {
  adTrace("picture " + address_ + " not shown: " + why);
  if (onDone) onDone(false);
}

} // namespace ads
