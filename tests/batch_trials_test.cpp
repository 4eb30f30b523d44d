// The trial loop's batches against its frames one by one: for every mode, NextBatch (and
// NextBatchWithCount, the stratified runs' call) must give the very results that as many calls of
// Next (NextWithCount), decoded by the single decoder, give from the same seed, in batches of
// every size, so that the counts of a run do not depend on the batching.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "BinomialRandom.h"
#include "FrameTrial.h"
#include "RSEngine.h"
#include "RandomSource.h"

namespace {

// Cases supplies one parameter set per mode, and each test runs it through two TFrameTrial
// objects, each with its own engine and its own random source started from the same seed. One
// trial makes frames singly, the other in batches, and ExpectSame compares the results by
// position. The sources are not reseeded between batches, so a batch that drew one number too many
// or too few would also shift the frames after it.
constexpr int kFrames = 700;

struct ModeCase {
  std::string name;
  TTrialParameters params;
};

TTrialParameters Code(int n, int t, int mode) {
  TTrialParameters p;
  p.TrialFrameLen = n;
  p.TrialCapacity = t;
  p.TrialMode = mode;
  return p;
}

std::vector<ModeCase> Cases() {
  std::vector<ModeCase> cases;
  auto fixed = Code(15, 2, kFixedCount);
  fixed.TrialDistortCount = 3;  // past the radius: every failing status comes
  cases.push_back({"fixed count", fixed});
  auto field = Code(60, 5, kFixedCount);
  field.TrialDistortCount = 5;
  field.TrialFieldPolynomial = 0x12D;
  field.TrialRootStep = 7;
  field.TrialFirstRoot = 0;
  cases.push_back({"fixed count, other field", field});
  auto toW = Code(31, 3, kUniformToW);
  toW.TrialDistortCount = 9;
  cases.push_back({"uniform to w", toW});
  auto fromW = Code(40, 4, kUniformFromW);
  fromW.TrialDistortCount = 2;
  cases.push_back({"uniform from w", fromW});
  auto binomial = Code(255, 8, kBinomialCount);
  binomial.TrialBitErrorProb = 0.004L;
  // A byte is wrong when at least one of its 8 bits is, so this must follow from the bit
  // probability above: 1 - 0.996^8 is about 0.0316, or some 8 wrong bytes in 255, right at the
  // radius of 8.
  binomial.TrialByteErrorProb = 1 - std::pow(1 - binomial.TrialBitErrorProb, 8);
  cases.push_back({"binomial", binomial});
  auto erasures = Code(60, 5, kFixedErasures);
  // Three errors and four erasures use up the code exactly: 2 * 3 + 4 = 10 = 2t for t = 5.
  erasures.TrialDistortCount = 3;
  erasures.TrialErasureCount = 4;
  cases.push_back({"fixed erasures", erasures});
  auto randomErasures = Code(30, 3, kRandomErasures);
  randomErasures.TrialErasureProb = 0.05L;
  randomErasures.TrialBitErrorProb = 0.02L;
  randomErasures.TrialByteErrorProb = 1 - std::pow(1 - randomErasures.TrialBitErrorProb, 8);
  cases.push_back({"random erasures", randomErasures});
  auto burst = Code(255, 16, kBurstChannel);
  burst.TrialBurst = {0.01L, 0.2L, 0.001L, 0.3L, 4};
  cases.push_back({"burst, interleaved", burst});
  auto soft = Code(15, 2, kSoftChannel);
  soft.TrialEbN0Db = 4;
  cases.push_back({"soft channel", soft});
  return cases;
}

// Non-fatal checks, so one differing frame reports each field that differs.
void ExpectSame(const TFrameResult& batched, const TFrameResult& single, int frame) {
  EXPECT_EQ(batched.Outcome, single.Outcome) << "frame " << frame;
  EXPECT_EQ(batched.Distorted, single.Distorted) << "frame " << frame;
  EXPECT_EQ(batched.Erased, single.Erased) << "frame " << frame;
  EXPECT_EQ(batched.BlockFrame, single.BlockFrame) << "frame " << frame;
  EXPECT_EQ(batched.Decodings, single.Decodings) << "frame " << frame;
}

TEST(BatchTrials, EveryModeGivesTheFramesOneByOneGive) {
  for (const ModeCase& c : Cases()) {
    SCOPED_TRACE(c.name);
    TMLXENGINE singleEngine, batchEngine;
    TakeCodeField(singleEngine, c.params);
    TakeCodeField(batchEngine, c.params);
    TFrameTrial single(c.params, singleEngine);
    TFrameTrial batched(c.params, batchEngine);
    // Each binomial generator draws from its own trial's source, keeping counts and all other
    // draws in one sequence per side.
    TRandomSource singleRandom(99), batchRandom(99);
    const TBinomRnd singleBinomial(singleRandom), batchBinomial(batchRandom);
    std::vector<TFrameResult> want;
    for (int i = 0; i < kFrames; ++i)
      want.push_back(single.Next(singleRandom, &singleBinomial));
    std::vector<TFrameResult> got;
    const int capacity = batched.BatchCapacity();
    const int sizes[] = {capacity, 1, capacity - 1, 5, capacity};
    // The sizes repeat in a cycle, and the last batch is cut to the frames still missing, so got
    // ends with exactly kFrames results.
    for (int s = 0; static_cast<int>(got.size()) < kFrames; ++s) {
      std::vector<TFrameResult> results(std::min<std::size_t>(sizes[s % 5], kFrames - got.size()));
      batched.NextBatch(batchRandom, &batchBinomial, results);
      got.insert(got.end(), results.begin(), results.end());
    }
    // Indexed by outcome value, which relies on NotCounted being the largest enumerator.
    std::vector<int> outcomes(static_cast<int>(TFrameOutcome::NotCounted) + 1);
    for (int i = 0; i < kFrames; ++i) {
      ExpectSame(got[i], want[i], i);
      ++outcomes[static_cast<int>(want[i].Outcome)];
    }
    // The cases reach beyond the radius: a batch of nothing but clean frames would prove little.
    EXPECT_LT(outcomes[static_cast<int>(TFrameOutcome::CleanRight)], kFrames);
  }
}

TEST(BatchTrials, FramesWithAGivenCountAsOneByOne) {
  for (const ModeCase& c : Cases()) {
    if (c.params.TrialMode != kBinomialCount && c.params.TrialMode != kSoftChannel) continue;
    SCOPED_TRACE(c.name);
    TTrialParameters params = c.params;
    // The count is passed in with each call, so the binomial case runs as a fixed count; the soft
    // channel keeps its own mode.
    if (params.TrialMode != kSoftChannel) params.TrialMode = kFixedCount;
    TMLXENGINE singleEngine, batchEngine;
    TFrameTrial single(params, singleEngine);
    TFrameTrial batched(params, batchEngine);
    // For the binomial case, t = 8, these are 0, 8, 9 and 24 errors. Sources start afresh for each
    // count while both trials are reused.
    for (int d : {0, params.TrialCapacity, params.TrialCapacity + 1, 3 * params.TrialCapacity}) {
      TRandomSource singleRandom(d), batchRandom(d);
      // A batch short of full; the capacity must exceed 3.
      std::vector<TFrameResult> results(batched.BatchCapacity() - 3);
      batched.NextBatchWithCount(batchRandom, d, results);
      for (std::size_t i = 0; i < results.size(); ++i)
        ExpectSame(results[i], single.NextWithCount(singleRandom, d), static_cast<int>(i));
    }
  }
}

}  // namespace
