// The burst channel of the trial generator: which bytes of each frame of one interleaver block
// the Gilbert-Elliott chain distorts, drawn sojourn by sojourn and gap by gap instead of one draw
// per byte time.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "BurstChannel.h"
#include "RandomSource.h"

// The number of independent trials of success probability p up to and including the first
// success: P(G > k) = (1 - p)^k. Rare successes come from one inversion of a uniform draw (each
// value of G to within 2^-53 of its probability), frequent ones from a 64-bit draw per trial
// (within 2^-64), which is cheaper than a logarithm while p is large.
class TGeometricDraw {
 public:
  // p in [0, 1]; 0 never succeeds.
  explicit TGeometricDraw(Real p);

  // 1..limit, or limit + 1 when the first success comes after `limit` trials or never. Draws
  // nothing when limit is 0 or the outcome is certain.
  std::uint32_t Next(TRandomSource& random, std::uint32_t limit) const;

 private:
  enum class TMethod : std::uint8_t { Never, Always, ByTrials, ByInversion };
  TMethod Method = TMethod::Never;
  std::uint64_t Threshold = 0;  // ByTrials: a trial succeeds when a 64-bit draw is below it
  double TrialsPerLog = 0;      // ByInversion: 1 / log(1 - p), negative
};

// One block of TBurstParams::Interleave frames of n bytes: frame j takes the byte times j,
// j + I, ..., j + (n - 1) I of the block, and the chain starts the block in its stationary state.
// Holds the distorted positions of every frame of the last block drawn; allocates nothing.
class TBurstBlock {
 public:
  // A valid channel (TBurstChannel::Valid) and 1 <= frameLen <= 255; anything else distorts
  // nothing, in blocks of one frame.
  TBurstBlock(const TBurstParams& params, int frameLen);

  int Interleave() const { return FInterleave; }

  // A new block: the state at the first byte time, then each sojourn's length and the gaps between
  // the distorted bytes within it.
  void Draw(TRandomSource& random);

  // The distorted positions of frame j (0 <= j < Interleave) of the block, increasing.
  std::span<const std::uint8_t> Positions(int frame) const {
    const auto j = static_cast<std::size_t>(frame);
    return {FPositions[j].data(), FCounts[j]};
  }

 private:
  static constexpr int kMaxFrames = TBurstChannel::kMaxInterleave;

  int FInterleave = 1;
  std::uint32_t FByteTimes = 0;  // Interleave * n
  Real FBadShare = 0;
  std::array<TGeometricDraw, 2> FSojourn;  // good, bad: byte times until the state changes
  std::array<TGeometricDraw, 2> FHitGap;   // byte times from one distorted byte to the next
  std::array<std::uint8_t, kMaxFrames> FCounts{};
  std::array<std::array<std::uint8_t, 255>, kMaxFrames> FPositions{};
};
