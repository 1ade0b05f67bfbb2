# The breaches the layering tests plant in a copy of fixture/, one per case:
#   qf_layering_case(NAME [FILE path text] [CMAKE text] SAYS error)
# FILE is written into the copy, CMAKE runs after its folders are added (plant.cmake), and SAYS
# is the one error configure must then fail with (white space in it counts as one space). The
# includer defines qf_layering_case.
set(services_rule [[nothing under services/, adservices/ may reach host/:
  services and advertising reach the host only through qf_hostport]])
set(games_rule [[nothing under games/ may reach host/, services/, adservices/:
  games reach the host only through their copy of hostapi]])
set(host_rule [[nothing under host/ may reach games/:
  the host runs games as modules from the application folder and links none of their code]])

qf_layering_case(services_include_line
  FILE services/coins/reaches_host.cpp [[
// A service reading the host's settings.
#include "host/core/settings.hpp"
int coinsFromSettings() { return setting(); }
]]
  CMAKE [[target_sources(qf_coins PRIVATE services/coins/reaches_host.cpp)]]
  SAYS [[qf_coins (under services/) includes "host/core/settings.hpp"
         (services/coins/reaches_host.cpp:2)]] ${services_rule})

# A header no library lists, with its directive spaced out and angle brackets.
qf_layering_case(unlisted_header
  FILE adservices/managers/reaches_host.hpp [[
#pragma once
  #  include <host/core/settings.hpp>
]]
  SAYS [[qf_admanagers (under adservices/) includes <host/core/settings.hpp>
         (adservices/managers/reaches_host.hpp:2)]] ${services_rule})

qf_layering_case(relative_include_path
  FILE games/bubble/logic/reaches_services.cpp [[
#include "../../../services/coins/include/services/coins/coins.hpp"
]]
  SAYS [[bubble_logic (under games/) includes "../../../services/coins/include/services/coins/coins.hpp"
         (games/bubble/logic/reaches_services.cpp:1)]] ${games_rule})

qf_layering_case(host_includes_game_header
  FILE host/plays_the_game.cpp [[
// The host calling into a game's library.
#include "bubble/rules.hpp"
]]
  CMAKE [[target_sources(qfhost PRIVATE host/plays_the_game.cpp)]]
  SAYS [[qfhost (under host/) includes "bubble/rules.hpp" (host/plays_the_game.cpp:2)]] ${host_rule})

qf_layering_case(include_folder
  CMAKE [[target_include_directories(qf_coins PRIVATE ${CMAKE_SOURCE_DIR}/host/core/include)]]
  SAYS [[qf_coins (under services/) is given the include folder host/core/include]] ${services_rule})

qf_layering_case(interface_include_folder
  CMAKE [[target_include_directories(bubble_logic INTERFACE
                                     $<BUILD_INTERFACE:${CMAKE_SOURCE_DIR}/adservices/managers>)]]
  SAYS [[bubble_logic (under games/) is given the include folder $<BUILD_INTERFACE:adservices/managers>]] ${games_rule})

qf_layering_case(include_folder_of_a_target
  CMAKE [[target_include_directories(qf_admanagers PRIVATE $<TARGET_PROPERTY:qf_host,INTERFACE_INCLUDE_DIRECTORIES>)]]
  SAYS [[qf_admanagers (under adservices/) is given the include folder
         $<TARGET_PROPERTY:qf_host,INTERFACE_INCLUDE_DIRECTORIES>]] ${services_rule})

qf_layering_case(services_link
  CMAKE [[target_link_libraries(qf_coins PRIVATE qf_hostcore)]]
  SAYS [[qf_coins (under services/) links qf_hostcore]] ${services_rule})

qf_layering_case(host_links_game
  CMAKE [[target_link_libraries(qfhost PRIVATE bubble_logic)]]
  SAYS [[qfhost (under host/) links bubble_logic]] ${host_rule})
