// The allotment of frames to the strata and the combined estimate of their counts.
#include "Strata.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace {

// The two-sided 95% point of the normal distribution, and ln(1 / 0.05) for the one-sided bound
// of an outcome that a set of strata did not show.
constexpr Real kNormal95 = 1.9599639845400542355L;
constexpr Real kUnseenBound95 = 2.9957322735539909934L;

// Shares `frames` out in proportion to `parts` (not all zero) by largest remainders, ties to the
// earlier part, so that the sum is exact.
std::vector<std::uint64_t> Apportion(std::uint64_t frames, const std::vector<Real>& parts) {
  const Real sum = std::accumulate(parts.begin(), parts.end(), Real{0});
  std::vector<std::uint64_t> whole(parts.size());
  std::vector<Real> rest(parts.size());
  std::uint64_t given = 0;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    const Real exact = static_cast<Real>(frames) * (parts[i] / sum);
    whole[i] = std::min(frames, static_cast<std::uint64_t>(std::floor(exact)));
    rest[i] = exact - static_cast<Real>(whole[i]);
    given += whole[i];
  }
  std::vector<std::size_t> order(parts.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  std::stable_sort(order.begin(), order.end(),
                   [&rest](std::size_t a, std::size_t b) { return rest[a] > rest[b]; });
  // The floors fall short of the sum by less than one frame per part.
  for (std::size_t i = 0; given < frames; i = (i + 1) % order.size(), ++given)
    ++whole[order[i]];
  return whole;
}

}  // namespace

TStrata AllotStrata(const TOutcomeModel& model, const TCountDistribution& count,
                    std::uint64_t frames) {
  TStrata strata;
  const int n = count.FrameLen();
  const int t = model.Capacity();
  if (n == 0 || model.FrameLen() != n || frames == 0) return strata;
  strata.Capacity = t;

  Real beyond = 0;
  for (int u = t + 1; u <= n; ++u)
    beyond += count.Prob(u);
  std::vector<int> low, high;
  for (int u = 0; u <= n; ++u) {
    const Real weight = count.Prob(u);
    if (weight <= 0) continue;
    if (u <= t) {
      low.push_back(u);
    } else if (weight >= kNegligibleStratum * beyond) {
      high.push_back(u);
    } else {
      strata.LeftOutWeight += weight;
    }
  }
  const std::uint64_t strataCount = low.size() + high.size();
  if (strataCount == 0) return strata;
  const std::uint64_t floor = std::min(kStratumFloor, frames / strataCount);
  const std::uint64_t rest = frames - floor * strataCount;
  std::uint64_t checks = 0;
  if (high.empty()) {
    checks = rest;
  } else if (!low.empty()) {
    checks = static_cast<std::uint64_t>(static_cast<Real>(rest) * kCheckShare);
  }

  std::vector<std::uint64_t> lowFrames;
  if (!low.empty()) lowFrames = Apportion(checks, std::vector<Real>(low.size(), 1));
  std::vector<std::uint64_t> highFrames;
  if (!high.empty()) {
    Real weights = 0, deviations = 0;
    std::vector<Real> weight(high.size()), deviation(high.size());
    for (std::size_t i = 0; i < high.size(); ++i) {
      const Real pe = model.DecoderErrorGiven(high[i]);
      weight[i] = count.Prob(high[i]);
      deviation[i] = weight[i] * std::sqrt(pe * (1 - pe));
      weights += weight[i];
      deviations += deviation[i];
    }
    std::vector<Real> parts(high.size());
    for (std::size_t i = 0; i < high.size(); ++i) {
      parts[i] = deviations > 0 ? weight[i] / weights / 2 + deviation[i] / deviations / 2
                                : weight[i] / weights;
    }
    highFrames = Apportion(rest - checks, parts);
  }

  // The check strata, then those beyond t: in increasing u.
  const auto add = [&](const std::vector<int>& us, const std::vector<std::uint64_t>& extra) {
    for (std::size_t i = 0; i < us.size(); ++i) {
      if (floor + extra[i] > 0) {
        strata.Strata.push_back({us[i], count.Prob(us[i]), floor + extra[i]});
      } else if (us[i] > t) {
        strata.LeftOutWeight += count.Prob(us[i]);
      }
    }
  };
  add(low, lowFrames);
  add(high, highFrames);
  return strata;
}

const TStratifiedShare& TStratifiedEstimate::Of(std::uint64_t TTrialCounts::*counter) const {
  const auto field = std::find(kTrialCountFields.begin(), kTrialCountFields.end(), counter);
  return Shares[static_cast<std::size_t>(field - kTrialCountFields.begin())];
}

TStratifiedShare& TStratifiedEstimate::Of(std::uint64_t TTrialCounts::*counter) {
  const auto field = std::find(kTrialCountFields.begin(), kTrialCountFields.end(), counter);
  return Shares[static_cast<std::size_t>(field - kTrialCountFields.begin())];
}

TStratifiedEstimate CombineStrata(const TStrata& strata, std::span<const TTrialCounts> counts) {
  TStratifiedEstimate estimate;
  const std::size_t size = std::min(strata.Strata.size(), counts.size());
  Real unsimulated = strata.LeftOutWeight;  // beyond t, without frames
  for (std::size_t s = 0; s < size; ++s) {
    estimate.Counts += counts[s];
    if (counts[s].Frames == 0 && strata.Strata[s].Distorted > strata.Capacity)
      unsimulated += strata.Strata[s].Weight;
  }
  for (const auto counter : kTrialCountFields) {
    TStratifiedShare& share = estimate.Of(counter);
    const bool outcome = IsFrameCounter(counter);
    Real variance = 0, unseenAbove = 0, unseenBelow = 0;
    for (std::size_t s = 0; s < size; ++s) {
      const std::uint64_t frames = counts[s].Frames;
      if (frames == 0) continue;
      const TStratum& stratum = strata.Strata[s];
      const Real m = static_cast<Real>(frames);
      const std::uint64_t x = counts[s].*counter;
      const Real observed = static_cast<Real>(x) / m;
      share.Share += stratum.Weight * observed;
      share.Seen = share.Seen || x > 0;
      if (!outcome) continue;
      variance += stratum.Weight * stratum.Weight * observed * (1 - observed) / m;
      if (stratum.Distorted > strata.Capacity) {
        const Real bound = kUnseenBound95 * stratum.Weight / m;
        if (x == 0) unseenAbove = std::max(unseenAbove, bound);
        if (x == frames) unseenBelow = std::max(unseenBelow, bound);
      }
    }
    if (!outcome) {
      share.Lower = share.Upper = share.Share;
      continue;
    }
    share.StdError = std::sqrt(variance);
    share.Lower = std::max(Real{0}, share.Share - kNormal95 * share.StdError - unseenBelow);
    share.Upper =
        std::min(Real{1}, share.Share + kNormal95 * share.StdError + unseenAbove + unsimulated);
  }
  return estimate;
}
