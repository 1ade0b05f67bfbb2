#pragma once
// libsndfile, opened when the first sound is decoded: with the codecs it pulls
// in it is a dozen libraries to load and bind, and many runs decode nothing.
#include <sndfile.h>

namespace qf::sndfile {

#define QF_SNDFILE_FUNCTIONS(X) X(open_virtual) X(strerror) X(readf_float) X(readf_short) X(close)

// libsndfile's functions of the same names, without their prefix.
struct Library {
#define QF_SNDFILE_DECLARE(name) decltype(&::sf_##name) name;
  QF_SNDFILE_FUNCTIONS(QF_SNDFILE_DECLARE)
#undef QF_SNDFILE_DECLARE
};

// Null when libsndfile cannot be opened (the reason is logged once).
const Library* library();

} // namespace qf::sndfile
