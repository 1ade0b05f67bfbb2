#pragma once
// Character formats of a text, kept as runs of equal formats.
#include "qf/text.hpp"

#include <vector>

namespace qf {

// `f` with every unset member at its default: 12 px black text in the
// default family, left-aligned, without spacing or margins.
TextFormat completed(const TextFormat& f);
// The members that hold for whole paragraphs (alignment, leading, margins,
// indent), and the others.
TextFormat paragraphPart(const TextFormat& f);
TextFormat characterPart(const TextFormat& f);

class FormatRuns {
public:
  // Characters [begin, end) share `format` (members unset there take defaults).
  struct Run {
    int begin, end;
    TextFormat format;
    bool operator==(const Run&) const = default;
  };
  bool operator==(const FormatRuns&) const = default;
  const std::vector<Run>& runs() const { return runs_; }

  // A text of `length` characters, all in `f`.
  void reset(int length, const TextFormat& f);
  // Sets the members `f` sets on characters [begin, end).
  void apply(const TextFormat& f, int begin, int end);
  // `count` new characters in `f` before character `at`.
  void insert(int at, int count, const TextFormat& f);
  void erase(int begin, int end);
  // The completed format of character `index`; `fallback` when there is none.
  TextFormat at(int index, const TextFormat& fallback) const;
  // The completed members that are equal over [begin, end); others unset.
  TextFormat common(int begin, int end) const;

private:
  // Makes a run boundary at `at`.
  void split(int at);
  // Joins neighbours of equal format.
  void coalesce();
  std::vector<Run> runs_;
};

} // namespace qf
