/*
 * Shows the current language with its flag, offers the others in a list that opens on hover, and
 * sets the logo by language. ChooseMc builds its list once from the language table, using boxes
 * made from the shared library, so `library` must be set before a picker is created. A tap on a
 * box calls MyGame::setLanguage, whose events come back to the picker and the logo and make them
 * redraw. Both listen while they are on the stage and refresh when they enter it.
 */
#include "studio/picker.hpp"

#include "studio/my_config.hpp"
#include "studio/my_game.hpp"

#include "qf/input_events.hpp"
#include "qf/log.hpp"
#include "qf/symbol_library.hpp"

#include <charconv>
#include <cmath>

namespace QF_STUDIO_NS {

std::weak_ptr<qf::SymbolLibrary> ChooseMc::library;

namespace {

// Subscribes while the object is on the display, so screens can come and go
// without leaving listeners behind.
void listenWhileShown(qf::DisplayObject& self, const char* type, const qf::EventListener& listener,
                      std::function<void()> onShow) {
  self.on(qf::Event::ADDED_TO_STAGE, [&self, type, listener, onShow](qf::Event& e) {
    if (e.target() != &self) return;
    MyGame::addEventListener(type, listener);
    onShow();
  });
  self.on(qf::Event::REMOVED_FROM_STAGE, [&self, type, listener](qf::Event& e) {
    if (e.target() == &self) MyGame::removeEventListener(type, listener);
  });
}

} // namespace

ChooseMc::ChooseMc(const qf::Symbol& symbol) : MovieClip(symbol) { bindParts(); }
ChooseMc::ChooseMc(std::shared_ptr<const qf::Timeline> artwork) : MovieClip(std::move(artwork)) { bindParts(); }

void ChooseMc::bindParts() {
  // The label and the flag are optional; later uses test for them.
  txt_ = child<qf::TextField>("txt");
  flag_ = child<qf::MovieClip>("mc_");
  stop();
  if (flag_) flag_->stop();
  if (txt_) txt_->mouseEnabled = false;
  onLanguage_ = qf::EventListener([this](qf::Event&) { showCurrentLanguage(); });
  listenWhileShown(*this, MyGame::LANGUAGE_CHANGED, onLanguage_, [this] { showCurrentLanguage(); });
  on(qf::MouseEvent::ROLL_OVER, [this](qf::Event&) { list_->visible = true; });
  on(qf::MouseEvent::ROLL_OUT, [this](qf::Event&) { list_->visible = false; });
  on(qf::MouseEvent::CLICK, [this](qf::Event& e) { onTap(e); });
  build();
}

ChooseMc::~ChooseMc() = default;

void ChooseMc::build() {
  list_ = std::make_shared<qf::Sprite>();
  list_->name = "list";
  list_->visible = false;
  // At the bottom of the display order the list lies behind the picker's own parts.
  addChildAt(list_, 0);
  const auto& order = MyConfig::showLanguage;
  for (std::size_t i = 0; i < order.size(); ++i) {
    const auto& row = MyConfig::arr[std::size_t(order[i])];
    addBox(i, std::string(row.label), std::string(row.tag), row.flagFrame);
  }
  // Boxes stand two to a row. With 5 languages the last row has one box, and a sixth, almost
  // transparent one fills the gap.
  if (order.size() % 2 == 1) {
    addBox(order.size(), "", "", 1);
    auto filler = boxes_.back();
    filler->alpha = 0.01;
    for (const char* part : {"txt", "m", "bt"})
      if (auto p = filler->getChildByName(part)) p->visible = false;
    if (auto m = filler->child<qf::MovieClip>("m")) m->stop();
    // The filler stays in boxes_ but leaves the choices, so a tap on it picks nothing.
    choices_.pop_back();
  }
  // The list opens upwards, its lower edge at the picker's origin. Its height is known only after
  // the boxes are in.
  list_->y = -list_->height();
  showCurrentLanguage();
}

void ChooseMc::addBox(std::size_t index, const std::string& label, const std::string& tag, int flagFrame) {
  auto lib = library.lock();
  auto box = lib ? lib->createAs<qf::MovieClip>(BOX_SYMBOL) : nullptr;
  if (!box) {
    qf::log::error(std::string("ChooseMc: the module has no symbol ") + BOX_SYMBOL + " for the language list");
    // An empty clip keeps the list and the choices in step when the symbol is missing.
    box = std::make_shared<qf::MovieClip>();
  }
  box->stop();
  box->name = "box_" + (tag.empty() ? std::string("filler") : tag);
  // Neighbouring boxes share their border line.
  box->x = double(index % 2) * (box->width() - 1);
  // With boxes of 100 by 30, index 3 goes to x 99 and y 29: second column, second row.
  box->y = std::floor(double(index) / 2) * (box->height() - 1);
  if (auto t = box->child<qf::TextField>("txt")) {
    t->setText(label);
    t->mouseEnabled = false;
  }
  if (auto m = box->child<qf::MovieClip>("m")) m->gotoAndStop(flagFrame);
  auto button = box->getChildByName("bt");
  // The plain pointer stays good because boxes_ holds the box and the box holds its button. A box
  // without a `bt` is its own button.
  choices_.push_back({button ? button.get() : box.get(), tag});
  list_->addChild(box);
  boxes_.push_back(box);
}

void ChooseMc::onTap(qf::Event& e) {
  // The tap may land on a part inside a button, so the search climbs from there up to the picker.
  // Taps on the picker's own label or flag match no choice.
  for (auto* hit = dynamic_cast<qf::DisplayObject*>(e.target()); hit && hit != this; hit = hit->parent()) {
    for (const auto& choice : choices_) {
      if (choice.button != hit) continue;
      // The tag is copied first, because setLanguage runs listeners before it returns.
      std::string tag = choice.tag;
      list_->visible = false;
      MyGame::setLanguage(tag);
      return;
    }
  }
}

void ChooseMc::showCurrentLanguage() {
  const LanguageRow* row = MyConfig::row(MyGame::currentLanguage);
  // A language without a row leaves the old flag and label showing.
  if (!row) return;
  if (flag_) flag_->gotoAndStop(row->flagFrame);
  if (txt_) txt_->setText(std::string(row->label));
}

LogoMc::LogoMc(const qf::Symbol& symbol) : MovieClip(symbol) { bindParts(); }
LogoMc::LogoMc(std::shared_ptr<const qf::Timeline> artwork) : MovieClip(std::move(artwork)) { bindParts(); }

void LogoMc::bindParts() {
  stop();
  onBranding_ = qf::EventListener([this](qf::Event&) { showLogo(); });
  listenWhileShown(*this, MyGame::BRANDING_CHANGED, onBranding_, [this] { showLogo(); });
}

LogoMc::~LogoMc() = default;

void LogoMc::showLogo() {
  std::string text = MyGame::getTxt("LogoMc");
  int frame = 1;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), frame);
  (void)end;
  // The text gives the frame number. An empty text, one that does not start with a number, or a
  // number too large for an int shows frame 1.
  if (error != std::errc()) frame = 1;
  gotoAndStop(frame);
}

} // namespace QF_STUDIO_NS
