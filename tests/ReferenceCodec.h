// A deliberately literal decoder for the tests: each stage written out step by step over the
// public field and polynomial operations, with no tables of its own, so that the engine's fast
// paths can be compared with it result by result.
#pragma once

#include <string>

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
};

class ReferenceCodec : public TGENPOL {
 public:
  // Decodes like the engine, starting from an engine's idea of the previous decoding only through
  // `previous` (the fields a stage does not reach keep their earlier values).
  ReferenceResult Decode(int n, const TFrameBytes& received, int checkLen, std::uint8_t b,
                         const ReferenceResult& previous) {
    ReferenceResult out = previous;
    out.frame = received;
    out.errVec = previous.errVec;
    SetFirstRoot(b);
    for (int i = 0; i < n; ++i)
      out.errVec[n - 1 - i] = 0;
    TFrameBytes rx{};
    for (int i = 0; i < n; ++i)
      rx[i] = received[n - 1 - i];

    if (!Syndromes(n, rx, checkLen, out.syndrome)) return Finish(out, 203);
    if (!Locator(checkLen, out)) return Finish(out, 204);

    out.roots.fill(255);
    int c = 0;
    for (int j = 0; j <= 254; ++j) {
      const std::uint8_t x = Exp(static_cast<std::uint8_t>(NegExp(static_cast<std::uint8_t>(j))));
      if (PolyEval(x, out.locatorDegree + 1, out.locator) == 0)
        out.roots[c++] = static_cast<std::uint8_t>(j);
    }
    out.rootCount = c;
    if (c != out.locatorDegree) return Finish(out, 205);
    for (int i = 0; i < c; ++i) {
      if (out.roots[i] >= n) return Finish(out, 206);
    }

    const int L = out.locatorDegree;
    out.evaluator.fill(0);
    out.derivative.fill(0);
    out.errorValues.fill(0);
    for (int i = 0; i < L; ++i) {
      std::uint8_t v = 0;
      for (int e = 0; e <= i; ++e)
        v ^= Mul(out.locator[e], out.syndrome[i + 1 - e]);
      out.evaluator[i] = v;
    }
    out.evaluatorDegree = PolyDegree(out.evaluator);
    for (int i = 0; i < L; ++i)
      out.derivative[i] = (i % 2 == 0) ? out.locator[i + 1] : std::uint8_t{0};
    out.derivativeDegree = PolyDegree(out.derivative);
    for (int i = 0; i < c; ++i) {
      const std::uint8_t j = out.roots[i];
      const std::uint8_t y = Exp(static_cast<std::uint8_t>(NegExp(j)));
      const std::uint8_t num = PolyEval(y, out.evaluatorDegree + 1, out.evaluator);
      std::uint8_t den = PolyEval(y, out.derivativeDegree + 1, out.derivative);
      if (RootBase != 1) den = Mul(den, Exp(static_cast<std::uint8_t>(MulExp(Log(RootBase), j))));
      if (num != 0 && den != 0) out.errorValues[i] = Div(num, den);
    }
    out.errorVector.fill(0);
    for (int i = 0; i < c; ++i)
      out.errorVector[out.roots[i]] = out.errorValues[i];

    for (int i = 0; i < n; ++i)
      rx[i] = received[n - 1 - i] ^ out.errorVector[i];
    if (Syndromes(n, rx, checkLen, out.checkSyndrome)) return Finish(out, 207);
    for (int i = 0; i < n; ++i) {
      out.frame[n - 1 - i] = rx[i];
      out.errVec[n - 1 - i] = out.errorVector[i];
    }
    return Finish(out, 200);
  }

 private:
  static ReferenceResult Finish(ReferenceResult& out, int status) {
    out.status = status;
    return out;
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
};
