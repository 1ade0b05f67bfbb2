#pragma once
// Animation clips: numbered and labelled frames, frame scripts, and children
// placed per frame by a timeline.
#include "qf/display.hpp"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace qf {

class Filter;
class MovieClip;
class Symbol;

struct FrameLabel {
  std::string name;
  int frame; // 1-based
  bool operator==(const FrameLabel&) const = default;
};

// How a placed child looks from one keyframe on.
struct PlacedState {
  double x = 0, y = 0, scaleX = 1, scaleY = 1, rotation = 0;
  double alpha = 1;
  ColorTransform colorTransform;
  bool visible = true;
};

struct Keyframe {
  int frame;
  PlacedState state;
  // Moves linearly towards the next keyframe's state instead of holding.
  bool tween = false;
};

// One child of the timeline: the object at `depth` from frame `from` to frame
// `to` (inclusive). It is created when its span is entered and removed when
// the span is left.
struct Placement {
  int depth = 0;
  int from = 1, to = 1;
  std::string name;
  // Makes one new object each time the span is entered. Timelines that code
  // builds keep that code's lambdas: a module keeps its own timelines.
  std::function<DisplayObject::Ptr()> create;
  // Sorted by frame; the first is at `from`. None: the default state, or,
  // with `keepsMadeState`, the state `create` gave the object.
  std::vector<Keyframe> keys;
  // For code that makes its objects already placed: reading their state
  // up front would make each one more than once, and every frame's objects
  // when the timeline is built.
  bool keepsMadeState = false;
  // Copied onto each new instance.
  std::vector<std::shared_ptr<const Filter>> filters;

  bool covers(int frame) const { return frame >= from && frame <= to; }
};

struct Timeline {
  int totalFrames = 1;
  std::vector<FrameLabel> labels; // sorted by frame
  // Names of scripts that code binds later (bindScripts), by frame.
  std::map<int, std::string> scriptNames;
  // Frames that stop the clip when entered (before their script runs), sorted.
  std::vector<int> stopFrames;
  std::vector<Placement> placements;
};

// Gives the code for a named frame script, or an empty callback for none.
using ScriptBinder = std::function<Callback<>(const std::string& scriptName, MovieClip& clip)>;

// A clip plays, looping, unless stopped (by code or by a stop frame). Its
// first frame is built at construction, so named children exist at once; that
// frame's script runs on the clip's first advanceFrame, which leaves the
// playhead in place; later advances move on.
// Entering a frame (by playing or by a goto) removes the children whose span
// ended, creates those whose span starts (in depth order, below children
// added by code), updates kept children only where a keyframe changes them,
// and then runs the frame's script.
class MovieClip : public Sprite {
public:
  MovieClip();
  explicit MovieClip(std::shared_ptr<const Timeline> timeline);
  // The frames and children of a library symbol (a button symbol acts as
  // one); a symbol drawn in code gives one empty frame. Classes registered
  // for a symbol pass theirs here; the library binds the clip's scripts once
  // the whole object is made.
  explicit MovieClip(const Symbol& symbol);
  ~MovieClip() override;
  const char* className() const override { return "MovieClip"; }

  int currentFrame() const { return frame_; }
  int totalFrames() const { return timeline_->totalFrames; }
  // The label of the current frame or of the latest labelled frame before it;
  // empty when there is none.
  std::string currentLabel() const;
  // The label of the current frame only; empty when it has none.
  std::string currentFrameLabel() const;
  const std::vector<FrameLabel>& currentLabels() const { return timeline_->labels; }
  bool isPlaying() const { return playing_; }

  void play() { playing_ = true; }
  void stop() { playing_ = false; }
  // Frames beyond the last go to the last, below 1 to the first. An unknown
  // label throws std::invalid_argument before anything changes.
  void gotoAndStop(int frame);
  void gotoAndStop(const std::string& label);
  void gotoAndPlay(int frame);
  void gotoAndPlay(const std::string& label);
  // One frame on or back, then stopped; nothing moves at the ends.
  void nextFrame();
  void prevFrame();

  // Runs `script` whenever `frame` (1-based) is entered; replaces an earlier
  // script of that frame, and an empty callback removes it.
  void addFrameScript(int frame, Callback<> script);
  // Asks `binder` for the code of each named script of the timeline now.
  void bindScripts(const ScriptBinder& binder);
  // The script name the timeline gives `frame`, or empty.
  std::string frameScriptName(int frame) const;

  void advanceFrame() override;

protected:
  // Runs on every frame entry after the construction, once the frame's
  // timeline children are in place and before its script: a subclass binds
  // here the named children that later frames bring (its constructor binds
  // those of the first frame).
  virtual void childrenPlaced() {}

private:
  struct Live {
    std::size_t placement;
    std::weak_ptr<DisplayObject> object;
    std::int64_t appliedKey;
  };
  void goTo(int frame, bool play);
  bool stopsAt(int frame) const;
  int frameOfLabel(const std::string& label) const;
  void enterFrame(int frame);
  // Returns false when code run on the way moved the playhead elsewhere.
  bool syncChildren(std::uint64_t entry);
  void insertAtDepth(const DisplayObject::Ptr& obj, int depth);
  void runScript(int frame);

  std::shared_ptr<const Timeline> timeline_;
  int frame_ = 1;
  bool playing_ = true;
  bool firstScriptPending_ = true;
  std::uint64_t entries_ = 0; // counts frame entries, to notice nested gotos
  std::map<int, Callback<>> scripts_;
  std::vector<Live> live_;
};

} // namespace qf
