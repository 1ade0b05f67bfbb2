/*
 * Puts bytes behind a shared owner and a view; equality compares contents, not owners.
 */
#include "qf/shared_bytes.hpp"

#include <algorithm>

namespace qf {

SharedBytes::SharedBytes(Bytes bytes) {
  auto owned = std::make_shared<const Bytes>(std::move(bytes));
  // Moving the pointer afterwards leaves the vector where it is, so the view stays valid.
  view_ = {owned->data(), owned->size()};
  owner_ = std::move(owned);
}

bool SharedBytes::operator==(const SharedBytes& other) const { return std::ranges::equal(view_, other.view_); }
bool SharedBytes::operator==(const Bytes& other) const { return std::ranges::equal(view_, other); }

} // namespace qf
