// TBatchDecoder: the errors-only Reed-Solomon decoder of many frames at once, for loops that decode
// frame after frame of one code (trials, soft decoders' candidates). The syndromes, the locator,
// the evaluator and the root search run over all the frames side by side, one frame a byte lane
// of the processor's vectors, every frame through the same steps; on the portable path, and for
// syndromes the caller gives, the syndromes come frame by frame from the single decoder's kernels.
//
// Every frame gets exactly the status and the corrected frame that TMLXENGINE::Decode gives it
// (200, 203 to 207, and the refusals 201, 202, 208 to 210), on every kernel path. A frame with an
// erasure list is handed to the single decoder.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "BatchKernels.h"
#include "CodecEngine.h"
#include "VectorKernels.h"

class TBatchDecoder {
 public:
  // The most frames one call takes on any path.
  static constexpr int kMaxFrames = km::batch::kMaxLanes;

  // A decoder on the processor's fastest path, or on the given one, which the processor must
  // support. Bound to RS(255, 223) over 0x11D, step 1, b = 1 until SetCode.
  TBatchDecoder();
  explicit TBatchDecoder(km::kernels::KernelPath path);
  ~TBatchDecoder();
  TBatchDecoder(const TBatchDecoder&) = delete;
  TBatchDecoder& operator=(const TBatchDecoder&) = delete;

  // The code: its field and root step as TMLXENGINE::SetCodeField, frames of n bytes with
  // checkCount check bytes and first root b. False, with nothing changed, for a polynomial that
  // is not primitive or a step that is not a root step; n and checkCount out of range are taken,
  // and every frame is then refused as the single decoder refuses it (201, 202).
  bool SetCode(unsigned polynomial, int rootStep, int n, int checkCount, std::uint8_t b);

  // How many frames one call decodes: the lanes of this path's vectors.
  int Capacity() const { return Lanes; }
  km::kernels::KernelPath GetKernelPath() const { return Path; }

  // Decodes *frames[i] in place for i < frames.size() <= Capacity(), writing statuses[i], as
  // TMLXENGINE::Decode(n, *frames[i], checkCount, b, erasures[i]) would. `erasures` is empty
  // (no frame has erasures) or holds one list per frame. Allocates nothing.
  void Decode(std::span<TFrameBytes* const> frames, std::span<int> statuses,
              std::span<const std::span<const int>> erasures = {});
  // The same decoding of frames whose syndromes the caller already has (*syndromes[i] laid out as
  // TMLXENGINE::GetSyndrome gives them), as TMLXENGINE::DecodeWithSyndromes would decode each.
  void DecodeWithSyndromes(std::span<TFrameBytes* const> frames,
                           std::span<const TPolynom* const> syndromes, std::span<int> statuses);

 private:
  class TSyndromes;

  void DecodeFrames(std::span<TFrameBytes* const> frames, std::span<int> statuses,
                    std::span<const std::span<const int>> erasures,
                    std::span<const TPolynom* const> syndromes);
  // The syndrome rows of the frames the lanes take, and those frames as bits; the rest decoded
  // here. In the lanes, a frame of zero syndromes is taken too (the kernel tells it, 203).
  std::uint64_t SyndromesInLanes(std::span<TFrameBytes* const> frames, std::span<int> statuses,
                                 std::span<const std::span<const int>> erasures);
  // Frame by frame through the single decoder's syndrome stage, or from the given syndromes.
  std::uint64_t SyndromesFrameByFrame(std::span<TFrameBytes* const> frames, std::span<int> statuses,
                                      std::span<const std::span<const int>> erasures,
                                      std::span<const TPolynom* const> syndromes);
  // A length and check count the single decoder takes; with others it refuses every frame.
  bool InRange() const { return Check >= 1 && Check <= 254 && N >= 1 && N <= 255; }
  // 206 or 205 for a locator of degree 2 (coefficients 0..2) short of roots in the frame.
  int QuadraticStatus(const std::uint8_t* locator) const;

  km::kernels::KernelPath Path;
  int Lanes;
  km::batch::BatchKernel Kernel;
  km::batch::SyndromeKernel LaneSyndromes;
  std::unique_ptr<TSyndromes> Single;
  std::unique_ptr<km::batch::BatchCode> Code;
  std::unique_ptr<km::batch::BatchWork> Work;
  std::unique_ptr<km::kernels::ProductTable> Product;
  std::unique_ptr<km::kernels::GfniField> Gfni;
  struct TNibbleProducts {
    alignas(64) std::uint8_t bytes[256 * 64];
  };
  std::unique_ptr<TNibbleProducts> NibbleProducts;
  std::vector<std::uint16_t> SyndromeOffsets;  // BatchCode::syndromeOffsets
  // The root step, n, check count and b the syndrome offsets are for (the field with them).
  std::array<int, 4> OffsetsFor{};
  TFieldTable Powers{};
  TFieldTable Logs{};
  // beta^(e mod 255) for every sum of a logarithm and 510 less two others.
  std::array<std::uint8_t, 765> Exponentials{};
  // log X^b for X = beta^j, by j.
  std::array<std::uint8_t, 255> DenominatorLogs{};
  int DenominatorsOf = -1;           // the b they are for, modulo 255
  std::array<bool, 256> Solvable{};  // by c: z^2 + z = c has a solution
  int N = 255;
  int Check = 32;
  std::uint8_t B = 1;
  TPolynom Syndrome{};
};
