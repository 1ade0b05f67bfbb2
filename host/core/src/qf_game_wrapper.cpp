/*
 * A display object that runs a supplied start step when it is added to the stage and carries the
 * host's debug text. Messages go to the log and, if switched on, to the device log and to a red
 * field on screen. That field is made on first use, loses its oldest text as it grows, and is
 * paged away by clicks.
 */
#include "host/core/qf_game_wrapper.hpp"

#include "services/bridges/wrapper_tools.hpp"

#include "qf/input_events.hpp"
#include "qf/log.hpp"
#include "qf/stage.hpp"
#include "qf/text.hpp"

namespace host {

namespace {

// Byte length of the first `count` characters of UTF-8 text.
std::size_t utf8Prefix(const std::string& text, std::size_t count) {
  // Each pass steps over one lead byte and its continuation bytes: for "éa" and a count of 1 the
  // result is 2.
  std::size_t at = 0;
  for (std::size_t seen = 0; at < text.size() && seen < count; ++seen) {
    ++at;
    while (at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) ++at;
  }
  return at;
}

} // namespace

QFGameWrapper::QFGameWrapper(InitialStage initialStage) : initialStage_(std::move(initialStage)) {
  qf::Domain::Scope hostCode(nullptr);
  on(qf::Event::ADDED_TO_STAGE, [this](qf::Event& e) {
    if (e.target() != this || !initialStage_) return;
    // Taken out of the member before it runs, so being added to the stage again cannot run it a
    // second time.
    InitialStage run = std::move(initialStage_);
    initialStage_ = nullptr;
    run(*this);
  });
}

QFGameWrapper::~QFGameWrapper() = default;

DebugSink QFGameWrapper::debugSink() {
  // The sink holds no ownership: once the wrapper is gone, text still reaches the log. The wrapper
  // must already be owned by a shared_ptr, so this cannot be called from its constructor.
  std::weak_ptr<QFGameWrapper> weak = std::static_pointer_cast<QFGameWrapper>(shared_from_this());
  return [weak](const std::string& text) {
    if (auto host = weak.lock()) host->textDebug(text);
    else qf::log::debug(text);
  };
}

void QFGameWrapper::deviceLog(const std::string& text) const {
  qf::trace::write("devlog", std::string(LOG_TAG) + ": " + text);
  services::WrapperTools::logDebug(LOG_TAG, text);
}

void QFGameWrapper::setDebugOutput(bool onScreen, bool deviceLog) {
  onScreenDebug_ = onScreen;
  deviceLogDebug_ = deviceLog;
}

void QFGameWrapper::textDebug(const std::string& text) {
  qf::log::debug(text);
  if (deviceLogDebug_) deviceLog(text);
  if (!onScreenDebug_) return;
  if (!debugField_) setupTextDebug();
  debugField_->appendText(text + "\n");
  // A long run would otherwise grow the field, and the cost of each line, without end.
  if (std::size_t length = std::size_t(debugField_->length()); length > DEBUG_TEXT_KEPT) {
    // The limit counts characters but substr cuts at bytes, hence the conversion through
    // utf8Prefix.
    const std::string& all = debugField_->text();
    debugField_->setText(all.substr(utf8Prefix(all, length - DEBUG_TEXT_KEPT)));
  }
  debugField_->visible = true;
}

void QFGameWrapper::setupTextDebug() {
  debugField_ = qf::make<qf::TextField>();
  debugField_->name = "textDebug";
  debugField_->selectable = false;
  debugField_->background = true;
  debugField_->defaultTextFormat.color = 0xFF0000;
  debugField_->multiline = true;
  debugField_->wordWrap = true;
  debugField_->setWidth(600);
  debugField_->setHeight(600);
  qf::Domain::Scope hostCode(nullptr);
  debugField_->on(qf::MouseEvent::CLICK, [this](qf::Event&) { hideText(); });
  addChild(debugField_);
}

void QFGameWrapper::hideText() {
  if (!debugField_) return;
  const std::string& text = debugField_->text();
  // Each click drops the oldest page; the click that finds a page or less empties the field and
  // hides it until the next message.
  if (std::size_t(debugField_->length()) > DEBUG_TEXT_PAGE) {
    debugField_->setText(text.substr(utf8Prefix(text, DEBUG_TEXT_PAGE)));
  } else {
    debugField_->setText("");
    debugField_->visible = false;
  }
}

void QFGameWrapper::stageResize() {
  if (qf::Stage* s = stage()) textDebug(std::to_string(s->stageWidth()) + " x " + std::to_string(s->stageHeight()));
}

} // namespace host
