// A decoding step by step, for a student following the decoder or an engineer comparing their own
// implementation with it: every Berlekamp-Massey iteration with its discrepancy, the same locator
// found by Euclid's algorithm, the locator's value at every position of the frame, Forney's terms
// per root, and the verdict with its reason.
//
// TraceDecode runs the engine's own Decode (same status, same corrected frame, same intermediate
// results) and then retraces its stages in the engine's field from the engine's syndromes. The
// engine's decoding path is left as it is, so a decoding without a trace costs nothing more. The
// retraced locator, roots and values are those the engine published (the tests hold them equal on
// every frame).
//
// Polynomials are coefficient lists by ascending powers, trimmed to their degree (the zero
// polynomial is an empty list); field elements are the engine's bytes, in the code's field.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "CodecEngine.h"

namespace km::trace {

using TCoefficients = std::vector<std::uint8_t>;

// One iteration of Berlekamp-Massey over the syndromes (over the modified syndromes T_(f+1)..T_2t
// when f bytes are erased, as the decoder runs it).
struct TBerlekampMasseyStep {
  int R = 0;  // the syndrome index read: 1..2t, or f+1..2t with erasures
  std::uint8_t Discrepancy = 0;
  int LengthBefore = 0;
  int LengthAfter = 0;
  TCoefficients Locator;     // Lambda^(r)(x) after this iteration
  TCoefficients Correction;  // B(x) after this iteration
  bool LengthChanged = false;
};

// One step of Euclid's algorithm (Sugiyama's form) on x^2t and S(x) (T(x) with erasures):
// r_i = r_(i-2) - q_i r_(i-1), u_i = u_(i-2) - q_i u_(i-1), until deg r_i falls below the bound.
struct TEuclidStep {
  int Step = 0;  // i = 1, 2, ...
  TCoefficients Quotient;
  TCoefficients Remainder;
  TCoefficients Auxiliary;
};

// The locator evaluated at one position j of the frame (frame byte n-1-j).
struct TRootSearchRow {
  int Position = 0;
  int FrameIndex = 0;
  std::uint8_t X = 0;             // alpha^j
  std::uint8_t LocatorValue = 0;  // Lambda(X^-1)
  std::uint8_t ErrataValue = 0;   // Psi(X^-1); with erasures only
  bool Root = false;              // a root of Lambda (of Psi with erasures)
  bool Erased = false;
};

// Forney's formula at one root.
struct TForneyRow {
  int Position = 0;
  int FrameIndex = 0;
  std::uint8_t X = 0;
  std::uint8_t Evaluator = 0;   // Omega(X^-1)
  std::uint8_t Derivative = 0;  // Lambda'(X^-1), Psi'(X^-1) with erasures
  std::uint8_t Value = 0;       // the error value
  std::uint8_t Before = 0;      // the received byte
  std::uint8_t After = 0;       // the corrected byte
  bool Erased = false;
};

enum class TVerdictKind {
  Refused,             // 201, 202, 208..210: the arguments; nothing was decoded
  Clean,               // 203
  Corrected,           // 200
  LengthTooLong,       // 204: L > (2t - f) / 2, more errors than the redundancy left corrects
  DegreeShort,         // 204: the locator's degree falls short of the register length L
  TooFewRoots,         // 205: degree L, only RootsFound roots in the field
  RootOutside,         // 206: a root at position OutsidePosition >= n
  VerificationFailed,  // 207: check syndrome FailedSyndrome is not zero
};

struct TVerdict {
  int Status = 0;
  TVerdictKind Kind = TVerdictKind::Refused;
  int Errors = 0;    // corrected errors (200)
  int Erasures = 0;  // the erasures given (corrected on 200 and 203)
  int Length = 0;    // the register length L
  int Degree = 0;    // the locator's degree
  int Bound = 0;     // (2t - f) / 2; for a range refusal, the range's upper bound
  int RootsFound = 0;
  int OutsidePosition = -1;
  int FailedSyndrome = 0;  // j of the first nonzero S_j of the corrected frame
  // Known only when the sent frame was given, on 200 and 203: whether the decoding ended on
  // another codeword than the sent one, and the corrected frame's distance to it in bytes.
  bool SentKnown = false;
  bool WrongCodeword = false;
  int DistanceToSent = 0;
};

struct TDecodeTrace {
  int Status = 0;
  int FrameLen = 0;
  int CheckLen = 0;
  int FirstRoot = 0;
  std::vector<int> Erasures;        // frame indices, as given
  TCoefficients Syndromes;          // S_1..S_2t (entry 0 is S_1), not trimmed
  TCoefficients ErasureLocator;     // Gamma(x); with erasures only
  TCoefficients ModifiedSyndromes;  // T_1..T_2t, not trimmed; with erasures only
  std::vector<TBerlekampMasseyStep> BerlekampMassey;
  TCoefficients Locator;        // Lambda(x), the last iteration's
  TCoefficients ErrataLocator;  // Psi(x) = Lambda(x) Gamma(x); with erasures only
  std::vector<TEuclidStep> Euclid;
  TCoefficients EuclidLocator;  // the last auxiliary polynomial
  // EuclidLocator = c Lambda(x) for a nonzero c (then EuclidFactor = c), which holds whenever
  // the decoding corrects the frame; false shows where the two ways part.
  bool EuclidAgrees = false;
  std::uint8_t EuclidFactor = 0;
  std::vector<TRootSearchRow> RootSearch;  // every position of the frame, j = 0..n-1
  std::vector<TForneyRow> Forney;          // one per root, ascending positions
  TCoefficients Evaluator;                 // Omega(x)
  TVerdict Verdict;
};

// Decodes frame[0..n-1] in place exactly as engine.Decode(n, frame, check, ..., b, ...,
// erasures) does, and returns the trace of that decoding. `sent`, when given, is the frame that
// was sent (the trial generator's or the user's encoded frame): the verdict then tells a wrong
// codeword from the right one.
TDecodeTrace TraceDecode(TMLXENGINE& engine, int n, TFrameBytes& frame, int check, std::uint8_t b,
                         std::span<const int> erasures = {}, const TFrameBytes* sent = nullptr);

// The verdict in words, built from its translatable templates through `translate` (the identity
// gives the Russian).
std::string VerdictText(const TVerdict& verdict,
                        const std::function<std::string(std::string_view)>& translate);

}  // namespace km::trace
