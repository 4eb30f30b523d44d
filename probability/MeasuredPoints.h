// Measured points that a user overlays on the curves: read from a CSV of their own, each a value
// of the axis (p, or Eb/N0 in dB) and a share, optionally with its interval.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Real.h"

namespace km {

struct TMeasuredPoint {
  std::optional<Real> P;     // in (0, 1]
  std::optional<Real> EbN0;  // in dB
  Real Share = 0;            // in [0, 1]
  // Both or neither: low <= share <= high, within [0, 1].
  std::optional<Real> Low;
  std::optional<Real> High;
  bool operator==(const TMeasuredPoint&) const = default;
};

enum class TMeasuredProblem {
  None,
  NoHeader,    // the text holds no line
  NoAxis,      // neither a column p nor ebn0
  NoShare,     // no column share
  OneBound,    // low without high, or high without low
  Ragged,      // a row has another number of fields than the header
  NotANumber,  // a field of a column read is no number
  OutOfRange,  // p outside (0, 1], a share or bound outside [0, 1], or low > share or high < share
  NoRows,      // a header and nothing under it
};

struct TMeasuredReading {
  std::vector<TMeasuredPoint> Points;
  bool HasP = false;
  bool HasEbN0 = false;
  TMeasuredProblem Problem = TMeasuredProblem::None;
  int Line = 0;        // of the problem, counted from 1
  std::string Column;  // of the problem, as the header names it
};

// The first line names the columns: p or ebn0 (also eb/n0), or both; share; optionally low and
// high; any others are left alone; names in any case, blanks around them ignored. Fields are
// separated by the first of tab, semicolon and comma that the header holds, and may be quoted;
// a decimal comma is read where commas do not separate fields. Blank lines and lines starting
// with # are skipped, a UTF-8 byte order mark and CR line ends too. The points in the file's
// order, or the first problem and where it is.
TMeasuredReading ReadMeasuredPoints(std::string_view text);

}  // namespace km
