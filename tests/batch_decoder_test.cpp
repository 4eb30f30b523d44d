// The batch decoder against the single-frame decoder on the same path, frame by frame: statuses
// and corrected frames of batches that mix clean frames, frames within the radius and frames far
// beyond it, over several fields, root steps, first roots and shortened lengths; frames within the
// radius must come back as the codeword sent, and over the default field the literal reference
// decoder must agree as well.
#include <algorithm>
#include <cstdint>
#include <random>
#include <set>
#include <span>
#include <vector>

#include <gtest/gtest.h>

#include "BatchDecoder.h"
#include "ReferenceCodec.h"
#include "engine_test_support.h"

namespace {

using km::kernels::KernelPath;

struct CodeCase {
  unsigned polynomial;
  int step;
  int n;
  int check;
  int b;
};

const CodeCase kCodes[] = {
    {0x11D, 1, 255, 32, 1},  {0x11D, 1, 255, 16, 0},  {0x11D, 1, 15, 4, 1},
    {0x11D, 1, 12, 4, 255},  {0x187, 11, 204, 16, 0}, {0x12D, 7, 60, 9, 112},
    {0x14D, 13, 31, 6, 3},   {0x11D, 1, 40, 1, 1},    {0x11D, 1, 40, 2, 1},
    {0x15F, 1, 7, 5, 120},   {0x11D, 1, 20, 40, 1},   {0x169, 254, 255, 254, 17},
    {0x1E7, 2, 100, 24, 200}};

// A codeword of the code with `errors` bytes changed at distinct random positions; more than the
// frame has means every byte random.
struct Sent {
  TFrameBytes codeword{};
  TFrameBytes received{};
  int errors = 0;
};

Sent MakeFrame(TMLXENGINE& encoder, const CodeCase& code, int errors, std::mt19937& random) {
  Sent s;
  s.errors = errors;
  const int k = code.n - code.check;
  std::uniform_int_distribution<int> byte(0, 255);
  if (k >= 1) {
    TInfoBlock info{};
    for (int i = 0; i < k; ++i)
      info[i] = static_cast<std::uint8_t>(byte(random));
    EXPECT_EQ(encoder.Encode(k, info, code.check, s.codeword, static_cast<std::uint8_t>(code.b)),
              TMLXENGINE::kEncoded);
  }
  s.received = s.codeword;
  if (errors > code.n) {
    for (int i = 0; i < code.n; ++i)
      s.received[i] = static_cast<std::uint8_t>(byte(random));
    return s;
  }
  std::vector<int> positions(code.n);
  for (int i = 0; i < code.n; ++i)
    positions[i] = i;
  std::shuffle(positions.begin(), positions.end(), random);
  for (int e = 0; e < errors; ++e)
    s.received[positions[e]] ^= static_cast<std::uint8_t>(1 + byte(random) % 255);
  return s;
}

// Decodes `frames` in place in one call of the batch decoder and returns their statuses.
std::vector<int> DecodeInPlace(TBatchDecoder& batch, std::vector<TFrameBytes>& frames) {
  std::vector<TFrameBytes*> pointers;
  for (auto& f : frames)
    pointers.push_back(&f);
  std::vector<int> statuses(frames.size(), -1);
  batch.Decode(pointers, statuses);
  return statuses;
}

using BatchDecoderTest = KernelPathTest;

// Every code of the table, batches of every size from one frame to full, the error counts mixed
// around the radius and far past it; every status a batch gives must be the single decoder's.
TEST_P(BatchDecoderTest, MatchesTheSingleDecoderFrameByFrame) {
  const KernelPath path = GetParam();
  TBatchDecoder batch(path);
  TMLXENGINE single(path);
  TMLXENGINE encoder(path);
  std::mt19937 random(TestSeed());
  std::set<int> seen;
  for (const CodeCase& code : kCodes) {
    SCOPED_TRACE(testing::Message()
                 << std::hex << code.polynomial << std::dec << " step " << code.step << " n "
                 << code.n << " check " << code.check << " b " << code.b);
    ASSERT_TRUE(batch.SetCode(code.polynomial, code.step, code.n, code.check,
                              static_cast<std::uint8_t>(code.b)));
    ASSERT_TRUE(single.SetCodeField(code.polynomial, code.step));
    ASSERT_TRUE(encoder.SetCodeField(code.polynomial, code.step));
    const int t = code.check / 2;
    const int counts[] = {0, 1, t, t + 1, t + 2, 2 * t + 3, code.n + 1};
    std::uniform_int_distribution<int> pick(0, std::size(counts) - 1);
    const int capacity = batch.Capacity();
    for (int size : {capacity, 1, capacity - 1, capacity / 2 + 1, capacity, capacity}) {
      std::vector<Sent> sent;
      std::vector<TFrameBytes> frames;
      for (int i = 0; i < size; ++i) {
        sent.push_back(MakeFrame(encoder, code, counts[pick(random)], random));
        frames.push_back(sent.back().received);
      }
      const std::vector<int> statuses = DecodeInPlace(batch, frames);
      for (int i = 0; i < size; ++i) {
        TFrameBytes expected = sent[i].received;
        const int status =
            single.Decode(code.n, expected, code.check, static_cast<std::uint8_t>(code.b));
        ASSERT_EQ(statuses[i], status)
            << "frame " << i << " of " << size << ", " << sent[i].errors << " errors";
        ASSERT_EQ(frames[i], expected) << "frame " << i;
        if (sent[i].errors <= t && code.n > code.check) {
          ASSERT_EQ(frames[i], sent[i].codeword) << "frame " << i;
        }
        seen.insert(status);
      }
    }
  }
  for (int status : {200, 203, 204, 205, 206}) {
    EXPECT_TRUE(seen.count(status)) << status << " never came";
  }
}

// The default field's frames against the literal reference decoder, which shares no stage with
// either engine.
TEST_P(BatchDecoderTest, AgreesWithTheReferenceDecoder) {
  const KernelPath path = GetParam();
  for (const CodeCase& code : kCodes) {
    if (code.polynomial != 0x11D || code.step != 1 || code.check > 32) continue;
    TBatchDecoder batch(path);
    TMLXENGINE encoder(path);
    ReferenceCodec reference;
    ASSERT_TRUE(batch.SetCode(0x11D, 1, code.n, code.check, static_cast<std::uint8_t>(code.b)));
    std::mt19937 random(code.n * 1000 + code.check);
    const int t = code.check / 2;
    std::vector<TFrameBytes> frames;
    std::vector<TFrameBytes> received;
    for (int i = 0; i < batch.Capacity(); ++i) {
      const int errors = i % 4 == 0 ? t : i % 4 == 1 ? t + 1 : i % 4 == 2 ? 0 : code.n + 1;
      frames.push_back(MakeFrame(encoder, code, errors, random).received);
      received.push_back(frames.back());
    }
    const std::vector<int> statuses = DecodeInPlace(batch, frames);
    for (std::size_t i = 0; i < frames.size(); ++i) {
      const ReferenceResult want =
          reference.Decode(code.n, received[i], code.check, static_cast<std::uint8_t>(code.b), {});
      EXPECT_EQ(statuses[i], want.status) << "n " << code.n << " frame " << i;
      if (want.status == 200) {
        EXPECT_EQ(frames[i], want.frame) << "n " << code.n << " frame " << i;
      } else {
        EXPECT_EQ(frames[i], received[i]) << "n " << code.n << " frame " << i;
      }
    }
  }
}

// Frames with erasure lists, usable or refused, among frames without: each as the single decoder
// decodes it, the others untouched by their neighbours' lists.
TEST_P(BatchDecoderTest, FramesWithErasuresAmongTheOthers) {
  const KernelPath path = GetParam();
  const CodeCase code{0x11D, 1, 60, 10, 1};
  TBatchDecoder batch(path);
  TMLXENGINE single(path);
  TMLXENGINE encoder(path);
  ASSERT_TRUE(batch.SetCode(code.polynomial, code.step, code.n, code.check, 1));
  std::mt19937 random(7);
  const std::vector<std::vector<int>> lists = {
      {}, {3, 17, 40}, {}, {59, 0}, {60}, {5, 5}, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, {}, {-1}};
  std::vector<TFrameBytes> frames;
  std::vector<std::span<const int>> erasures;
  for (std::size_t i = 0; i < lists.size(); ++i) {
    frames.push_back(MakeFrame(encoder, code, static_cast<int>(i % 5), random).received);
    erasures.emplace_back(lists[i]);
  }
  const std::vector<TFrameBytes> received = frames;
  std::vector<TFrameBytes*> pointers;
  for (auto& f : frames)
    pointers.push_back(&f);
  std::vector<int> statuses(frames.size());
  batch.Decode(pointers, statuses, erasures);
  std::set<int> seen;
  for (std::size_t i = 0; i < frames.size(); ++i) {
    TFrameBytes expected = received[i];
    const int status = single.Decode(code.n, expected, code.check, 1, lists[i]);
    EXPECT_EQ(statuses[i], status) << "frame " << i;
    EXPECT_EQ(frames[i], expected) << "frame " << i;
    seen.insert(status);
  }
  for (int status : {200, 208, 209, 210}) {
    EXPECT_TRUE(seen.count(status)) << status << " never came";
  }
}

// S_j = r(beta^(b+j-1)) by Horner's rule over the field's own products: the syndromes a caller
// hands over.
TPolynom TextbookSyndromes(const TMLXENGINE& field, const TFrameBytes& frame, int n, int check,
                           int b) {
  TPolynom s{};
  for (int j = 1; j <= check; ++j) {
    const std::uint8_t x = field.Exp(static_cast<std::uint8_t>((b + j - 1) % 255));
    std::uint8_t v = 0;
    for (int i = 0; i < n; ++i)
      v = static_cast<std::uint8_t>(field.Mul(v, x) ^ frame[i]);
    s[j] = v;
  }
  return s;
}

// Frames decoded from syndromes the caller has, those of the frame or, for a few, of another
// frame: each as the single decoder decodes it from the same syndromes.
TEST_P(BatchDecoderTest, DecodesFromGivenSyndromesAsTheSingleDecoder) {
  const KernelPath path = GetParam();
  const CodeCase code{0x187, 11, 100, 12, 3};
  TBatchDecoder batch(path);
  TMLXENGINE single(path);
  ASSERT_TRUE(single.SetCodeField(code.polynomial, code.step));
  ASSERT_TRUE(batch.SetCode(code.polynomial, code.step, code.n, code.check, 3));
  std::mt19937 random(11);
  std::vector<TFrameBytes> frames;
  std::vector<TPolynom> syndromes;
  for (int i = 0; i < batch.Capacity(); ++i) {
    const Sent sent = MakeFrame(single, code, i % 9, random);
    frames.push_back(sent.received);
    const TFrameBytes& of = i % 7 == 6 ? sent.codeword : sent.received;
    syndromes.push_back(TextbookSyndromes(single, of, code.n, code.check, code.b));
  }
  const std::vector<TFrameBytes> received = frames;
  std::vector<TFrameBytes*> framePointers;
  std::vector<const TPolynom*> syndromePointers;
  for (int i = 0; i < batch.Capacity(); ++i) {
    framePointers.push_back(&frames[i]);
    syndromePointers.push_back(&syndromes[i]);
  }
  std::vector<int> statuses(frames.size());
  batch.DecodeWithSyndromes(framePointers, syndromePointers, statuses);
  std::set<int> seen;
  for (std::size_t i = 0; i < frames.size(); ++i) {
    TFrameBytes expected = received[i];
    const int status = single.DecodeWithSyndromes(code.n, expected, code.check, 3, syndromes[i]);
    EXPECT_EQ(statuses[i], status) << "frame " << i;
    EXPECT_EQ(frames[i], expected) << "frame " << i;
    seen.insert(status);
  }
  EXPECT_TRUE(seen.count(200) && seen.count(203) && seen.size() >= 3);
}

// Lengths and check counts the single decoder refuses: the same refusal for every frame, and no
// frame touched.
TEST_P(BatchDecoderTest, RefusesWhatTheSingleDecoderRefuses) {
  TBatchDecoder batch(GetParam());
  struct Refusal {
    int n, check, status;
  } const refusals[] = {{0, 4, 202}, {256, 4, 202}, {20, 0, 201}, {20, 255, 201}, {0, 0, 201}};
  for (const Refusal& r : refusals) {
    ASSERT_TRUE(batch.SetCode(0x11D, 1, r.n, r.check, 1));
    TFrameBytes a{}, b{};
    a.fill(0x5A);
    b.fill(0xC3);
    TFrameBytes* pointers[] = {&a, &b};
    int statuses[2] = {};
    batch.Decode(pointers, statuses);
    EXPECT_EQ(statuses[0], r.status);
    EXPECT_EQ(statuses[1], r.status);
    EXPECT_EQ(a[0], 0x5A);
    EXPECT_EQ(b[0], 0xC3);
  }
  EXPECT_FALSE(batch.SetCode(0x11B, 1, 20, 4, 1));
  EXPECT_FALSE(batch.SetCode(0x11D, 5, 20, 4, 1));
}

// A frame is n bytes of a longer buffer: whatever lies past n (here a codeword of the full length
// with errors spread over all of it) must not reach the syndromes, in every block of positions the
// lanes read.
TEST_P(BatchDecoderTest, IgnoresTheBytesPastTheFrame) {
  const KernelPath path = GetParam();
  TBatchDecoder batch(path);
  TMLXENGINE single(path);
  TMLXENGINE encoder(path);
  std::mt19937 random(TestSeed());
  std::uniform_int_distribution<int> byte(0, 255);
  for (int n : {1, 15, 31, 32, 33, 63, 64, 65, 130, 200, 254}) {
    const CodeCase code{0x11D, 1, n, n < 9 ? 1 : 8, 1};
    SCOPED_TRACE(testing::Message() << "n " << n);
    ASSERT_TRUE(batch.SetCode(code.polynomial, code.step, code.n, code.check, 1));
    const int size = batch.Capacity();
    std::vector<Sent> sent;
    std::vector<TFrameBytes> frames;
    for (int i = 0; i < size; ++i) {
      sent.push_back(MakeFrame(encoder, code, i % 6, random));
      for (int j = n; j < static_cast<int>(sent.back().received.size()); ++j)
        sent.back().received[j] = static_cast<std::uint8_t>(byte(random));
      frames.push_back(sent.back().received);
    }
    const std::vector<int> statuses = DecodeInPlace(batch, frames);
    for (int i = 0; i < size; ++i) {
      TFrameBytes expected = sent[i].received;
      const int status = single.Decode(n, expected, code.check, 1);
      EXPECT_EQ(statuses[i], status) << "frame " << i;
      EXPECT_TRUE(std::equal(expected.begin(), expected.begin() + n, frames[i].begin()))
          << "frame " << i;
      if (sent[i].errors <= code.check / 2) {
        EXPECT_TRUE(
            std::equal(sent[i].codeword.begin(), sent[i].codeword.begin() + n, frames[i].begin()))
            << "frame " << i;
      }
    }
  }
}

// One decoder taken from field to field with the length, check count and first root unchanged:
// nothing the syndromes are computed with may outlive the field it was made for.
TEST_P(BatchDecoderTest, FollowsAChangeOfFieldAlone) {
  const KernelPath path = GetParam();
  TBatchDecoder batch(path);
  TMLXENGINE single(path);
  TMLXENGINE encoder(path);
  std::mt19937 random(TestSeed());
  for (unsigned polynomial : {0x11Du, 0x187u, 0x11Du, 0x12Du}) {
    const CodeCase code{polynomial, 1, 100, 10, 3};
    SCOPED_TRACE(testing::Message() << std::hex << polynomial);
    ASSERT_TRUE(batch.SetCode(polynomial, 1, code.n, code.check, 3));
    ASSERT_TRUE(single.SetCodeField(polynomial, 1));
    ASSERT_TRUE(encoder.SetCodeField(polynomial, 1));
    const int size = batch.Capacity();
    std::vector<Sent> sent;
    std::vector<TFrameBytes> frames;
    for (int i = 0; i < size; ++i) {
      sent.push_back(MakeFrame(encoder, code, i % 7, random));
      frames.push_back(sent.back().received);
    }
    const std::vector<int> statuses = DecodeInPlace(batch, frames);
    for (int i = 0; i < size; ++i) {
      TFrameBytes expected = sent[i].received;
      EXPECT_EQ(statuses[i], single.Decode(code.n, expected, code.check, 3)) << "frame " << i;
      EXPECT_EQ(frames[i], expected) << "frame " << i;
      if (sent[i].errors <= code.check / 2) {
        EXPECT_EQ(frames[i], sent[i].codeword) << "frame " << i;
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Paths, BatchDecoderTest, kAllKernelPaths, KernelPathName);

}  // namespace
