/*
 * Keeps the formats of a text as sorted runs that follow one another without gaps, and merges,
 * completes and compares formats member by member. Each edit first splits runs at the edges of its
 * range, so that it can treat runs as wholes, and then joins equal neighbours again. Runs store
 * formats as given, with unset members; defaults are filled in only when a format is read through
 * at or common.
 */
#include "text/formats.hpp"

#include <algorithm>
#include <tuple>

namespace qf {
namespace {

// Merging, comparing and taking parts all go through these two lists, so a new TextFormat member
// has to be added to one of them or those operations pass it over.
constexpr auto kParagraphMembers = std::make_tuple(&TextFormat::align, &TextFormat::leading, &TextFormat::leftMargin,
                                                   &TextFormat::rightMargin, &TextFormat::indent);
constexpr auto kCharacterMembers =
    std::make_tuple(&TextFormat::font, &TextFormat::size, &TextFormat::color, &TextFormat::bold, &TextFormat::italic,
                    &TextFormat::underline, &TextFormat::letterSpacing);

template <class Fn> void forMembers(const auto& members, Fn&& fn) {
  std::apply([&](auto... m) { (fn(m), ...); }, members);
}
template <class Fn> void forAllMembers(Fn&& fn) {
  forMembers(kParagraphMembers, fn);
  forMembers(kCharacterMembers, fn);
}

TextFormat only(const TextFormat& f, const auto& members) {
  TextFormat out;
  forMembers(members, [&](auto m) { out.*m = f.*m; });
  return out;
}

} // namespace

void TextFormat::merge(const TextFormat& o) {
  forAllMembers([&](auto m) {
    // Tests whether the member is set, not its value: a bold of false or an indent of 0 still
    // overrides.
    if (o.*m) this->*m = o.*m;
  });
}

TextFormat completed(const TextFormat& f) {
  TextFormat out{.font = fonts::defaultFamily(), .size = 12, .color = 0, .bold = false, .italic = false,
                 .underline = false, .align = TextAlign::Left, .leading = 0, .letterSpacing = 0,
                 .leftMargin = 0, .rightMargin = 0, .indent = 0};
  out.merge(f);
  return out;
}

TextFormat paragraphPart(const TextFormat& f) { return only(f, kParagraphMembers); }
TextFormat characterPart(const TextFormat& f) { return only(f, kCharacterMembers); }

void FormatRuns::reset(int length, const TextFormat& f) {
  runs_.clear();
  if (length > 0) runs_.push_back({0, length, f});
}

void FormatRuns::split(int at) {
  auto it = std::find_if(runs_.begin(), runs_.end(), [&](const Run& r) { return r.begin < at && at < r.end; });
  if (it == runs_.end()) return;
  // The tail takes the old end before the run is cut: splitting [0, 10) at 4 leaves [0, 4) and [4,
  // 10). A position on a boundary or outside the text matches no run and changes nothing.
  Run tail{at, it->end, it->format};
  it->end = at;
  runs_.insert(it + 1, std::move(tail));
}

void FormatRuns::coalesce() {
  std::vector<Run> out;
  for (auto& r : runs_) {
    // Extending the end is enough because the next run begins where the last one stopped.
    if (!out.empty() && out.back().format == r.format) out.back().end = r.end;
    else out.push_back(std::move(r));
  }
  runs_ = std::move(out);
}

void FormatRuns::apply(const TextFormat& f, int begin, int end) {
  if (begin >= end) return;
  split(begin);
  split(end);
  // After the two splits no run straddles an edge, so each lies wholly inside the range or wholly
  // outside.
  for (auto& r : runs_)
    if (r.begin >= begin && r.end <= end) r.format.merge(f);
  coalesce();
}

void FormatRuns::insert(int at, int count, const TextFormat& f) {
  if (count <= 0) return;
  split(at);
  // When the insertion is at the end of the text no run qualifies, and the new one is appended.
  auto pos = std::find_if(runs_.begin(), runs_.end(), [&](const Run& r) { return r.begin >= at; });
  for (auto it = pos; it != runs_.end(); ++it) {
    it->begin += count;
    it->end += count;
  }
  runs_.insert(pos, Run{at, at + count, f});
  coalesce();
}

void FormatRuns::erase(int begin, int end) {
  if (begin >= end) return;
  split(begin);
  split(end);
  std::erase_if(runs_, [&](const Run& r) { return r.begin >= begin && r.end <= end; });
  for (auto& r : runs_)
    if (r.begin >= end) {
      // Closes the gap: erasing [3, 5) moves a run [5, 9) to [3, 7).
      r.begin -= end - begin;
      r.end -= end - begin;
    }
  coalesce();
}

TextFormat FormatRuns::at(int index, const TextFormat& fallback) const {
  for (auto& r : runs_)
    if (index >= r.begin && index < r.end) return completed(r.format);
  return completed(fallback);
}

TextFormat FormatRuns::common(int begin, int end) const {
  std::optional<TextFormat> acc;
  for (auto& r : runs_) {
    if (r.end <= begin || r.begin >= end) continue;
    TextFormat f = completed(r.format);
    if (!acc) {
      acc = f;
      continue;
    }
    forAllMembers([&](auto m) {
      // A member cleared once stays clear, because f is completed and its set value never equals
      // an unset one.
      if ((*acc).*m != f.*m) ((*acc).*m).reset();
    });
  }
  return acc.value_or(TextFormat{});
}

} // namespace qf
