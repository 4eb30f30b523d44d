// Every text the trial runner prints: help, error lines, the names of the counters in each output
// format and the progress line's pieces.
#pragma once

#include <cstddef>
#include <string_view>

namespace km::runner::texts {

inline constexpr std::string_view kProgramName = "kestrum-mirolex-trials";

inline constexpr std::string_view kHelp =
    "Usage: kestrum-mirolex-trials --n N --t T --mode M [--w W] (--p P | --sweep LIST |\n"
    "                              --sweep-log FROM:TO:COUNT) --frames F [OPTION]...\n"
    "Sends random frames of a Reed-Solomon code over GF(2^8) (2T check bytes, first root alpha)\n"
    "through a distorting channel, decodes them and counts the decoder's verdicts.\n"
    "\n"
    "  --n N            frame length, 3..255\n"
    "  --t T            errors corrected, 1..127, with 2T < N\n"
    "  --mode M         distorted bytes per frame: 1 exactly W, 2 uniform over 0..W,\n"
    "                   3 uniform over W..N, 4 binomial, each byte with 1 - (1 - P)^8\n"
    "  --w W            0..N (modes 1 to 3; default 0)\n"
    "  --p P            bit error probability, 0..1, with a point or a comma (mode 4 only)\n"
    "  --sweep LIST     several values of P in one call, one output row each: 0.01,0.02\n"
    "                   (with semicolons between them, a comma is a decimal mark: 0,01;0,02)\n"
    "  --sweep-log FROM:TO:COUNT   COUNT values of P spaced evenly in logarithm, 0 < FROM, TO <= "
    "1\n"
    "  --frames F       frames per value of P, 1..10^15; k, M, G multiply by 10^3, 10^6, 10^9\n"
    "  --threads K      workers on this machine, 1..1024 (default: every core)\n"
    "  --seed S         0..2^64-1; the counts depend on the seed and F only, never on K or on the\n"
    "                   number of MPI processes (default: drawn from the clock and printed)\n"
    "  --format FORMAT  table (default), csv or json\n"
    "  --help           show this help and exit\n"
    "  --version        show the version and exit\n"
    "\n"
    "On a terminal a progress line goes to stderr. Ctrl-C or SIGTERM stops between frames, prints\n"
    "the counts so far marked as partial and exits with 130. Wrong arguments: exit 2.\n";

// Each error line is "<program>: <option> <what>".
inline constexpr std::string_view kUnknownOption = "is not an option; see --help";
inline constexpr std::string_view kStrayArgument = "is not an option; options begin with --";
inline constexpr std::string_view kMissingValue = "needs a value";
inline constexpr std::string_view kMissingOption = "is required";
inline constexpr std::string_view kExpectedInteger = "expects an integer ";
inline constexpr std::string_view kExpectedProbability = "expects a probability 0..1";
inline constexpr std::string_view kExpectedLogSweep =
    "expects FROM:TO:COUNT with 0 < FROM, TO <= 1 and COUNT 1..1000";
inline constexpr std::string_view kExpectedSweep =
    "expects probabilities 0..1 separated by commas (or by semicolons)";
inline constexpr std::string_view kExpectedFrames =
    "expects a frame count 1..10^15, optionally with k, M or G";
inline constexpr std::string_view kExpectedFormat = "expects table, csv or json";
inline constexpr std::string_view kOneProbabilitySource =
    "excludes --p, --sweep and --sweep-log: give one of them";
inline constexpr std::string_view kNeedsProbability = "4 needs --p, --sweep or --sweep-log";
inline constexpr std::string_view kProbabilityOnlyInBinomialMode =
    "is used only by --mode 4; modes 1 to 3 distort a number of bytes set by --w";
inline constexpr std::string_view kNoValue = "takes no value";

// The counters in output order: the column name of CSV and JSON and the label of the table.
struct TCounterName {
  std::string_view column;
  std::string_view label;
};
inline constexpr TCounterName kDistorted{"distorted", "distorted"};
inline constexpr TCounterName kCleanRight{"clean_right", "clean, right"};
inline constexpr TCounterName kCorrectedRight{"corrected_right", "corrected, right"};
inline constexpr TCounterName kUncorrectable{"uncorrectable", "uncorrectable"};
inline constexpr TCounterName kCorrectedWrong{"corrected_wrong", "corrected, wrong"};
inline constexpr TCounterName kCleanWrong{"clean_wrong", "clean, wrong (masked)"};
inline constexpr TCounterName kNoLocator{"no_locator", "  no locator"};
inline constexpr TCounterName kBadRootCount{"bad_root_count", "  wrong root count"};
inline constexpr TCounterName kRootsOutside{"roots_outside", "  roots outside the frame"};
inline constexpr TCounterName kVerifyFailed{"verify_failed", "  verification failed"};
inline constexpr std::string_view kShareSuffix = "_share";
// The exact model beside a counter: its expected share; the counter's deviation from the
// expected count in standard errors where the normal approximation holds (else no value); after
// every other column, the exact two-sided tail probability of the count.
inline constexpr std::string_view kExpectedSuffix = "_expected_share";
inline constexpr std::string_view kDeviationSuffix = "_deviation";
inline constexpr std::string_view kAvgExpectedColumn = "avg_distorted_expected";
inline constexpr std::string_view kTailSuffix = "_tail_probability";
inline constexpr std::string_view kNoValueText = "null";

inline constexpr std::string_view kModeNames[] = {"", "exactly w", "uniform 0..w", "uniform w..n",
                                                  "binomial"};
// printf formats of the table: the heading (n, t, mode, its name, w, seed, frames, threads,
// processes), each row's first line (p, frames, seconds, frames per wall-clock and per processor
// second), its column heads and lines (label, count, share, and where the model has one, the
// expected share and, as the statistics window shows it, the deviation in standard errors or the
// tail probability), and the mean (with the expected one).
inline constexpr char kTableHeading[] =
    "n = %d, t = %d, mode %d (%s), w = %d, seed %llu, %llu frames, %d threads x %d process(es)\n";
inline constexpr char kTableRowHeading[] =
    "\np = %s: %llu frames in %.2f s, %.0f frames/s, %.0f frames/s per CPU second\n";
inline constexpr char kTablePartial[] = "PARTIAL: stopped before the end\n";
inline constexpr char kTableColumnHeads[] = "  %-28s %18s %14s %14s %13s\n";
inline constexpr char kTableCount[] = "  %-28s %18llu %14.6g\n";
inline constexpr char kTableCountExpected[] = "  %-28s %18llu %14.6g %14.6Lg %s\n";
inline constexpr std::size_t kTableDeviationWidth = 13;  // P = 1.2E-4900
inline constexpr char kTableAverage[] = "  %-28s %18.6f\n";
inline constexpr char kTableAverageExpected[] = "  %-28s %18.6f %14s %14.6Lf\n";
inline constexpr char kCountHead[] = "count";
inline constexpr char kShareHead[] = "share";
inline constexpr char kExpectedHead[] = "expected";
inline constexpr char kDeviationHead[] = "deviation";
inline constexpr char kAverageLabel[] = "distorted bytes per frame";

// The progress line: row, rows, frames done, frames in all, share done in percent, frames per
// second; then, once the speed is known, the time left (H:MM:SS, or <0:00:01).
inline constexpr char kProgress[] = "p %d/%d: %llu of %llu frames (%.1f%%), %.0f frames/s";
inline constexpr char kProgressLeft[] = ", %s left";

}  // namespace km::runner::texts
