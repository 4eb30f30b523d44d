// TGENPOL: the generator polynomial g(x) of the code and the polynomial helpers the engine uses.
// Every polynomial runs by ascending powers: index k holds the coefficient of x^k.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>

#include "GaloisField.h"

class TGENPOL : public TGALOIS {
 public:
  TGENPOL();

  // RootBase = alpha^(b-1), so the roots of g are alpha^b, alpha^(b+1), ...; b = 0 and b = 255
  // agree.
  bool SetFirstRoot(std::uint8_t b);
  // g(x) = (x + alpha^b)(x + alpha^(b+1))...(x + alpha^(b+count-1)), count = 1..254.
  bool BuildGenPoly(int count);

  // Shifts A[0..count-1] one place up, 0 entering A[0]; returns the entry that falls out.
  template <std::size_t N>
  std::uint8_t ShiftUp(int count, std::array<std::uint8_t, N>& A) const {
    const std::uint8_t top = A[count - 1];
    for (int k = count - 1; k >= 1; --k)
      A[k] = A[k - 1];
    A[0] = 0;
    return top;
  }
  template <std::size_t N>
  bool ZeroBytes(int count, std::array<std::uint8_t, N>& A) const {
    if (count > 0) std::fill_n(A.begin(), count, std::uint8_t{0});
    return true;
  }
  // The highest k with A[k] != 0, or -1 for the zero polynomial.
  int PolyDegree(const TPolynom& A) const;
  // A[0] + A[1] x + ... + A[count-1] x^(count-1) by Horner's rule.
  template <std::size_t N>
  std::uint8_t PolyEval(std::uint8_t x, int count, const std::array<std::uint8_t, N>& A) const {
    return EvalCoefficients(x, count, A.data());
  }

  // The GenDegree coefficients of M(x) x^GenDegree mod g(x), by ascending powers, where
  // M(x) = Info[0] x^(K-1) + ... + Info[K-1].
  void CalcRemainder(int K, const TInfoBlock& Info, TPolynom& R) const;

  void GetGenPoly(TPolynom& out) const { out = GenPoly; }
  int GetGenDegree() const { return GenDegree; }

 protected:
  std::uint8_t EvalCoefficients(std::uint8_t x, int count, const std::uint8_t* A) const;
  // The product (x + r_1)...(x + r_count) with r_j = rootBase alpha^j, into out (cleared first).
  void BuildGenerator(std::uint8_t rootBase, int count, TPolynom& out) const;

  std::uint8_t RootBase;  // alpha^(b-1)
  TPolynom GenPoly;       // g(x); GenPoly[GenDegree] = 1, higher entries 0
  std::uint8_t GenDegree;
  // Which of a derived class's own generators GenPoly was last copied from (0: none, or built
  // here since), so that the same one is not copied again.
  std::uint64_t GenPolyCopiedFrom = 0;
};
