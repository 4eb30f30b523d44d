// The named codes of the standards, with where each one is defined.
#pragma once

#include <span>
#include <string_view>

#include "CodeParameters.h"

namespace km::codes {

struct TProfile {
  std::string_view Name;    // the key typed after --profile and shown in the list, e.g. "ccsds-223"
  std::string_view Title;   // "CCSDS RS(255,223) E=16"
  std::string_view Source;  // the document that defines it, for the README's table
  TCodeParameters Code;     // with the first of the depths
  // The interleaving depths the standard allows, ascending.
  std::span<const int> Depths;
};

// Every profile, in the order the lists show them.
std::span<const TProfile> Profiles();
// The profile of that name (case-insensitive), or null.
const TProfile* FindProfile(std::string_view name);
// The profile whose code is exactly this one at one of its depths, or null.
const TProfile* ProfileOf(const TCodeParameters& code);

}  // namespace km::codes
