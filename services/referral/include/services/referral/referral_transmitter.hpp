#pragma once
// One install report to one destination: a form POST of the referral data,
// sent at every start until the destination accepted it once. Acceptance is
// kept per destination name in the local store ".zpktrans" (written whole or
// not at all, so a run killed mid-report sends it again at the next start).
//
// Trace category "referral": each attempt and how it ended.
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace services {

class ReferralTransmitter {
public:
  static constexpr const char* STORE_NAME = ".zpktrans";
  using FormFields = std::vector<std::pair<std::string, std::string>>;

  // `expectedResponse` empty: any completed reply is acceptance.
  // `tagFilter` not empty: only installs with that referral tag are reported.
  ReferralTransmitter(std::string destination, std::string context, std::string endpoint,
                      std::string expectedResponse = "", std::string tagFilter = "");

  // One attempt; the reply is handled on a later turn.
  void run() const;

  // The form body: the five fixed fields percent-encoded once before the form
  // encodes them again (the receiving servers decode twice), the "ref_"
  // fields of the referral map once.
  static std::string formBody(const FormFields& fixedFields, const std::map<std::string, std::string>& referral);

private:
  std::string destination_, context_, endpoint_, expectedResponse_, tagFilter_;
};

} // namespace services
