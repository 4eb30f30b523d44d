// TMLXENGINE: the Reed-Solomon codec. Encodes an information block into a frame of k information
// bytes followed by CheckLen check bytes, decodes a received frame, and keeps every intermediate
// result of the last decoding for inspection.
//
// Frame byte p is the coefficient of x^(n-1-p); inside the engine polynomials run by ascending
// powers. Statuses: 100..103 for Encode, 200..207 for Decode (see EngineMessages.h).
#pragma once

#include <cstdint>
#include <string>

#include "CodecKernels.h"
#include "GeneratorPolynomial.h"
#include "VectorKernels.h"

class TMLXENGINE : public TGENPOL {
 public:
  static constexpr int kEncoded = 100;
  static constexpr int kEncodeCheckRange = 101;
  static constexpr int kEncodeInfoRange = 102;
  static constexpr int kEncodeGeneratorFailed = 103;
  static constexpr int kCorrected = 200;
  static constexpr int kDecodeCheckRange = 201;
  static constexpr int kDecodeFrameRange = 202;
  static constexpr int kZeroSyndrome = 203;
  static constexpr int kNoLocator = 204;
  static constexpr int kWrongRootCount = 205;
  static constexpr int kRootsOutsideFrame = 206;
  static constexpr int kVerificationFailed = 207;

  // An engine on the fastest kernels this processor runs.
  TMLXENGINE();
  // An engine on the given kernels, which the processor must support; every path gives the same
  // results.
  explicit TMLXENGINE(km::kernels::KernelPath path);

  km::kernels::KernelPath GetKernelPath() const { return Path; }

  // Writes Frame[0..InfoLen+CheckCount-1]: Info[0..InfoLen-1], then the check bytes of g(x) with
  // first root alpha^B. Statuses 101 and 102 leave the engine and Frame untouched.
  int Encode(int InfoLen, const TInfoBlock& Info, int CheckCount, TFrameBytes& Frame,
             std::uint8_t B, std::string& Msg);
  // The same encoding without the message, for loops that read only the status.
  int Encode(int InfoLen, const TInfoBlock& Info, int CheckCount, TFrameBytes& Frame,
             std::uint8_t B);

  // Corrects Frame[0..RecvLen-1] in place (only on 200) and writes the error vector in frame order
  // into ErrVec[0..RecvLen-1] (zeros unless 200). 201 and 202 touch nothing. A correction changes
  // at most CheckCount / 2 bytes: a locator of higher degree gives 204.
  int Decode(int RecvLen, TFrameBytes& Frame, int CheckCount, TFrameBytes& ErrVec, std::uint8_t B,
             std::string& Msg);
  // The same decoding, status and corrected frame without the message and the error vector, for
  // loops that read only those; the intermediate results are kept as by the full call.
  int Decode(int RecvLen, TFrameBytes& Frame, int CheckCount, std::uint8_t B);

  // Copies of the intermediate results; which ones describe the last call depends on its status.
  void GetSyndrome(TPolynom& out) const { out = Syndrome; }
  void GetLocator(TPolynom& out) const { out = Locator; }
  int GetLocatorDegree() const { return LocatorDegree; }
  int GetRootCount() const { return RootCount; }
  void GetRoots(TPolynom& out) const { out = Roots; }
  void GetEvaluator(TPolynom& out) const { out = Evaluator; }
  int GetEvaluatorDegree() const { return EvaluatorDegree; }
  void GetDerivative(TPolynom& out) const { out = Derivative; }
  int GetDerivativeDegree() const { return DerivativeDegree; }
  void GetErrorValues(TPolynom& out) const { out = ErrorValues; }
  void GetErrorVector(TFrameBytes& out) const { out = ErrorVector; }
  // The last verification's syndromes of the corrected frame, laid out like the syndrome.
  void GetCheckSyndrome(TPolynom& out) const { out = CheckSyndrome; }

 protected:
  // The decoder's stages in their order; a run can stop after any of them, so that each stage's
  // cost can be measured as the difference of two runs.
  enum class Stage { kSyndromes = 1, kLocator, kRoots, kErrorValues, kVerification };
  // Runs the stages up to `last` on Frame[0..n-1] (arguments already checked) and returns the
  // decoding's status: the failing stage's, or kCorrected when every stage that ran passed. The
  // frame itself is left for the caller to correct.
  int RunStages(const TFrameBytes& Frame, int n, int checkCount, std::uint8_t b, Stage last);

 private:
  // What a division by one generator needs, kept while the check length and the first root stay
  // the same so that neither encoding nor decoding rebuilds a table per call.
  struct CodePlan {
    std::uint8_t rootBase = 0;
    int degree = 0;  // 0: no plan yet
    TPolynom generator{};
    std::array<std::uint8_t, 255> roots{};       // roots[j-1] = rootBase alpha^j, j = 1..degree
    std::array<std::uint8_t, 255> basePowers{};  // rootBase^p, the error values' factor at p
    km::kernels::FeedbackRows feedback{};
    // The vector path's rows, `width` bytes each: columns row p holds roots[j-1]^p, parityRows
    // row m holds x^m mod g(x) top-first, both in the form the path's kernels read (prepareRows).
    int width = 0;
    km::kernels::VectorRows columns{};
    km::kernels::VectorRows parityRows{};
  };

  void PreparePlan(std::uint8_t rootBase, int degree);
  void PrepareVectorRows();
  // parityRows row m = x^m mod g(x), top-first.
  void PrepareParityRows();
  bool Vectorized() const { return Vector != nullptr; }
  std::uint8_t FastMul(std::uint8_t a, std::uint8_t b) const { return Product[a][b]; }
  // out[i] = A[0] + A[1] x[i] + ... + A[count-1] x[i]^(count-1) for i < points.
  void EvalAtPoints(const TPolynom& A, int count, const std::uint8_t* x, int points,
                    std::uint8_t* out) const;

  bool CalcSyndrome(const TFrameBytes& Frame, int N, TPolynom& S);
  bool FindLocator();
  bool FindRoots();
  // Roots at positions 0..points-1 into Roots, ascending; returns how many.
  int SearchRoots(int points);
  bool CheckRoots() const;
  bool CalcErrorValues();
  bool BuildErrorVector();
  bool CalcCheckSyndrome();

  int CheckLen;
  int FrameLen;
  TPolynom Syndrome;
  TPolynom Locator;
  int LocatorDegree;
  int RootCount;
  TPolynom Roots;
  TPolynom Evaluator;
  int EvaluatorDegree;
  TPolynom Derivative;
  int DerivativeDegree;
  TPolynom ErrorValues;
  TFrameBytes ErrorVector;
  TPolynom CheckSyndrome;
  // How many leading bytes of each published array the last call may have written; every byte
  // past it still holds its cleared value, so a clear touches only those (a short code's decoding
  // writes a few bytes of each 255-byte array).
  struct WrittenExtents {
    int syndrome = 0, locator = 0, evaluator = 0, derivative = 0, errorValues = 0, errorVector = 0,
        checkSyndrome = 0;
  } Written;

  km::kernels::KernelPath Path;
  const km::kernels::VectorKernelTable* Vector;  // null on the portable path
  km::kernels::ProductTable Product;
  km::kernels::ProductTables VectorTables;
  km::kernels::ChienTables Chien;
  km::kernels::Register Work;
  CodePlan Plan;
};
