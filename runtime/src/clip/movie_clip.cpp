#include "qf/movie_clip.hpp"

#include "qf/log.hpp"
#include "timeline_state.hpp"

#include <algorithm>
#include <stdexcept>

namespace qf {
namespace {

// Scripts that keep jumping to frames whose scripts jump back (on one clip or
// across clips) would recurse without end; past this depth a script is
// skipped and logged.
constexpr int MAX_SCRIPT_NESTING = 32;
int scriptNesting = 0;

} // namespace

MovieClip::MovieClip() : MovieClip(nullptr) {}

MovieClip::MovieClip(std::shared_ptr<const Timeline> timeline)
    : timeline_(timeline && timeline->totalFrames >= 1 ? std::move(timeline) : clip::emptyTimeline()) {
  // Frame 1 is built now; its script waits for the first advance, so code can
  // bind scripts to a new clip first.
  if (stopsAt(1)) playing_ = false;
  syncChildren(entries_);
}

MovieClip::~MovieClip() = default;

std::string MovieClip::currentLabel() const {
  std::string label;
  for (auto& l : timeline_->labels) {
    if (l.frame > frame_) break;
    label = l.name;
  }
  return label;
}

std::string MovieClip::currentFrameLabel() const {
  for (auto& l : timeline_->labels)
    if (l.frame == frame_) return l.name;
  return {};
}

int MovieClip::frameOfLabel(const std::string& label) const {
  for (auto& l : timeline_->labels)
    if (l.name == label) return l.frame;
  throw std::invalid_argument("frame label \"" + label + "\" not found");
}

void MovieClip::gotoAndStop(int frame) { goTo(frame, false); }
void MovieClip::gotoAndStop(const std::string& label) { goTo(frameOfLabel(label), false); }
void MovieClip::gotoAndPlay(int frame) { goTo(frame, true); }
void MovieClip::gotoAndPlay(const std::string& label) { goTo(frameOfLabel(label), true); }

void MovieClip::nextFrame() { goTo(std::min(frame_ + 1, totalFrames()), false); }
void MovieClip::prevFrame() { goTo(std::max(frame_ - 1, 1), false); }

void MovieClip::goTo(int frame, bool play) {
  frame = std::clamp(frame, 1, totalFrames());
  // Set first: the script of the frame entered may stop or play again.
  playing_ = play;
  if (frame != frame_) enterFrame(frame);
}

bool MovieClip::stopsAt(int frame) const {
  return std::binary_search(timeline_->stopFrames.begin(), timeline_->stopFrames.end(), frame);
}

void MovieClip::addFrameScript(int frame, Callback<> script) {
  if (script)
    scripts_[frame] = std::move(script);
  else
    scripts_.erase(frame);
}

void MovieClip::bindScripts(const ScriptBinder& binder) {
  if (!binder) return;
  for (auto& [frame, name] : timeline_->scriptNames)
    if (Callback<> script = binder(name, *this)) addFrameScript(frame, std::move(script));
}

std::string MovieClip::frameScriptName(int frame) const {
  auto it = timeline_->scriptNames.find(frame);
  return it == timeline_->scriptNames.end() ? std::string() : it->second;
}

void MovieClip::advanceFrame() {
  auto keep = weak_from_this().lock();
  if (firstScriptPending_) {
    firstScriptPending_ = false;
    runScript(frame_);
  } else if (playing_ && totalFrames() > 1) {
    enterFrame(frame_ == totalFrames() ? 1 : frame_ + 1);
  }
  DisplayObjectContainer::advanceFrame();
}

void MovieClip::enterFrame(int frame) {
  auto keep = weak_from_this().lock();
  frame_ = frame;
  firstScriptPending_ = false;
  if (stopsAt(frame)) playing_ = false;
  std::uint64_t entry = ++entries_;
  if (!syncChildren(entry)) return;
  childrenPlaced();
  if (entries_ == entry) runScript(frame);
}

bool MovieClip::syncChildren(std::uint64_t entry) {
  const auto& placements = timeline_->placements;
  std::vector<bool> present(placements.size(), false);
  for (std::size_t i = 0; i < live_.size();) {
    const Placement& p = placements[live_[i].placement];
    DisplayObject::Ptr obj = live_[i].object.lock();
    bool ours = obj && obj->parent() == this;
    if (p.covers(frame_)) {
      // Kept; one that code took away stays away until its span ends.
      present[live_[i].placement] = true;
      clip::FrameState fs = clip::stateAt(p, frame_);
      if (ours && fs.key != live_[i].appliedKey) {
        clip::applyState(*obj, fs.state);
        live_[i].appliedKey = fs.key;
      }
      ++i;
      continue;
    }
    live_.erase(live_.begin() + std::ptrdiff_t(i));
    if (ours) {
      removeChild(obj.get());
      // Listeners of the removal moved the playhead: that entry did the rest.
      if (entries_ != entry) return false;
    }
  }

  std::vector<std::size_t> starting;
  for (std::size_t i = 0; i < placements.size(); ++i)
    if (!present[i] && placements[i].covers(frame_)) starting.push_back(i);
  std::stable_sort(starting.begin(), starting.end(),
                   [&](std::size_t a, std::size_t b) { return placements[a].depth < placements[b].depth; });
  for (std::size_t i : starting) {
    const Placement& p = placements[i];
    DisplayObject::Ptr obj = clip::instantiate(p, frame_);
    if (!obj) continue;
    live_.push_back({i, obj, clip::stateAt(p, frame_).key});
    insertAtDepth(obj, p.depth);
    if (entries_ != entry) return false;
  }
  return true;
}

void MovieClip::insertAtDepth(const DisplayObject::Ptr& obj, int depth) {
  // Right above the deepest timeline child at or below `depth`, else right
  // below the shallowest one above it, else under everything (children added
  // by code stay on top of the timeline's).
  const auto& placements = timeline_->placements;
  const DisplayObject *below = nullptr, *above = nullptr;
  int belowDepth = 0, aboveDepth = 0;
  for (auto& l : live_) {
    auto other = l.object.lock();
    if (!other || other == obj || other->parent() != this) continue;
    int d = placements[l.placement].depth;
    if (d <= depth && (!below || d >= belowDepth)) below = other.get(), belowDepth = d;
    if (d > depth && (!above || d < aboveDepth)) above = other.get(), aboveDepth = d;
  }
  std::size_t index = 0;
  if (below)
    index = std::size_t(getChildIndex(below)) + 1;
  else if (above)
    index = std::size_t(getChildIndex(above));
  addChildAt(obj, index);
}

void MovieClip::runScript(int frame) {
  auto it = scripts_.find(frame);
  if (it == scripts_.end()) return;
  if (scriptNesting >= MAX_SCRIPT_NESTING) {
    log::error("frame scripts of " + (name.empty() ? std::string("a clip") : "clip \"" + name + "\"") +
               " jump too deep; the script of frame " + std::to_string(frame) + " was skipped");
    return;
  }
  // A copy: the script may replace itself.
  Callback<> script = it->second;
  ++scriptNesting;
  script();
  --scriptNesting;
}

} // namespace qf
