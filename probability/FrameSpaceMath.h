// TFrameSpaceMath: the probabilities that a distortion of the frame lands on, or is corrected
// towards, another valid frame; TMathProgress, where the long computation reports how far it is.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>

#include "BinomialMath.h"
#include "Real.h"

// Written by the computing thread and read by the window's timer: each field is atomic, so it is
// read whole, though a reader may see fields from two consecutive reports.
struct TMathProgress {
  std::atomic<std::int32_t> FrameSize{0};  // n of the running computation
  std::atomic<std::int32_t> Capacity{0};   // t
  std::atomic<std::int32_t> Weight{0};     // w - 1 while weight w is under way, w once it is done
  std::atomic<std::int32_t> Radius{0};     // the last distance 1..t finished for it (0 at first)
};

// The code: a frame of n bytes (3 <= n <= 255) correcting t bytes (1 <= t, 2t + 1 <= n), minimum
// distance 2t + 1 over 256 symbols. The channel distorts each byte independently with probability
// x, a distorted byte taking each of its 255 other values alike.
class TFrameSpaceMath : public TBinomMath {
 public:
  // Both are optional and owned by the caller, and must outlive the object.
  explicit TFrameSpaceMath(const std::atomic<bool>* stopFlag = nullptr,
                           TMathProgress* progress = nullptr);

  // The number of valid frames of weight w (an MDS code): 0 for invalid arguments.
  Real WeightDistribution(int n, int t, int w) const;
  // weights[w], w = 0..n: the number of words of weight w in an MDS code of length n and minimum
  // distance d over `alphabet` symbols; for alphabet 256 and d = 2t + 1 the values of
  // WeightDistribution, bit for bit. A code punctured at f positions of this one (f < d) is such a
  // code of length n - f and distance d - f. False, and nothing written, unless
  // 2 <= alphabet <= 256 and 1 <= d <= n <= 255.
  bool MdsWeights(int alphabet, int n, int d, std::array<Real, kMaxN + 1>& weights) const;
  // For a valid frame c' at distance w from the sent one: the probability that the received frame
  // lies at distance b from c'. 0 for invalid arguments.
  Real DistanceProb(int n, int w, int b, TByteProb x) const;
  // The probability that the received frame is another valid frame. -1 for invalid arguments or
  // after a stop request, which is asked once per weight.
  Real MaskingProb(int n, int t, TByteProb x) const;
  // The probability that the received frame lies within t of another valid frame, so that
  // correction leads there. -1 for invalid arguments or after a stop request, which is asked once
  // per radius; progress is reported as it goes, and ends at (n, t, n, t) even after a stop.
  Real AdjacentProb(int n, int t, TByteProb x) const;

  bool StopRequested() const {
    return FStopFlag != nullptr && FStopFlag->load(std::memory_order_relaxed);
  }
  // Calls the step hook, if any; then false, and nothing written, without a progress record.
  bool ReportProgress(int n, int t, int w, int b) const;

  // Called on the computing thread at every progress report, with or without a record: a test
  // slows a run down with it to have time to stop it. Set it before the computation starts.
  void SetStepHook(std::function<void()> hook) { FStepHook = std::move(hook); }

 private:
  const std::atomic<bool>* FStopFlag;
  TMathProgress* FProgress;
  std::function<void()> FStepHook;
};
