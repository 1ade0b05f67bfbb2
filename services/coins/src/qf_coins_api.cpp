// Stand-in until the coins client is built: no login ever happens, so
// nobody is logged in.
#include "services/qf_coins_api.hpp"

#include "qf/log.hpp"

namespace services {
namespace {
void noteAbsent(const char* operation) { qf::log::info(std::string("absent: QFCoinsAPI ") + operation); }
} // namespace

void QFCoinsAPI::getCurrencySchemas() {}
void QFCoinsAPI::loginFromDevice(const std::string&, int) { noteAbsent("init"); }
void QFCoinsAPI::grantAppInstall(const std::string&) {}
void QFCoinsAPI::grantCurrency(const std::string&, int, const std::string&, const std::string&, const qf::Function&,
                               const qf::Function&) {
  noteAbsent("grantCurrency");
}
void QFCoinsAPI::spendCurrency(const std::string&, int, const std::string&, const std::string&, const qf::Function&,
                               const qf::Function&) {
  noteAbsent("spendCurrency");
}

} // namespace services
