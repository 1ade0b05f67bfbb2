#pragma once
// The parts of a <place> or <key> element: the state it gives its object,
// tweening, and filters.
#include "qf/movie_clip.hpp"
#include "xml_reader.hpp"

#include <memory>
#include <string_view>
#include <vector>

namespace qf::clip {

// Attributes that give a state: transform, alpha, colour transform, visibility.
extern const std::vector<const char*> STATE_ATTRIBUTES;

// The state `e` gives, with what it leaves out taken from `base`.
PlacedState readState(const Element& e, PlacedState base);
// Whether `e` asks to tween towards the next keyframe.
bool readTween(const Element& e);

bool isFilterTag(std::string_view tag);
std::shared_ptr<const Filter> readFilter(pugi::xml_node node, const XmlText& text);

} // namespace qf::clip
