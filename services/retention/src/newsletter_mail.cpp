/*
 * Composes the sign-up mail as plain text and packs it into a single link. The subject and body
 * stay unencoded until mailLink escapes them, so neither may be encoded beforehand.
 */
#include "newsletter_mail.hpp"

#include "qf/percent_encoding.hpp"

namespace services::newsletter {

std::string subject(const std::string& source, const std::string& fromSource) {
  return (fromSource == "fromMenu" ? "Newsletter Sign Up From - " : "Newsletter Sign Up From : ") + source;
}

std::string body() {
  // The explicit std::string makes the later + signs join strings; two bare literals cannot be
  // added.
  return std::string("With this Android newsletter, you'll be first to learn about our new games and will be able "
                     "to take advantage of special promotions available exclusively for subscribers!") +
         "\n\nYou can unsubscribe at any time through a link in every email." +
         "\n\nBy sending this email, you agree to receive our newsletter." +
         "\n\nWe respect your privacy, and will never share your information.  Read our Privacy Policy:\n" +
         PRIVACY_POLICY_URL;
}

// A space turns into %20 and a newline into %0A, while the @ of the address stays as it is.
std::string mailLink(const std::string& list, const std::string& subject, const std::string& body) {
  // The address stays readable; a stray "?" or "&" in it cannot add fields.
  return "mailto:" + qf::percentEncode(list, "-_.!~*'()@+") + "?subject=" + qf::encodeURIComponent(subject) +
         "&body=" + qf::encodeURIComponent(body);
}

} // namespace services::newsletter
