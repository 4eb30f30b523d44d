// The lane kernels of the batch decoder: Berlekamp-Massey, the evaluator and the root search of
// many frames at once, one frame a byte lane. Every path runs the same steps on its own vectors;
// only plain structures cross these functions, so the files built for wider instruction sets share
// no instantiated code with the rest of the program.
#pragma once

#include <cstdint>

#include "VectorKernelTable.h"

namespace km::batch {

// The most frames a kernel takes: the lanes of a 512-bit vector.
inline constexpr int kMaxLanes = 64;
// Half the longest check length: the most errors a decoding corrects, and so the most roots and
// locator coefficients (past the constant) a frame that can succeed has.
inline constexpr int kMaxRadius = 127;

// What the kernels read of the code, in the code's field.
struct BatchCode {
  int n = 0;                // frame length
  int check = 0;            // check bytes, 2t or 2t + 1
  unsigned polynomial = 0;  // the field's
  // beta^-k for k = 0..254, beta the code's primitive element: the root search's steps.
  std::uint8_t inversePowers[255] = {};
  // The generator's roots beta^(b + j), j = 0..check - 1: where the syndromes evaluate frames.
  std::uint8_t syndromeRoots[254] = {};
  const std::uint8_t* product = nullptr;  // 256 x 256 products, for the portable lanes
  // For each c, 64 bytes: c n for n = 0..15 twice, then c (n << 4) for n = 0..15 twice; 32-byte
  // aligned. A product by c is then two lookups by nibbles.
  const std::uint8_t* nibbleProducts = nullptr;
  // At i check + j for i < n, j < check: 64 beta_j^(n - 1 - i), the offset in nibbleProducts of
  // the power of syndrome j's root that byte i of the frame is multiplied by.
  const std::uint16_t* syndromeOffsets = nullptr;
  const kernels::GfniField* gfni = nullptr;
};

// Rows of lanes: row j byte l belongs to frame l. The kernels fill everything below `syndromes`.
struct BatchWork {
  // S_(j+1) at row j, in the code's field; every lane the call does not decode holds zeros. The
  // kernel leaves them in the field its products work in.
  alignas(64) std::uint8_t syndromes[254][kMaxLanes];
  // The kernels' own rows. Each syndrome row as a prepared factor (BatchLaneBody.h), up to eight
  // vectors of it.
  alignas(64) std::uint8_t preparedSyndromes[254][8 * kMaxLanes];
  alignas(64) std::uint8_t locator[kMaxRadius + 1][kMaxLanes];
  alignas(64) std::uint8_t correction[kMaxRadius + 1][kMaxLanes];
  alignas(64) std::uint8_t evaluator[kMaxRadius][kMaxLanes];
  alignas(64) std::uint8_t scratch[4][kMaxLanes];
  // One block of the frames turned on its side: row i holds byte `first + i` of every frame.
  alignas(64) std::uint8_t positions[kMaxLanes][kMaxLanes];
  // Per lane, written by the kernel: the decoding's status so far (203 zero syndromes, 204 no
  // usable locator, 205 wrong root count, 206 a root outside the frame, 0 roots all found in the
  // frame, 1 a locator of degree 2 short of roots in the frame, 206 when z^2 + z = c has a
  // solution for c = L0 L2 / L1^2 of quadratic[l] = L0, L1, L2 in the code's field, else 205),
  // and for 0 the roots: position j, the evaluator Omega(beta^-j) and the sum of the locator's
  // odd terms there, beta^-j Lambda'(beta^-j), both in the code's field and for the same multiple
  // of the locator.
  int status[kMaxLanes];
  int rootCount[kMaxLanes];
  std::uint8_t rootPositions[kMaxLanes][kMaxRadius];
  std::uint8_t rootEvaluator[kMaxLanes][kMaxRadius];
  std::uint8_t rootOddTerms[kMaxLanes][kMaxRadius];
  std::uint8_t quadratic[kMaxLanes][3];
};

using BatchKernel = void (*)(const BatchCode& code, BatchWork& work);
// Fills every lane's syndrome rows from frames[l] (n bytes of a 256-byte frame; null for a lane
// the call leaves out, whose syndromes are then 0), all lanes in one pass over the frames.
using SyndromeKernel = void (*)(const BatchCode& code, const std::uint8_t* const* frames,
                                BatchWork& work);

void RunPortableLanes(const BatchCode& code, BatchWork& work);  // 16 lanes
void RunAvx2Lanes(const BatchCode& code, BatchWork& work);      // 32 lanes
void RunGfniLanes(const BatchCode& code, BatchWork& work);      // 32 lanes
void RunAvx512Lanes(const BatchCode& code, BatchWork& work);    // 64 lanes
void Avx2LaneSyndromes(const BatchCode& code, const std::uint8_t* const* frames, BatchWork& work);
void GfniLaneSyndromes(const BatchCode& code, const std::uint8_t* const* frames, BatchWork& work);
void Avx512LaneSyndromes(const BatchCode& code, const std::uint8_t* const* frames, BatchWork& work);

}  // namespace km::batch
