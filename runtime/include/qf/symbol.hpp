#pragma once
// A symbol as the object made from it sees it. A class registered under a
// symbol's name (SymbolLibrary::registerClass) takes one in its constructor
// and hands it to its base, MovieClip or Sprite, which builds the symbol's
// frames and named children before the class's own constructor body runs.
#include "qf/movie_clip.hpp"

#include <memory>
#include <string>

namespace qf {

namespace clip {
struct SymbolAccess;
}

class Symbol {
public:
  // A symbol drawn in code, under no name.
  Symbol();
  // A symbol drawn in code under `name`.
  explicit Symbol(std::string name);

  const std::string& name() const { return name_; }
  // False for a symbol drawn in code: its timeline is empty and its class draws it.
  bool inLibrary() const { return inLibrary_; }
  // Made as a button: stops on "_up" and follows the pointer (docs/symbol-library-format.md).
  bool isButton() const { return button_; }
  // Frames, labels, scripts and placed children; one frame for a sprite
  // symbol, one empty frame for a symbol drawn in code. Never null.
  const std::shared_ptr<const Timeline>& timeline() const { return timeline_; }

private:
  friend struct clip::SymbolAccess;
  std::string name_;
  std::shared_ptr<const Timeline> timeline_;
  bool inLibrary_ = false;
  bool button_ = false;
};

} // namespace qf
