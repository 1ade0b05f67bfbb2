/*
 * Reads the secret kept in a local store, or makes and stores a new one when the kept value is not
 * a text of 32 characters.
 */
#include "install_secret.hpp"

#include "qf/local_store.hpp"

#include <random>

namespace services {
namespace {

constexpr const char* KEY = "installSecret";

// Not the run's seedable random source: a secret must not be reproducible.
std::string freshSecret() {
  std::random_device device;
  static constexpr char HEX[] = "0123456789abcdef";
  std::string secret;
  for (int word = 0; word < 4; ++word) {
    unsigned bits = device();
    // Four words of eight nibbles give the 32 digits wellFormed() asks for; the lowest nibble
    // comes first, so 0x1234abcd becomes "dcba4321".
    for (int nibble = 0; nibble < 8; ++nibble, bits >>= 4) secret += HEX[bits & 0xF];
  }
  return secret;
}

bool wellFormed(const qf::Value& value) { return value.isText() && value.text().size() == 32; }

} // namespace

std::string installSecret(const std::string& storeName) {
  auto store = qf::LocalStore::get(storeName);
  qf::Value kept = store->value(KEY);
  if (wellFormed(kept)) return kept.text();
  std::string secret = freshSecret();
  store->set(KEY, secret);
  store->flush();
  return secret;
}

} // namespace services
