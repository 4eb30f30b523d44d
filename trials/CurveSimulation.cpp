// The binomial-mode runs behind the curves window's simulated points.
#include "CurveSimulation.h"

#include "BinomialRandom.h"
#include "TrialLoop.h"

int TCurveSimulation::Run(const TCurveSimulationSetup& setup, std::span<const Real> probabilities,
                          const std::atomic<bool>& stop, TMLXENGINE& engine, TRandomSource& random,
                          const TPointDone& pointDone) {
  FramesBefore.store(0);
  Stats.Reset();
  const TBinomRnd binomial(random);
  int done = 0;
  for (const Real p : probabilities) {
    TTrialParameters params;
    params.TrialFrameLen = setup.FrameLen;
    params.TrialCapacity = setup.Capacity;
    params.TrialMode = kBinomialCount;
    params.TrialFrameCount = setup.FramesPerPoint;
    params.TrialBitErrorProb = p;
    params.TrialByteErrorProb = ByteErrorProb(p);
    RunTrials(params, stop, Stats, engine, random, &binomial);
    if (Stats.CntFrames.load() < setup.FramesPerPoint) break;
    const km::TSimulatedCounts counts{p,
                                      Stats.CntFrames.load(),
                                      Stats.CntCleanRight.load(),
                                      Stats.CntCorrectedRight.load(),
                                      Stats.CntUncorrectable.load(),
                                      Stats.CntCorrectedWrong.load(),
                                      Stats.CntCleanWrong.load()};
    // The point's frames leave the counter before they join the sum, so that no reader counts
    // them twice.
    Stats.CntFrames.store(0);
    FramesBefore.fetch_add(counts.Frames);
    pointDone(counts);
    ++done;
  }
  return done;
}

std::int64_t TCurveSimulation::FramesDone() const {
  return FramesBefore.load() + Stats.CntFrames.load();
}
