// Chase's test vectors, with or without GMD's erasure steps, on incremental syndromes: the hard
// decisions' syndromes come from the first decoding, and each further test vector differs from
// the one before in one byte (Gray-code order), so its syndromes are the previous ones plus that
// byte's change times root_j^(n-1-p). The erasure steps decode the same word, from the same
// syndromes.
#include <algorithm>
#include <bit>

#include "SoftDecoderWork.h"

namespace km::soft {

void TSoftDecoder::TWork::DecodeChase(int eta, bool erasureSteps) {
  const int n = Code.N;
  const int checkCount = Code.CheckCount;
  eta = std::min({eta, n, kMostTestBytes});
  const int mostErased = erasureSteps ? std::min(checkCount, n - eta) : 0;
  SortLeastReliable(eta + mostErased);
  // Every erasure step of one test vector: the least reliable bytes past the test bytes.
  for (int i = 0; i < mostErased; ++i)
    Erasures[i] = Order[eta + i];
  const auto trySteps = [&](const TPolynom* syndromes, const TTrialLabel& label) {
    for (int f = 0; f <= mostErased; f += 2) {
      Word = TestVector;
      if (Try(Word, std::span<const int>(Erasures.data(), f), syndromes, label)) return true;
      // The first decoding has computed the syndromes every other one starts from.
      if (!syndromes) {
        Engine.GetSyndrome(Syndromes);
        syndromes = &Syndromes;
      }
    }
    return false;
  };
  TestVector = Frame->Hard;
  if (trySteps(nullptr, TTrialLabel{0, eta}) || eta == 0) return;
  // Column k: the syndromes' change when test byte k flips between its two values.
  std::array<TPolynom, kMostTestBytes> change;
  const int b = Code.FirstRoot;
  for (int k = 0; k < eta; ++k) {
    const int p = Order[k];
    const std::uint8_t delta = Frame->Hard[p] ^ Frame->Second[p];
    const int position = n - 1 - p;
    for (int j = 1; j <= checkCount; ++j) {
      const int exponent = ((b + j - 1) % 255) * position % 255;
      change[k][j] = Engine.Mul(delta, Engine.Exp(static_cast<std::uint8_t>(exponent)));
    }
  }
  if (Batch && !erasureSteps) return DecodeChaseBatches(eta, change);
  for (int step = 1; step < (1 << eta); ++step) {
    const int k = std::countr_zero(static_cast<unsigned>(step));
    const int p = Order[k];
    TestVector[p] = Frame->Second[p] == TestVector[p] ? Frame->Hard[p] : Frame->Second[p];
    for (int j = 1; j <= checkCount; ++j)
      Syndromes[j] ^= change[k][j];
    // trySteps reads Syndromes through the pointer, and no decoding writes them.
    if (trySteps(&Syndromes, TTrialLabel{step ^ (step >> 1), eta})) return;
  }
}

void TSoftDecoder::TWork::DecodeChaseBatches(int eta,
                                             const std::array<TPolynom, kMostTestBytes>& change) {
  const int checkCount = Code.CheckCount;
  // The engine's field may have changed since this decoder was made.
  Batch->SetCode(Engine.GetFieldPolynomial(), Engine.GetRootStep(), Code.N, checkCount,
                 Code.FirstRoot);
  const int steps = 1 << eta;
  // Whole batches: measured against batches growing from 8, the decodings wasted past an early
  // stop cost less than the lanes left idle (RS(15,11) chase:6 at 5 dB 0.49 s against 0.62 s,
  // RS(255,223) chase:8 at 6 dB 0.11 s against 0.14 s).
  const int capacity = Batch->Capacity();
  for (int step = 1; step < steps;) {
    int count = 0;
    for (; step < steps && count < capacity; ++step) {
      const int k = std::countr_zero(static_cast<unsigned>(step));
      const int p = Order[k];
      TestVector[p] = Frame->Second[p] == TestVector[p] ? Frame->Hard[p] : Frame->Second[p];
      for (int j = 1; j <= checkCount; ++j)
        Syndromes[j] ^= change[k][j];
      // Found only grows, so a word skipped now would be skipped in its turn too.
      if (DecodesToAFoundCodeword(TestVector, {})) continue;
      TBatchWord& word = BatchWords[static_cast<std::size_t>(count++)];
      word.Tried = TestVector;
      word.Decoded = TestVector;
      word.Syndromes = Syndromes;
      word.Step = step;
    }
    const auto used = static_cast<std::size_t>(count);
    Batch->DecodeWithSyndromes(std::span(BatchFrames).first(used),
                               std::span(BatchSyndromes).first(used),
                               std::span(BatchStatuses).first(used));
    for (int i = 0; i < count; ++i) {
      TBatchWord& word = BatchWords[static_cast<std::size_t>(i)];
      if (DecodesToAFoundCodeword(word.Tried, {})) continue;
      if (Judge(word.Decoded, {}, BatchStatuses[static_cast<std::size_t>(i)],
                TTrialLabel{word.Step ^ (word.Step >> 1), eta}))
        return;
    }
  }
}

}  // namespace km::soft
