// Counting frames into 64-bit counts, and their sums.
#include "TrialCounts.h"

void TTrialCounts::Count(const TFrameResult& frame) {
  ++Frames;
  Distorted += frame.Distorted >= 1;
  DistortSum += static_cast<std::uint64_t>(frame.Distorted);
  Erased += frame.Erased >= 1;
  ErasedSum += static_cast<std::uint64_t>(frame.Erased);
  const auto uncorrectable = [this](std::uint64_t& cause) {
    ++cause;
    ++Uncorrectable;
  };
  switch (frame.Outcome) {
    case TFrameOutcome::CleanRight:
      ++CleanRight;
      break;
    case TFrameOutcome::CorrectedRight:
      ++CorrectedRight;
      break;
    case TFrameOutcome::CorrectedWrong:
      ++CorrectedWrong;
      break;
    case TFrameOutcome::CleanWrong:
      ++CleanWrong;
      break;
    case TFrameOutcome::NoLocator:
      uncorrectable(NoLocator);
      break;
    case TFrameOutcome::BadRootCount:
      uncorrectable(BadRootCount);
      break;
    case TFrameOutcome::RootsOutside:
      uncorrectable(RootsOutside);
      break;
    case TFrameOutcome::VerifyFailed:
      uncorrectable(VerifyFailed);
      break;
    case TFrameOutcome::TooManyErasures:
      uncorrectable(TooManyErasures);
      break;
    case TFrameOutcome::NotCounted:
      break;
  }
}

TTrialCounts& TTrialCounts::operator+=(const TTrialCounts& other) {
  for (auto field : kTrialCountFields)
    this->*field += other.*field;
  return *this;
}

Real TTrialCounts::AvgDistorted() const {
  // An 80-bit real holds every 64-bit count exactly, so the quotient is rounded once.
  return Frames > 0 ? static_cast<Real>(DistortSum) / static_cast<Real>(Frames) : Real{0};
}

Real TTrialCounts::AvgErased() const {
  return Frames > 0 ? static_cast<Real>(ErasedSum) / static_cast<Real>(Frames) : Real{0};
}

TCountWords ToWords(const TTrialCounts& counts) {
  TCountWords words{};
  for (std::size_t i = 0; i < kTrialCountFields.size(); ++i)
    words[i] = counts.*kTrialCountFields[i];
  return words;
}

TTrialCounts FromWords(const TCountWords& words) {
  TTrialCounts counts;
  for (std::size_t i = 0; i < kTrialCountFields.size(); ++i)
    counts.*kTrialCountFields[i] = words[i];
  return counts;
}
