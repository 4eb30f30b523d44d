// The counts of a trial run in 64 bits, and the seqlock through which a worker publishes its own
// so that another thread reads them whole at any time.
#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <thread>

#include "FrameTrial.h"
#include "Real.h"

// Every count of the statistics window, for a run of any length. The verdicts split the frames,
// the causes split the uncorrectable ones (a frame with more erasures than check bytes is refused
// before any decoding, the fifth cause), and DistortSum and ErasedSum cover the same frames:
//   Frames = CleanRight + CorrectedRight + Uncorrectable + CorrectedWrong + CleanWrong
//   Uncorrectable = NoLocator + BadRootCount + RootsOutside + VerifyFailed + TooManyErasures
// A frame is distorted when it arrives other than it was sent: an erased byte that happens to
// keep its value is not distorted.
struct TTrialCounts {
  std::uint64_t Frames = 0;
  std::uint64_t Distorted = 0;  // frames with at least one distorted byte
  std::uint64_t CleanRight = 0;
  std::uint64_t CorrectedRight = 0;
  std::uint64_t Uncorrectable = 0;
  std::uint64_t CorrectedWrong = 0;
  std::uint64_t CleanWrong = 0;
  std::uint64_t NoLocator = 0;
  std::uint64_t BadRootCount = 0;
  std::uint64_t RootsOutside = 0;
  std::uint64_t VerifyFailed = 0;
  std::uint64_t DistortSum = 0;       // distorted bytes over all frames
  std::uint64_t Erased = 0;           // frames with at least one erased byte
  std::uint64_t ErasedSum = 0;        // erased bytes over all frames
  std::uint64_t TooManyErasures = 0;  // refused: more erasures than check bytes

  void Count(const TFrameResult& frame);
  TTrialCounts& operator+=(const TTrialCounts& other);
  bool operator==(const TTrialCounts&) const = default;
  // The mean number of distorted bytes per frame; 0 before the first frame.
  Real AvgDistorted() const;
  // The mean number of erased bytes per frame; 0 before the first frame.
  Real AvgErased() const;
};

// Every field of TTrialCounts, in declaration order: for sums, copies and messages between
// processes without naming each field again.
inline constexpr std::array kTrialCountFields = {
    &TTrialCounts::Frames,         &TTrialCounts::Distorted,     &TTrialCounts::CleanRight,
    &TTrialCounts::CorrectedRight, &TTrialCounts::Uncorrectable, &TTrialCounts::CorrectedWrong,
    &TTrialCounts::CleanWrong,     &TTrialCounts::NoLocator,     &TTrialCounts::BadRootCount,
    &TTrialCounts::RootsOutside,   &TTrialCounts::VerifyFailed,  &TTrialCounts::DistortSum,
    &TTrialCounts::Erased,         &TTrialCounts::ErasedSum,     &TTrialCounts::TooManyErasures};
static_assert(sizeof(TTrialCounts) == kTrialCountFields.size() * sizeof(std::uint64_t),
              "a field of TTrialCounts is missing from kTrialCountFields");

// False for the fields that are not a number of frames: Frames itself and the sums of bytes.
constexpr bool IsFrameCounter(std::uint64_t TTrialCounts::*field) {
  return field != &TTrialCounts::Frames && field != &TTrialCounts::DistortSum &&
         field != &TTrialCounts::ErasedSum;
}

using TCountWords = std::array<std::uint64_t, kTrialCountFields.size()>;
TCountWords ToWords(const TTrialCounts& counts);
TTrialCounts FromWords(const TCountWords& words);

// N words written by one thread and read whole by any other: the sequence number is odd while the
// writer is between its stores, and a reader that sees it change reads again. Every word is an
// atomic, so nothing is ever read half-written; release stores and acquire loads instead of
// fences, which cost nothing more on x86 and which ThreadSanitizer understands. On a cache line of
// its own, so that neighbouring writers do not slow each other down.
template <std::size_t N>
class alignas(64) TSeqlock {
 public:
  using TWords = std::array<std::uint64_t, N>;

  // The one writer; it never waits.
  void Publish(const TWords& words) {
    const std::uint32_t version = Version.load(std::memory_order_relaxed);
    Version.store(version + 1, std::memory_order_relaxed);
    // Release on every word: a reader that sees one new word also sees the odd number before it.
    for (std::size_t i = 0; i < N; ++i)
      Words[i].store(words[i], std::memory_order_release);
    Version.store(version + 2, std::memory_order_release);
  }

  TWords Read() const {
    for (;;) {
      const std::uint32_t before = Version.load(std::memory_order_acquire);
      if (before % 2 == 0) {
        TWords words;
        for (std::size_t i = 0; i < N; ++i)
          words[i] = Words[i].load(std::memory_order_acquire);
        if (Version.load(std::memory_order_relaxed) == before) return words;
      }
      std::this_thread::yield();  // the writer is between its stores
    }
  }

 private:
  std::atomic<std::uint32_t> Version{0};
  std::array<std::atomic<std::uint64_t>, N> Words{};
};
