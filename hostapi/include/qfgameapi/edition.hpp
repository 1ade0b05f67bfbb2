#pragma once
// Which copy of the game-side API this is. The build names the namespace the
// copy lives in (QF_HOSTAPI_NS: one per module, so same-named classes of two
// modules never meet in RTTI or exception matching) and exactly one edition:
//   QF_HOSTAPI_EDITION_FULL     "0.2", everything
//   QF_HOSTAPI_EDITION_TRIMMED  "0.2", without the class-wide showLeaderboard
//   QF_HOSTAPI_EDITION_EARLY    "0.1.3", without config, insights, game states,
//                               reportGameState, getConfigVariable and the
//                               failure report of calls by name
// Use qf_add_hostapi() (cmake/QfHostApi.cmake) rather than defining these by hand.

#ifndef QF_HOSTAPI_NS
#error "QF_HOSTAPI_NS is not defined: build the game-side API with qf_add_hostapi()"
#endif

#if defined(QF_HOSTAPI_EDITION_FULL) + defined(QF_HOSTAPI_EDITION_TRIMMED) + defined(QF_HOSTAPI_EDITION_EARLY) != 1
#error "define exactly one of QF_HOSTAPI_EDITION_FULL, QF_HOSTAPI_EDITION_TRIMMED, QF_HOSTAPI_EDITION_EARLY"
#endif

// The members that came with version 0.2 (full and trimmed editions).
#if defined(QF_HOSTAPI_EDITION_EARLY)
#define QF_HOSTAPI_V2 0
#else
#define QF_HOSTAPI_V2 1
#endif

// The class-wide form of showLeaderboard (full edition only).
#if defined(QF_HOSTAPI_EDITION_FULL)
#define QF_HOSTAPI_CLASSWIDE_LEADERBOARD 1
#else
#define QF_HOSTAPI_CLASSWIDE_LEADERBOARD 0
#endif
