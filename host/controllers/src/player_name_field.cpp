/*
 * Keeps the player's name between runs and shows it in a text field with a greeting in front.
 * Gaining focus swaps the greeting for the bare name, and losing it stores the edited name and
 * puts the greeting back. A second field with the device id stays hidden until the typed text
 * equals the access code from the settings. Both fields are held weakly, so each handler locks its
 * field before use.
 */
#include "host/controllers/player_name_field.hpp"

#include "host/core/settings.hpp"

#include "services/bridges/wenx.hpp"

#include "qf/domain.hpp"
#include "qf/input_events.hpp"
#include "qf/local_store.hpp"
#include "qf/stage.hpp"
#include "qf/text.hpp"

#include <algorithm>
#include <cctype>

namespace host {
namespace {

std::string lowerCased(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  return text;
}

std::shared_ptr<qf::LocalStore> nameStore() { return qf::LocalStore::get(PlayerNameField::STORE_NAME); }

void storeName(const std::string& name) {
  auto store = nameStore();
  store->set(PlayerNameField::NAME_KEY, name);
  store->flush();
}

} // namespace

// The size test comes first because the fixed positions below rely on it: letters at 0 to 2 and 4
// to 6, the dot at 3, digits at 7 and 8. Capitals fail.
bool PlayerNameField::isAccessCode(const std::string& text) {
  if (text.size() != 9) return false;
  auto lower = [&](std::size_t from, std::size_t to) {
    return std::all_of(text.begin() + long(from), text.begin() + long(to), [](char c) { return c >= 'a' && c <= 'z'; });
  };
  auto digits = std::all_of(text.begin() + 7, text.end(), [](char c) { return c >= '0' && c <= '9'; });
  return lower(0, 3) && text[3] == '.' && lower(4, 7) && digits;
}

std::optional<std::string> PlayerNameField::accessCode() const {
  auto code = settings_.getSetting(ACCESS_CODE_SETTING);
  if (!code) return std::nullopt;
  if (isAccessCode(*code)) return code;
  debug_("The device-id access code is not of the form abc.def12: the device id stays hidden.");
  return std::nullopt;
}

// The listeners capture this, so they must go before the object does; the field may live on.
PlayerNameField::~PlayerNameField() { unbind(); }

void PlayerNameField::unbind() {
  if (auto field = nameField_.lock()) {
    field->removeEventListener(qf::FocusEvent::FOCUS_IN, focusIn_);
    field->removeEventListener(qf::FocusEvent::FOCUS_OUT, focusOut_);
    field->removeEventListener(qf::Event::CHANGE, change_);
    field->removeEventListener(qf::KeyboardEvent::KEY_DOWN, enter_);
  }
  nameField_.reset();
}

void PlayerNameField::bindName(const std::shared_ptr<qf::TextField>& field) {
  // Binding the same field again changes nothing, so a repeated walk neither doubles the listeners
  // nor overwrites a name being edited.
  if (!field || nameField_.lock() == field) return;
  unbind();
  auto store = nameStore();
  // With no text stored yet the default is written first, so the read below finds one.
  if (!store->value(NAME_KEY).isText()) storeName(DEFAULT_NAME);
  name_ = store->value(NAME_KEY).text();
  field->setText(GREETING + name_);
  nameField_ = field;
  qf::Domain::Scope hostCode(nullptr);
  focusIn_ = field->on(qf::FocusEvent::FOCUS_IN, [this](qf::Event&) { onFocusIn(); });
  focusOut_ = field->on(qf::FocusEvent::FOCUS_OUT, [this](qf::Event&) { onFocusOut(); });
  change_ = field->on(qf::Event::CHANGE, [this](qf::Event&) {
    if (auto f = nameField_.lock()) revealDeviceIdFor(f->text());
  });
  enter_ = field->on(qf::KeyboardEvent::KEY_DOWN, [this](qf::Event& e) {
    auto* key = e.as<qf::KeyboardEvent>();
    auto f = nameField_.lock();
    // Enter only gives up the focus; storing the name is the work of onFocusOut().
    if (key && key->keyCode == qf::key::ENTER && f && f->stage()) f->stage()->setFocus(nullptr);
  });
}

void PlayerNameField::bindDeviceId(const std::shared_ptr<qf::TextField>& field) {
  if (!field) return;
  field->visible = false;
  field->setText(services::WENX::getWENX());
  deviceField_ = field;
}

// Without this the greeting would be edited along with the name and stored as part of it.
void PlayerNameField::onFocusIn() {
  if (auto field = nameField_.lock()) field->setText(name_);
}

void PlayerNameField::onFocusOut() {
  auto field = nameField_.lock();
  if (!field) return;
  name_ = field->text().empty() ? std::string(DEFAULT_NAME) : field->text();
  storeName(name_);
  field->setText(GREETING + name_);
  revealDeviceIdFor(name_);
}

void PlayerNameField::revealDeviceIdFor(const std::string& text) {
  auto device = deviceField_.lock();
  if (!device) return;
  auto code = accessCode();
  // Only the typed text is lowered, as isAccessCode() admits no capitals in the code. Any other
  // text hides the id again.
  device->visible = code && lowerCased(text) == *code;
}

} // namespace host
