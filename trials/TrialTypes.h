// The trial generator's parameters and the statistics its worker publishes while it runs.
#pragma once

#include <atomic>
#include <cstdint>

#include "BurstChannel.h"
#include "Real.h"

// Distortion modes: how many bytes of each frame the channel distorts, and which ones.
enum TTrialMode : std::int32_t {
  kFixedCount = 1,     // exactly w
  kUniformToW = 2,     // uniform over 0..w
  kUniformFromW = 3,   // uniform over w..n
  kBinomialCount = 4,  // binomial over 0..n with the byte error probability q
  kBurstChannel = 7,   // the burst channel behind a byte interleaver (TrialBurst)
};

// Set by the statistics window while no run is on; a run only reads them.
struct TTrialParameters {
  std::int32_t TrialFrameLen = 3;        // n, 3..255
  std::int32_t TrialCapacity = 1;        // t: 2t check bytes, k = n - 2t information bytes
  std::int32_t TrialDistortCount = 0;    // w, 0..n (modes 1 to 3)
  std::int32_t TrialMode = kFixedCount;  // 1..4 or 7
  std::int32_t TrialFrameCount = 1000000;
  Real TrialBitErrorProb = 0;   // p; -1 when the window's text is not a number
  Real TrialByteErrorProb = 0;  // q = 1 - (1 - p)^8, set when a run starts
  // Mode 7: the Gilbert-Elliott states at byte level and the depth of the interleaver. A
  // probability is -1 when the window's text is not a number.
  TBurstParams TrialBurst;
};

// The running sum of the distortion counts together with the number of frames it covers. The pair
// is published under a sequence number (a seqlock of atomics), so that a reader never divides one
// moment's sum by another moment's count. The sum is exact as an integer, and an 80-bit real holds
// any 64-bit integer exactly, so the mean equals the one a running 80-bit sum would give.
class TDistortTally {
 public:
  // The worker alone publishes; no reader ever waits for it.
  void Publish(std::int32_t frames, std::int64_t sum);
  // The mean number of distorted bytes per frame of one published moment; 0 before the first frame.
  Real Mean() const;

 private:
  std::atomic<std::uint32_t> version_{0};  // odd while a pair is being written
  std::atomic<std::int32_t> frames_{0};
  std::atomic<std::int64_t> sum_{0};
};

// Written by the worker alone and read by the window while the worker runs. Every value is atomic
// so that a reader never sees one half-written; the counters may be read at slightly different
// moments, off by the frame in progress.
struct TTrialStatistics {
  std::atomic<std::int32_t> CntFrames{0};
  std::atomic<std::int32_t> CntDistorted{0};
  std::atomic<std::int32_t> CntCleanRight{0};
  std::atomic<std::int32_t> CntCorrectedRight{0};
  std::atomic<std::int32_t> CntUncorrectable{0};
  std::atomic<std::int32_t> CntCorrectedWrong{0};
  std::atomic<std::int32_t> CntCleanWrong{0};
  std::atomic<std::int32_t> CntNoLocator{0};
  std::atomic<std::int32_t> CntBadRootCount{0};
  std::atomic<std::int32_t> CntRootsOutside{0};
  std::atomic<std::int32_t> CntVerifyFailed{0};
  TDistortTally DistortTally;
  // Frames per second of the worker's user-mode processor time, which the worker measures with
  // the frame count every few hundred frames and at the end of the run; 0 until a second is used.
  std::atomic<std::int32_t> FramesPerSecond{0};

  void Reset();
  // The mean number of distorted bytes per generated frame; 0 before the first frame.
  Real AvgDistortCount() const { return DistortTally.Mean(); }
};
