// The frame loop of the trial generator.
#include "TrialLoop.h"

#include <algorithm>
#include <cstring>
#include <numeric>
#include <string>

#include "TrialSetup.h"

namespace {

// The worker is the only writer of the counters, so a plain load and store is an increment.
void Bump(std::atomic<std::int32_t>& counter) {
  counter.store(counter.load(std::memory_order_relaxed) + 1, std::memory_order_relaxed);
}

// The speed from this thread's own user-mode time, read with the frame count it belongs to.
void PublishSpeed(std::int32_t frames, TTrialStatistics& stats) {
  const std::int32_t previous = stats.FramesPerSecond.load(std::memory_order_relaxed);
  stats.FramesPerSecond.store(FramesPerSecondFor(frames, CurrentThreadUserMicros(), previous),
                              std::memory_order_relaxed);
}

// k random information bytes, eight from each 64-bit draw.
void FillRandomBytes(TRandomSource& random, int k, TInfoBlock& info) {
  for (int i = 0; i < k; i += 8) {
    const std::uint64_t word = random.Next64();
    std::memcpy(info.data() + i, &word, static_cast<std::size_t>(std::min(8, k - i)));
  }
}

int DrawDistortCount(const TTrialParameters& params, TRandomSource& random,
                     const TBinomRnd* binomial) {
  const int n = params.TrialFrameLen;
  const int w = params.TrialDistortCount;
  switch (params.TrialMode) {
    case kFixedCount:
      return w;
    case kUniformToW:
      return static_cast<int>(random.RandomInt(static_cast<std::uint32_t>(w + 1)));
    case kUniformFromW:
      return static_cast<int>(random.RandomInt(static_cast<std::uint32_t>(n - w + 1))) + w;
    case kBinomialCount:
      return binomial->RandomBinomial(n, params.TrialByteErrorProb);
    default:
      return 0;
  }
}

// XORs d distinct positions, drawn uniformly, with values 1..255; all positions are drawn before
// the first value.
void Distort(TRandomSource& random, int n, int d, std::array<std::uint8_t, 256>& pool,
             TFrameBytes& channel) {
  std::iota(pool.begin(), pool.begin() + n, std::uint8_t{0});
  for (int i = 0; i < d; ++i) {
    const auto r = random.RandomInt(static_cast<std::uint32_t>(n - i));
    std::swap(pool[n - 1 - i], pool[r]);
  }
  for (int i = 0; i < d; ++i) {
    const auto v = static_cast<std::uint8_t>(random.RandomInt(255) + 1);
    channel[pool[n - 1 - i]] ^= v;
  }
}

}  // namespace

void RunTrials(const TTrialParameters& params, const std::atomic<bool>& stop,
               TTrialStatistics& stats, TMLXENGINE& engine, TRandomSource& random,
               const TBinomRnd* binomial) {
  stats.Reset();
  const int n = params.TrialFrameLen;
  const int checkLen = 2 * params.TrialCapacity;
  const int k = n - checkLen;
  TInfoBlock info{};
  TFrameBytes sent{}, channel{}, decoded{}, errVec{};
  std::array<std::uint8_t, 256> pool{};
  std::string msg;
  std::int64_t distortSum = 0;
  constexpr std::int32_t kFramesPerTimeReading = 256;  // a reading costs a system call

  while (!stop.load(std::memory_order_relaxed) &&
         stats.CntFrames.load(std::memory_order_relaxed) < params.TrialFrameCount) {
    FillRandomBytes(random, k, info);
    if (engine.Encode(k, info, checkLen, sent, 1, msg) == TMLXENGINE::kEncoded) {
      std::copy_n(sent.begin(), n, channel.begin());
    } else {
      // No frame was built: both the sent and the channel frame are all zero, as if cleared.
      std::fill_n(sent.begin(), n, std::uint8_t{0});
      std::fill_n(channel.begin(), n, std::uint8_t{0});
    }
    Bump(stats.CntFrames);

    const int d = DrawDistortCount(params, random, binomial);
    if (d >= 1 && d <= n) {
      Distort(random, n, d, pool, channel);
      Bump(stats.CntDistorted);
    }
    distortSum += d;
    stats.DistortTally.Publish(stats.CntFrames.load(std::memory_order_relaxed), distortSum);

    std::copy_n(channel.begin(), n, decoded.begin());
    const int status = engine.Decode(n, decoded, checkLen, errVec, 1, msg);
    const auto asSent = [&] {
      return std::equal(decoded.begin(), decoded.begin() + n, sent.begin());
    };
    switch (status) {
      case TMLXENGINE::kCorrected:
        Bump(asSent() ? stats.CntCorrectedRight : stats.CntCorrectedWrong);
        break;
      case TMLXENGINE::kZeroSyndrome:
        Bump(asSent() ? stats.CntCleanRight : stats.CntCleanWrong);
        break;
      case TMLXENGINE::kNoLocator:
        Bump(stats.CntNoLocator);
        Bump(stats.CntUncorrectable);
        break;
      case TMLXENGINE::kWrongRootCount:
        Bump(stats.CntBadRootCount);
        Bump(stats.CntUncorrectable);
        break;
      case TMLXENGINE::kRootsOutsideFrame:
        Bump(stats.CntRootsOutside);
        Bump(stats.CntUncorrectable);
        break;
      case TMLXENGINE::kVerificationFailed:
        Bump(stats.CntVerifyFailed);
        Bump(stats.CntUncorrectable);
        break;
      default:
        break;  // the engine's argument statuses; admitted parameters never cause them
    }
    const std::int32_t frames = stats.CntFrames.load(std::memory_order_relaxed);
    if (frames % kFramesPerTimeReading == 0) PublishSpeed(frames, stats);
  }
  PublishSpeed(stats.CntFrames.load(std::memory_order_relaxed), stats);
}
