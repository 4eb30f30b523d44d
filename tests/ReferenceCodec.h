// A deliberately literal decoder for the tests: each stage written out step by step over the
// public field and polynomial operations, with no tables of its own, so that the engine's fast
// paths can be compared with it result by result.
//
// With erasures it takes the other textbook road from the engine's: Berlekamp-Massey started from
// the erasure locator Gamma with the register length f, which gives the errata locator Psi
// directly; the error locator is then Psi / Gamma by long division. The root searches run over
// every position of Lambda and of Psi alike.
#pragma once

#include <string>
#include <vector>

#include "RSEngine.h"

struct ReferenceResult {
  int status = 0;
  TFrameBytes frame{};
  TFrameBytes errVec{};
  TPolynom syndrome{};
  TPolynom locator{};
  int locatorDegree = 0;
  TPolynom roots{};
  int rootCount = 0;
  TPolynom evaluator{};
  int evaluatorDegree = 0;
  TPolynom derivative{};
  int derivativeDegree = 0;
  TPolynom errorValues{};
  TFrameBytes errorVector{};
  TPolynom checkSyndrome{};
  int correctedErrors = 0;
  int correctedErasures = 0;
  TPolynom erasureLocator{};
  int erasureLocatorDegree = 0;
  TPolynom modifiedSyndrome{};
  TPolynom errataLocator{};
  int errataLocatorDegree = 0;
  TPolynom errataRoots{};
  int errataRootCount = 0;
  TPolynom errataEvaluator{};
  int errataEvaluatorDegree = 0;
  TPolynom errataDerivative{};
  int errataDerivativeDegree = 0;
  TPolynom errataValues{};
};

class ReferenceCodec : public TGENPOL {
 public:
  // Decodes like the engine, starting from an engine's idea of the previous decoding only through
  // `previous` (the fields a stage does not reach keep their earlier values). `erasures` lists
  // frame indices.
  ReferenceResult Decode(int n, const TFrameBytes& received, int checkLen, std::uint8_t b,
                         const ReferenceResult& previous, const std::vector<int>& erasures = {}) {
    ReferenceResult out = previous;
    out.frame = received;
    for (int p : erasures) {
      if (p < 0 || p >= n) return Finish(out, 208);
    }
    for (std::size_t i = 0; i < erasures.size(); ++i) {
      for (std::size_t k = 0; k < i; ++k) {
        if (erasures[i] == erasures[k]) return Finish(out, 209);
      }
    }
    if (static_cast<int>(erasures.size()) > checkLen) return Finish(out, 210);
    const int f = static_cast<int>(erasures.size());

    SetFirstRoot(b);
    out.correctedErrors = 0;
    out.correctedErasures = 0;
    for (int i = 0; i < n; ++i)
      out.errVec[n - 1 - i] = 0;
    TFrameBytes rx{};
    for (int i = 0; i < n; ++i)
      rx[i] = received[n - 1 - i];

    if (!Syndromes(n, rx, checkLen, out.syndrome)) {
      out.correctedErasures = f;
      return Finish(out, 203);
    }
    if (f == 0) return DecodeErrors(n, received, rx, checkLen, out);
    return DecodeErrata(n, received, rx, checkLen, erasures, out);
  }

 private:
  static ReferenceResult Finish(ReferenceResult& out, int status) {
    out.status = status;
    return out;
  }

  ReferenceResult DecodeErrors(int n, const TFrameBytes& received, TFrameBytes& rx, int checkLen,
                               ReferenceResult& out) const {
    if (!Locator(checkLen, out)) return Finish(out, 204);

    out.rootCount = SearchRoots(out.locator, out.locatorDegree, out.roots);
    if (out.rootCount != out.locatorDegree) return Finish(out, 205);
    for (int i = 0; i < out.rootCount; ++i) {
      if (out.roots[i] >= n) return Finish(out, 206);
    }

    const int L = out.locatorDegree;
    Forney(out.syndrome, out.locator, L, L, out.roots, out.rootCount, out.evaluator,
           out.evaluatorDegree, out.derivative, out.derivativeDegree, out.errorValues);
    out.errorVector.fill(0);
    for (int i = 0; i < out.rootCount; ++i)
      out.errorVector[out.roots[i]] = out.errorValues[i];
    return Verify(n, received, rx, checkLen, 0, out);
  }

  ReferenceResult DecodeErrata(int n, const TFrameBytes& received, TFrameBytes& rx, int checkLen,
                               const std::vector<int>& erasures, ReferenceResult& out) const {
    const int f = static_cast<int>(erasures.size());
    // Gamma(x) = prod (1 + alpha^j x) over the erased positions j = n - 1 - p.
    TPolynom gamma{};
    gamma[0] = 1;
    for (int p : erasures) {
      const std::uint8_t x = Exp(static_cast<std::uint8_t>(n - 1 - p));
      TPolynom next{};
      for (int k = 0; k <= 254; ++k)
        next[k] = Add(gamma[k], k > 0 ? Mul(x, gamma[k - 1]) : std::uint8_t{0});
      gamma = next;
    }
    out.erasureLocator = gamma;
    out.erasureLocatorDegree = PolyDegree(gamma);
    // T(x) = Gamma(x) S(x) mod x^2t, laid out like the syndromes.
    out.modifiedSyndrome.fill(0);
    for (int j = 1; j <= checkLen; ++j) {
      std::uint8_t t = 0;
      for (int k = 0; k <= j - 1; ++k)
        t = Add(t, Mul(gamma[k], out.syndrome[j - k]));
      out.modifiedSyndrome[j] = t;
    }

    // Berlekamp-Massey from Gamma: the register starts f long with m = f - 1, the length changes
    // when r - m > L - f, and the new length is r - m + f.
    TPolynom psi = gamma, bx{}, tx{};
    for (int k = 1; k <= 254; ++k)
      bx[k] = gamma[k - 1];  // B(x) = x Gamma(x)
    int L = f, m = f - 1;
    for (int r = f; r < checkLen; ++r) {
      std::uint8_t d = 0;
      for (int e = 0; e <= L; ++e)
        d = Add(d, Mul(psi[e], out.syndrome[r + 1 - e]));
      if (d != 0) {
        for (int e = 0; e <= 254; ++e)
          tx[e] = Add(psi[e], Mul(d, bx[e]));
        if (r - m > L - f) {
          const int newM = r - L + f;
          L = r - m + f;
          m = newM;
          for (int e = 0; e <= 254; ++e)
            bx[e] = Mul(Inv(d), psi[e]);
        }
        psi = tx;
      }
      ShiftUp(255, bx);
    }
    const int psiDegree = PolyDegree(psi);
    // Lambda = Psi / Gamma, by long division from the top; it leaves no remainder.
    TPolynom remainder = psi;
    out.locator.fill(0);
    for (int k = psiDegree - f; k >= 0; --k) {
      const std::uint8_t q = Div(remainder[k + f], gamma[f]);
      out.locator[k] = q;
      for (int e = 0; e <= f; ++e)
        remainder[k + e] = Add(remainder[k + e], Mul(q, gamma[e]));
    }
    out.locatorDegree = PolyDegree(out.locator);
    if (PolyDegree(remainder) != -1) return Finish(out, -1);  // the reference itself is wrong
    if (psiDegree != L || 2 * (L - f) > checkLen - f) return Finish(out, 204);

    out.errataLocator = psi;
    out.errataLocatorDegree = psiDegree;
    out.rootCount = SearchRoots(out.locator, out.locatorDegree, out.roots);
    out.errataRootCount = SearchRoots(psi, psiDegree, out.errataRoots);
    if (out.errataRootCount != psiDegree) return Finish(out, 205);
    for (int i = 0; i < out.errataRootCount; ++i) {
      if (out.errataRoots[i] >= n) return Finish(out, 206);
    }

    Forney(out.syndrome, psi, psiDegree, checkLen, out.errataRoots, out.errataRootCount,
           out.errataEvaluator, out.errataEvaluatorDegree, out.errataDerivative,
           out.errataDerivativeDegree, out.errataValues);
    out.errorVector.fill(0);
    for (int i = 0; i < out.errataRootCount; ++i)
      out.errorVector[out.errataRoots[i]] = out.errataValues[i];
    out.errorValues.fill(0);
    for (int i = 0; i < out.rootCount; ++i)
      out.errorValues[i] = out.errorVector[out.roots[i]];
    return Verify(n, received, rx, checkLen, f, out);
  }

  ReferenceResult Verify(int n, const TFrameBytes& received, TFrameBytes& rx, int checkLen, int f,
                         ReferenceResult& out) const {
    for (int i = 0; i < n; ++i)
      rx[i] = received[n - 1 - i] ^ out.errorVector[i];
    if (Syndromes(n, rx, checkLen, out.checkSyndrome)) return Finish(out, 207);
    for (int i = 0; i < n; ++i) {
      out.frame[n - 1 - i] = rx[i];
      out.errVec[n - 1 - i] = out.errorVector[i];
    }
    out.correctedErrors = out.rootCount;
    out.correctedErasures = f;
    return Finish(out, 200);
  }

  bool Syndromes(int n, const TFrameBytes& rx, int checkLen, TPolynom& s) const {
    s.fill(0);
    bool any = false;
    for (int j = 1; j <= checkLen; ++j) {
      s[j] = PolyEval(Mul(Exp(static_cast<std::uint8_t>(j)), RootBase), n, rx);
      any = any || s[j] != 0;
    }
    return any;
  }

  bool Locator(int checkLen, ReferenceResult& out) const {
    TPolynom& lambda = out.locator;
    TPolynom bx{}, tx{};
    lambda.fill(0);
    lambda[0] = 1;
    bx[1] = 1;
    int L = 0, m = -1;
    for (int r = 0; r < checkLen; ++r) {
      std::uint8_t d = 0;
      for (int e = 0; e <= L; ++e)
        d ^= Mul(lambda[e], out.syndrome[r + 1 - e]);
      if (d != 0) {
        for (int e = 0; e <= r + 1; ++e)
          tx[e] = lambda[e] ^ Mul(d, bx[e]);
        if (r - m > L) {
          const int newM = r - L;
          L = r - m;
          m = newM;
          for (int e = 0; e <= r + 1; ++e)
            bx[e] = Mul(Inv(d), lambda[e]);
        }
        for (int e = 0; e <= r + 1; ++e)
          lambda[e] = tx[e];
      }
      ShiftUp(255, bx);
    }
    out.locatorDegree = PolyDegree(lambda);
    // A register longer than CheckLen / 2 describes more errors than the code corrects.
    return out.locatorDegree == L && 2 * L <= checkLen;
  }

  // Every position j = 0..254 with poly(alpha^-j) = 0, ascending, then 255s; returns how many.
  int SearchRoots(const TPolynom& poly, int degree, TPolynom& roots) const {
    roots.fill(255);
    int c = 0;
    for (int j = 0; j <= 254; ++j) {
      const std::uint8_t x = Exp(static_cast<std::uint8_t>(NegExp(static_cast<std::uint8_t>(j))));
      if (PolyEval(x, degree + 1, poly) == 0) roots[c++] = static_cast<std::uint8_t>(j);
    }
    return c;
  }

  // Omega = S(x) locator(x) mod x^length, the locator's derivative (length coefficients) and
  // Forney's value at every root: Omega(X^-1) / (X^(b-1) locator'(X^-1)), X = alpha^j.
  void Forney(const TPolynom& syndrome, const TPolynom& locator, int degree, int length,
              const TPolynom& roots, int count, TPolynom& evaluator, int& evaluatorDegree,
              TPolynom& derivative, int& derivativeDegree, TPolynom& values) const {
    evaluator.fill(0);
    derivative.fill(0);
    values.fill(0);
    for (int i = 0; i < length; ++i) {
      std::uint8_t v = 0;
      for (int e = 0; e <= i; ++e)
        v ^= Mul(locator[e], syndrome[i + 1 - e]);
      evaluator[i] = v;
    }
    evaluatorDegree = PolyDegree(evaluator);
    for (int i = 0; i < length && i < degree; ++i)
      derivative[i] = (i % 2 == 0) ? locator[i + 1] : std::uint8_t{0};
    derivativeDegree = PolyDegree(derivative);
    for (int i = 0; i < count; ++i) {
      const std::uint8_t j = roots[i];
      const std::uint8_t y = Exp(static_cast<std::uint8_t>(NegExp(j)));
      const std::uint8_t num = PolyEval(y, evaluatorDegree + 1, evaluator);
      std::uint8_t den = PolyEval(y, derivativeDegree + 1, derivative);
      if (RootBase != 1) den = Mul(den, Exp(static_cast<std::uint8_t>(MulExp(Log(RootBase), j))));
      if (num != 0 && den != 0) values[i] = Div(num, den);
    }
  }
};
