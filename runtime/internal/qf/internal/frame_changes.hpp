#pragma once
// What of a stage would draw other pixels than at the frame last shown, so
// that an unchanged frame costs neither drawing nor an upload, and a changed
// one only the area that changed.
#include "qf/display.hpp"
#include "qf/geometry.hpp"

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <type_traits>

namespace qf {

class DisplayObject;
class Stage;

// A digest of everything the drawing of `o` and its subtree depends on,
// in the object's own coordinates.
std::uint64_t subtreeDigest(const DisplayObject& o);

// A revision no content had before: content takes one at each change.
std::uint64_t freshRevision();
// For content that cannot tell whether it changed: a new value at every call.
std::uint64_t volatileRevision();

// A 64-bit digest of the values added (plain values without padding;
// strings and optionals by their contents), mixed a word at a time: a frame
// digests every display object, so this must cost a few cycles per value.
// Digests live only in memory; nothing stores them.
class Digest {
public:
  template <class T> void add(const T& v) {
    static_assert(std::has_unique_object_representations_v<T> || std::is_floating_point_v<T> ||
                      std::is_same_v<T, bool>,
                  "padding bytes would make equal values differ");
    if constexpr (sizeof(T) <= sizeof(std::uint64_t)) {
      std::uint64_t word = 0;
      std::memcpy(&word, &v, sizeof(T));
      mix(word);
    } else {
      addBytes(&v, sizeof(T));
    }
  }
  template <class T> void add(const std::optional<T>& v) {
    add(v.has_value());
    if (v) add(*v);
  }
  void add(const std::string& s) {
    add(s.size());
    addBytes(s.data(), s.size());
  }
  template <class T, std::size_t N> void add(const std::array<T, N>& a) {
    for (const T& v : a) add(v);
  }
  void add(const Rect& r) { add(r.x), add(r.y), add(r.width), add(r.height); }
  void add(const Matrix& m) { add(m.a), add(m.b), add(m.c), add(m.d), add(m.tx), add(m.ty); }
  void add(const void* p) { add(reinterpret_cast<std::uintptr_t>(p)); }
  std::uint64_t value() const { return h_; }

private:
  void addBytes(const void* data, std::size_t n) {
    auto* bytes = static_cast<const unsigned char*>(data);
    for (; n >= sizeof(std::uint64_t); n -= sizeof(std::uint64_t), bytes += sizeof(std::uint64_t)) {
      std::uint64_t word;
      std::memcpy(&word, bytes, sizeof word);
      mix(word);
    }
    if (n) {
      std::uint64_t word = 0;
      std::memcpy(&word, bytes, n);
      mix(word ^ (std::uint64_t(n) << 56)); // "ab" and "ab\0" differ
    }
  }
  // Each step is invertible, so two sequences that differ in one word never meet.
  void mix(std::uint64_t word) {
    h_ = (h_ ^ word) * 0x9E3779B97F4A7C15ull;
    h_ ^= h_ >> 32;
  }
  std::uint64_t h_ = 0xcbf29ce484222325ull;
};

template <class... T> std::uint64_t digestOf(const T&... values) {
  Digest d;
  (d.add(values), ...);
  return d.value();
}

// What of the window a frame must draw again: the union of the old and new
// places of every object that changed how it draws (transform, opacity,
// colour transform, filters, visibility, scroll rectangle, mask, children,
// content), grown by the reach of the filters above it, or the whole window
// when the stage's size, colour or quality changed. Objects are compared by
// digests of what their drawing depends on; equal digests mean equal pixels.
// What it saw is kept in each object's frame record, and is where the
// renderer finds which objects meet the area it draws. One check looks at a
// stage: a second one sees records it did not make and draws whole windows.
class FrameChanges {
public:
  FrameChanges();
  // The window rectangle (whole pixels) to draw again, or nothing when the
  // frame shown is still right; everything the first time.
  std::optional<Rect> changed(const Stage& stage);
  // The shown picture was lost (the window was uncovered or resized).
  void invalidate() { stageKey_.reset(); }
  // What this check saw of `o` at its last frame, or null when it did not see it then.
  const DisplayObject::FrameRecord* seen(const DisplayObject& o) const {
    const DisplayObject::FrameRecord& r = o.frameRecord();
    return r.check == id_ && r.frame == frame_ ? &r : nullptr;
  }

private:
  struct Box {
    double l = 0, t = 0, r = 0, b = 0;
    bool empty = true;
    void add(const Box& o);
  };
  Box visit(const DisplayObject& o, const Matrix& parent, double spread, bool root);

  std::uint64_t id_;
  std::optional<std::uint64_t> stageKey_;
  std::uint64_t frame_ = 0;
  Box damage_;
  bool foreign_ = false; // records of another check were seen
};

} // namespace qf
