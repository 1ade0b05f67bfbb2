/*
 * Builds the services that depend on others: the texts, the labels that use them, then the audio
 * facade. The caller must have filled storage, fonts, effects and music beforehand, because all
 * four are dereferenced.
 */
#include "front_services.hpp"

#include "fallingblocks/logic/abilities.hpp"
#include "fallingblocks/logic/game_const.hpp"

namespace fallingblocks {

void FrontServices::finish(qf::RandomSource& source) {
  platformRandom = &source;
  texts = std::make_unique<Texts>(language);
  Placeholders values;
  for (std::size_t i = 0; i < values.abilityCosts.size(); ++i) values.abilityCosts[i] = ABILITIES_COST[i];
  values.version = std::string(GameConst::VERSION);
  labels = std::make_unique<LabelKit>(LabelKit{*fonts, *texts, values});
  audio = std::make_unique<Audio>(AudioPorts{*storage, *effects, *music, source});
}

} // namespace fallingblocks
