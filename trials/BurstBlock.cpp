// Geometric draws and the distorted bytes of one interleaver block of the burst channel.
#include "BurstBlock.h"

#include <algorithm>
#include <cmath>

namespace {

// From this success probability on, drawing trial by trial (1 / p draws of a few cycles each)
// costs less than the logarithm of an inversion.
constexpr Real kTrialByTrialFrom = 0.125L;

}  // namespace

TGeometricDraw::TGeometricDraw(Real p) {
  if (!(p > 0.0L)) return;  // Never
  if (p >= 1.0L) {
    Method = TMethod::Always;
  } else if (p >= kTrialByTrialFrom) {
    Method = TMethod::ByTrials;
    // p < 1 is at most 1 - 2^-64, so the product fits; the draw is off by less than 2^-64.
    Threshold = static_cast<std::uint64_t>(p * 0x1p64L);
  } else {
    // A p so small that 1 / log(1 - p) overflows a double succeeds once in 10^308 trials.
    const double perLog = 1.0 / static_cast<double>(std::log1p(-p));
    if (std::isfinite(perLog)) {
      Method = TMethod::ByInversion;
      TrialsPerLog = perLog;
    }
  }
}

std::uint32_t TGeometricDraw::Next(TRandomSource& random, std::uint32_t limit) const {
  if (limit == 0) return 1;
  switch (Method) {
    case TMethod::Never:
      return limit + 1;
    case TMethod::Always:
      return 1;
    case TMethod::ByTrials:
      for (std::uint32_t k = 1; k <= limit; ++k)
        if (random.Next64() < Threshold) return k;
      return limit + 1;
    case TMethod::ByInversion: {
      // G = 1 + floor(log U / log(1 - p)), since P(G > k) = P(U <= (1 - p)^k) = (1 - p)^k. U
      // is uniform over the midpoints of 2^53 steps of (0, 1), so that each value of G comes
      // with its probability to within 2^-53.
      const double u = (static_cast<double>(random.Next64() >> 11) + 0.5) * 0x1p-53;
      const double failures = std::log(u) * TrialsPerLog;
      return failures < static_cast<double>(limit) ? static_cast<std::uint32_t>(failures) + 1
                                                   : limit + 1;
    }
  }
  return limit + 1;
}

TBurstBlock::TBurstBlock(const TBurstParams& params, int frameLen)
    : FSojourn{TGeometricDraw(params.B), TGeometricDraw(params.G)},
      FHitGap{TGeometricDraw(params.Eg), TGeometricDraw(params.Eb)} {
  const TBurstChannel channel(params);
  const bool valid = channel.Valid() && frameLen >= 1 && frameLen <= 255;
  // Anything else is refused before a run starts; here it leaves every frame as sent.
  FInterleave = valid ? params.Interleave : 1;
  FByteTimes = valid ? static_cast<std::uint32_t>(params.Interleave * frameLen) : 0;
  FBadShare = channel.BadShare();
}

void TBurstBlock::Draw(TRandomSource& random) {
  std::fill_n(FCounts.begin(), FInterleave, std::uint8_t{0});
  const auto interleave = static_cast<std::uint32_t>(FInterleave);
  int state = random.RandomReal() < FBadShare ? 1 : 0;
  // Within a sojourn every byte is distorted independently with its state's probability, and
  // the sojourn's length does not depend on which: so the gaps are drawn up to the sojourn's end,
  // and the gap that overshoots it is dropped (the next state draws afresh, which the geometric
  // law's lack of memory allows).
  for (std::uint32_t time = 0; time < FByteTimes; state ^= 1) {
    const std::uint32_t left = FByteTimes - time;
    const std::uint32_t end = time + std::min(FSojourn[state].Next(random, left), left);
    const TGeometricDraw& gap = FHitGap[state];
    for (std::uint32_t hit = time + gap.Next(random, end - time) - 1; hit < end;
         hit += gap.Next(random, end - hit - 1)) {
      const std::uint32_t frame = hit % interleave;
      FPositions[frame][FCounts[frame]++] = static_cast<std::uint8_t>(hit / interleave);
    }
    time = end;
  }
}
