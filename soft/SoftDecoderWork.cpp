#include "SoftDecoderWork.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "ThresholdDecoder.h"

namespace km::soft {

namespace {

// Writes the `count` smallest of items 0..total-1 by `less` (a strict order) into out[0..count),
// smallest first: one comparison with the largest kept for most items, so that a few smallest of
// a frame cost about one pass.
template <class Item, class Less>
void KeepSmallest(int count, int total, Item* out, Less less) {
  int kept = 0;
  for (int i = 0; i < total; ++i) {
    const auto item = static_cast<Item>(i);
    if (kept == count && !less(item, out[kept - 1])) continue;
    int at = kept < count ? kept++ : kept - 1;
    for (; at > 0 && less(item, out[at - 1]); --at)
      out[at] = out[at - 1];
    out[at] = item;
  }
}

}  // namespace

TSoftDecoder::TWork::TWork(const TSoftDecoderSpec& spec, const TSoftCode& code, TMLXENGINE& engine)
    : Spec(spec), Code(code), Engine(engine) {
  ThetaBySigma.fill(-1);
  if (spec.Kind == TSoftDecoderKind::Osd) {
    Osd = std::make_unique<TOrderedStatistics>(code, engine, spec.Order);
  }
  if (spec.Kind == TSoftDecoderKind::Threshold && spec.Theta <= 0 && code.Sigma > 0) {
    ThetaForCodeSigma = AutoThreshold(code.N, code.CheckCount, code.Sigma);
  }
  if (spec.Kind == TSoftDecoderKind::Chase && spec.Eta >= 1) {
    Batch = std::make_unique<TBatchDecoder>(engine.KernelPathFor(code.N, code.CheckCount));
    const auto capacity = static_cast<std::size_t>(Batch->Capacity());
    BatchWords.resize(capacity);
    for (TBatchWord& word : BatchWords) {
      BatchFrames.push_back(&word.Decoded);
      BatchSyndromes.push_back(&word.Syndromes);
    }
    BatchStatuses.resize(capacity);
  }
}

TSoftDecoder::TWork::~TWork() = default;

TSoftResult TSoftDecoder::TWork::Decode(const TSoftFrame& frame, std::vector<TSoftCandidate>* log) {
  if (Osd) return Osd->Decode(frame, log);
  Frame = &frame;
  Log = log;
  Result = TSoftResult{};
  Sorted = 0;
  SmallestBitsFound = false;
  FoundCount = 0;
  switch (Spec.Kind) {
    case TSoftDecoderKind::Hard:
      DecodeHard();
      break;
    case TSoftDecoderKind::Threshold:
      DecodeThreshold();
      break;
    case TSoftDecoderKind::Gmd:
      DecodeChase(0, true);
      break;
    case TSoftDecoderKind::Chase:
      DecodeChase(Spec.Eta, false);
      break;
    case TSoftDecoderKind::GmdChase:
      DecodeChase(Spec.Eta, true);
      break;
    case TSoftDecoderKind::Random:
      DecodeRandom();
      break;
    case TSoftDecoderKind::Osd:
      break;
  }
  return Result;
}

bool TSoftDecoder::TWork::Try(TFrameBytes& word, std::span<const int> erasures,
                              const TPolynom* syndromes, const TTrialLabel& label) {
  const int n = Code.N;
  if (DecodesToAFoundCodeword(word, erasures)) return false;
  const int status = syndromes ? Engine.DecodeWithSyndromes(n, word, Code.CheckCount,
                                                            Code.FirstRoot, *syndromes, erasures)
                               : Engine.Decode(n, word, Code.CheckCount, Code.FirstRoot, erasures);
  return Judge(word, erasures, status, label);
}

bool TSoftDecoder::TWork::Judge(TFrameBytes& word, std::span<const int> erasures, int status,
                                const TTrialLabel& label) {
  ++Result.Decodings;
  const bool success = status == TMLXENGINE::kCorrected || status == TMLXENGINE::kZeroSyndrome;
  const float metric = success ? Metric(*Frame, word) : 0;
  if (Log) {
    TSoftCandidate& candidate = Log->emplace_back();
    for (int k = 0; k < label.PatternBits; ++k)
      candidate.Trial += ((label.Pattern >> k) & 1) ? '1' : '0';
    if (label.Draw >= 0) candidate.Trial.append(1, '#').append(std::to_string(label.Draw));
    candidate.Erasures.assign(erasures.begin(), erasures.end());
    candidate.Status = status;
    if (success) {
      candidate.Codeword = word;
      candidate.Metric = metric;
    }
  }
  if (!success) return false;
  Remember(word);
  if (Result.Found && metric >= Result.Metric) return false;
  Result.Found = true;
  Result.Codeword = word;
  Result.Metric = metric;
  if (Log) Result.Chosen = static_cast<int>(Log->size()) - 1;
  Result.ProvedMostLikely = ProvedMostLikely(word, metric);
  return Result.ProvedMostLikely;
}

bool TSoftDecoder::TWork::DecodesToAFoundCodeword(const TFrameBytes& word,
                                                  std::span<const int> erasures) const {
  const int n = Code.N;
  for (int i = 0; i < FoundCount; ++i) {
    const TFrameBytes& codeword = Found[i];
    int unerasedErrors = 0;
    for (int p = 0; p < n; ++p)
      unerasedErrors += word[p] != codeword[p];
    for (const int p : erasures)
      unerasedErrors -= word[p] != codeword[p];
    if (2 * unerasedErrors + std::ssize(erasures) <= Code.CheckCount) return true;
  }
  return false;
}

void TSoftDecoder::TWork::Remember(const TFrameBytes& codeword) {
  if (FoundCount == static_cast<int>(Found.size())) return;
  for (int i = 0; i < FoundCount; ++i) {
    if (std::equal(codeword.begin(), codeword.begin() + Code.N, Found[i].begin())) return;
  }
  Found[FoundCount++] = codeword;
}

void TSoftDecoder::TWork::SortLeastReliable(int count) {
  const int n = Code.N;
  count = std::min(count, n);
  if (count <= Sorted) return;
  // Ties go to the earlier byte, so that the order is a function of the frame alone.
  const auto& reliability = Frame->Reliability;
  const auto less = [&](std::uint8_t a, std::uint8_t b) {
    return reliability[a] < reliability[b] || (reliability[a] == reliability[b] && a < b);
  };
  if (4 * count < n) {
    KeepSmallest(count, n, Order.data(), less);
  } else {
    for (int p = 0; p < n; ++p)
      Order[p] = static_cast<std::uint8_t>(p);
    std::sort(Order.begin(), Order.begin() + n, less);
  }
  Sorted = count;
}

bool TSoftDecoder::TWork::ProvedMostLikely(const TFrameBytes& word, float metric) {
  const int frameBits = kSymbolBits * Code.N;
  const int distance = std::min(Code.CheckCount + 1, frameBits);
  int differingBits = 0;
  for (int p = 0; p < Code.N; ++p) {
    if (word[p] != Frame->Hard[p])
      differingBits += std::popcount(static_cast<unsigned>(word[p] ^ Frame->Hard[p]));
  }
  int needed = distance - differingBits;
  if (needed <= 0) return metric <= 0;
  if (!SmallestBitsFound) {
    // The `distance` least reliable bytes hold `distance` bits no more reliable than the last of
    // them, so the `distance` smallest |L| of the frame all lie in those bytes.
    const int bytes = std::min(distance, Code.N);
    SortLeastReliable(bytes);
    const auto& llr = Frame->Llr;
    const auto bitOf = [&](std::uint16_t i) {
      return kSymbolBits * Order[i / kSymbolBits] + i % kSymbolBits;
    };
    // Candidate i is bit i % 8 of the (i / 8)-th least reliable byte.
    KeepSmallest(distance, kSymbolBits * bytes, BitOrder.data(),
                 [&](std::uint16_t a, std::uint16_t b) {
                   return std::fabs(llr[bitOf(a)]) < std::fabs(llr[bitOf(b)]);
                 });
    for (int i = 0; i < distance; ++i)
      BitOrder[i] = static_cast<std::uint16_t>(bitOf(BitOrder[i]));
    SmallestBitsFound = true;
  }
  // At most |D| of the `distance` smallest lie in D, so they hold the `needed` smallest outside.
  float bound = 0;
  for (int i = 0; i < distance && needed > 0; ++i) {
    const int bit = BitOrder[i];
    const int p = bit / kSymbolBits;
    if (((word[p] ^ Frame->Hard[p]) >> (bit % kSymbolBits)) & 1) continue;
    bound += std::fabs(Frame->Llr[bit]);
    --needed;
  }
  return metric <= bound;
}

}  // namespace km::soft
