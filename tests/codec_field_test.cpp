// Codes over every primitive field polynomial and root step: the engine against a textbook codec
// written here with its own arithmetic (bit by bit modulo the polynomial, alpha = x), every kernel
// path against the portable one, and the published vectors of CCSDS and IEEE 802.16.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <numeric>
#include <vector>

#include "FieldPolynomials.h"
#include "engine_test_support.h"

namespace {

using Poly = std::vector<std::uint8_t>;  // ascending powers

// GF(2^8) modulo `polynomial`, multiplication by shifts, and beta = x^step with its powers.
struct TextbookField {
  // Holds the x^8 term too, as in 0x11D, so that the XOR in Mul clears bit 8 while it reduces.
  unsigned polynomial;
  std::uint8_t beta = 1;
  // betaPowers[e] is beta^e for e = 0..254. Exponents outside that range go through Beta(), which
  // relies on beta^255 = 1.
  std::array<std::uint8_t, 255> betaPowers{};

  TextbookField(unsigned p, int step) : polynomial(p) {
    for (int i = 0; i < step; ++i)
      beta = Mul(beta, 2);
    betaPowers[0] = 1;
    for (int e = 1; e < 255; ++e)
      betaPowers[e] = Mul(betaPowers[e - 1], beta);
  }
  // Adds the shifted copies of a that b's bits select, reducing after each shift so that x stays
  // below 0x100. Modulo 0x11D, Mul(0x80, 2) skips bit 0, turns x into 0x100 ^ 0x11D = 0x1D and
  // returns it at bit 1.
  std::uint8_t Mul(std::uint8_t a, std::uint8_t b) const {
    unsigned r = 0, x = a;
    for (int bit = 0; bit < 8; ++bit) {
      if (b & (1 << bit)) r ^= x;
      x <<= 1;
      if (x & 0x100) x ^= polynomial;
    }
    return static_cast<std::uint8_t>(r);
  }
  // a^254 = 1 / a by squaring: 254 = 11111110 in binary.
  std::uint8_t Inv(std::uint8_t a) const {
    std::uint8_t r = 1, square = a;
    for (int bit = 0; bit < 8; ++bit) {
      // Bit 0 of 254 is clear, so the product takes a^2, a^4 .. a^128, whose exponents sum to 254.
      // For a = 0 the result is 0, not an error.
      if (254 & (1 << bit)) r = Mul(r, square);
      square = Mul(square, square);
    }
    return r;
  }
  // C++'s remainder keeps the sign of e, so 255 is added before the second reduction: Beta(-3)
  // goes from -3 to 252. Decode depends on this for the inverses Beta(-j) and for b = 0.
  std::uint8_t Beta(int e) const { return betaPowers[((e % 255) + 255) % 255]; }
  std::uint8_t Eval(const Poly& p, std::uint8_t x) const {
    std::uint8_t v = 0;
    // Horner's rule from the highest power down; an empty polynomial evaluates to 0.
    for (int k = static_cast<int>(p.size()) - 1; k >= 0; --k)
      v = static_cast<std::uint8_t>(Mul(v, x) ^ p[k]);
    return v;
  }
  // Keeps only the coefficients below x^keep, which gives the product modulo x^keep, since dropped
  // terms can't feed lower ones. The result isn't padded when the full product is shorter than
  // keep. Both factors must be non-empty.
  Poly Product(const Poly& a, const Poly& b, std::size_t keep = 1000) const {
    Poly out(std::min(a.size() + b.size() - 1, keep), 0);
    for (std::size_t i = 0; i < a.size(); ++i) {
      for (std::size_t k = 0; k < b.size() && i + k < out.size(); ++k)
        out[i + k] ^= Mul(a[i], b[k]);
    }
    return out;
  }
};

// Returns -1 for a zero or empty polynomial, which also serves Decode as its test for syndromes
// that are all zero.
int Degree(const Poly& p) {
  for (int k = static_cast<int>(p.size()) - 1; k >= 0; --k) {
    if (p[k] != 0) return k;
  }
  return -1;
}

// The results of one textbook decoding that the engine publishes.
struct TextbookResult {
  // Set by Finish: 200 corrected, 203 already a codeword, 204 no usable locator, 205 too few
  // distinct roots, 206 a root beyond the frame, 207 the corrected frame failed its syndrome
  // check. Fields computed after the stopping point stay empty.
  int status = 0;
  TFrameBytes frame{};
  Poly syndromes;          // S_1..S_2t at 0..2t-1
  Poly lambda;             // the error locator, trimmed to its degree
  // A position j is the power of x, counted from the end of the frame: it stands for byte n - 1 -
  // j, so 0 is the last byte.
  std::vector<int> roots;  // its roots' positions, ascending
  Poly values;             // the error values at them
  Poly gamma, psi;         // erasure and errata locators
  Poly modified;           // T_1..T_2t
  std::vector<int> errataRoots;
  Poly errataValues;
};

// Encoding by long division, decoding by Berlekamp-Massey over the modified syndromes, a search
// over every position and Forney's formula.
class TextbookCodec {
 public:
  TextbookCodec(unsigned polynomial, int step) : f_(polynomial, step) {}
  const TextbookField& Field() const { return f_; }

  // Multiplies the factors (x + beta^(b+i)) for i = 0..check-1; plus and minus are the same in
  // this field. The result is monic of degree check, which Encode's division relies on.
  Poly Generator(int check, int b) const {
    Poly g{1};
    for (int i = 0; i < check; ++i)
      g = f_.Product(g, Poly{f_.Beta(b + i), 1});
    return g;
  }

  TFrameBytes Encode(const TInfoBlock& info, int k, int check, int b) const {
    const Poly g = Generator(check, b);
    // The remainder of M(x) x^check, M's highest power first in info.
    Poly r(check + k, 0);
    // info[0] takes the highest power. With k = 5 and check = 6 it lands in r[10] and info[4] in
    // r[6], leaving r[0..5] free for the remainder.
    for (int i = 0; i < k; ++i)
      r[check + k - 1 - i] = info[i];
    // Because g[check] is 1, the step e = check cancels r[top] itself. Once top has come down to
    // check, r[0..check-1] holds the remainder.
    for (int top = check + k - 1; top >= check; --top) {
      const std::uint8_t c = r[top];
      for (int e = 0; e <= check; ++e)
        r[top - check + e] ^= f_.Mul(c, g[e]);
    }
    TFrameBytes frame{};
    for (int i = 0; i < k; ++i)
      frame[i] = info[i];
    // The check bytes also go out highest power first, so the whole frame reads as one polynomial
    // with frame[0] at x^(n-1). Syndromes and the byte index n - 1 - j count on that order.
    for (int i = 0; i < check; ++i)
      frame[k + i] = r[check - 1 - i];
    return frame;
  }

  // Evaluates the frame at each of the generator's roots, beta^b .. beta^(b+check-1), by Horner's
  // rule from frame[0]. A codeword is a multiple of the generator and so gives zeros throughout.
  Poly Syndromes(const TFrameBytes& frame, int n, int check, int b) const {
    Poly s(check);
    for (int j = 0; j < check; ++j) {
      const std::uint8_t x = f_.Beta(b + j);
      std::uint8_t v = 0;
      for (int p = 0; p < n; ++p)
        v = static_cast<std::uint8_t>(f_.Mul(v, x) ^ frame[p]);
      s[j] = v;
    }
    return s;
  }

  // Erasures are byte indexes into the frame, without duplicates and at most check of them,
  // because the register synthesis starts at index f of the check modified syndromes. On every
  // status but 200 the frame comes back as received.
  TextbookResult Decode(const TFrameBytes& received, int n, int check, int b,
                        const std::vector<int>& erasures) const {
    TextbookResult out;
    out.frame = received;
    out.syndromes = Syndromes(received, n, check, b);
    // Zero syndromes end the decoding before the erasures are looked at, so a correct frame with
    // erasures marked still gives 203.
    if (Degree(out.syndromes) < 0) return Finish(out, 203);
    out.gamma = Poly{1};
    // Each erased byte p adds a factor (1 + X x) with X = beta^(n-1-p). Its root is X^-1, the same
    // form that the search below tests with Beta(-j).
    for (int p : erasures)
      out.gamma = f_.Product(out.gamma, Poly{1, f_.Beta(n - 1 - p)});
    const int f = static_cast<int>(erasures.size());
    out.modified = f_.Product(out.gamma, out.syndromes, check);
    // Massey's register synthesis over T_(f+1)..T_2t.
    const Poly t(out.modified.begin() + f, out.modified.end());
    // c is the current register and L its length. prev is the register before the last change of
    // length, prevD the discrepancy it met, and shift the number of steps since then.
    Poly c{1}, prev{1};
    int L = 0, shift = 1;
    std::uint8_t prevD = 1;
    for (int r = 0; r < static_cast<int>(t.size()); ++r) {
      std::uint8_t d = t[r];
      // L never exceeds r here, so t[r - i] stays in range. c can hold fewer than L + 1
      // coefficients, hence the second bound.
      for (int i = 1; i <= L && i < static_cast<int>(c.size()); ++i)
        d ^= f_.Mul(c[i], t[r - i]);
      if (d == 0) {
        ++shift;
        continue;
      }
      Poly next = c;
      next.resize(std::max(c.size(), prev.size() + shift), 0);
      // Scaling prev by d / prevD and moving it up by shift cancels the present discrepancy
      // without disturbing the earlier ones. For a single error, r = 0 gives c = {1, t0}; r = 1
      // then finds d = t1 + t0^2 and adds d / t0, leaving c[1] = t1 / t0, which is the error's X.
      const std::uint8_t scale = f_.Mul(d, f_.Inv(prevD));
      for (std::size_t i = 0; i < prev.size(); ++i)
        next[i + shift] ^= f_.Mul(scale, prev[i]);
      // The register grows only when it is too short for r + 1 terms. prev must then take the old
      // c, not next, so c is replaced after this block.
      if (2 * L <= r) {
        prev = c;
        L = r + 1 - L;
        prevD = d;
        shift = 1;
      } else {
        ++shift;
      }
      c = next;
    }
    // c[0] stays 1 because shift is at least 1, so the degree is never below 0 and the trimmed
    // locator is never empty.
    c.resize(Degree(c) + 1);
    out.lambda = c;
    // A degree below L means the register is no proper locator. The second test is the capacity:
    // with check = 32 and f = 10, up to 11 errors fit in the 22 syndromes left. The locator is
    // stored first, so it is present even with 204.
    if (Degree(c) != L || 2 * L > check - f) return Finish(out, 204);
    out.psi = f_.Product(c, out.gamma);
    // Covers all 255 positions rather than the n of the frame, so that a root outside a shortened
    // code is found and reported as 206 instead of looking like a missing root, 205.
    for (int j = 0; j < 255; ++j) {
      if (f_.Eval(c, f_.Beta(-j)) == 0) out.roots.push_back(j);
    }
    for (int j = 0; j < 255; ++j) {
      if (f_.Eval(out.psi, f_.Beta(-j)) == 0) out.errataRoots.push_back(j);
    }
    // The second count also catches an error located on an erased byte: psi then has a double
    // root, which the search lists once.
    if (static_cast<int>(out.roots.size()) != L ||
        static_cast<int>(out.errataRoots.size()) != Degree(out.psi)) {
      return Finish(out, 205);
    }
    // The positions are ascending, so the last is the greatest. The list can't be empty: without
    // erasures, nonzero syndromes force L to at least 1.
    if (out.errataRoots.back() >= n) return Finish(out, 206);
    // Forney: Omega(X^-1) / (X^(b-1) Psi'(X^-1)).
    const Poly omega = f_.Product(out.syndromes, out.psi, check);
    // In characteristic 2 the even powers vanish from the derivative and an odd power i moves to i
    // - 1: a0 + a1 x + a2 x^2 + a3 x^3 gives a1 + a3 x^2.
    Poly derivative(out.psi.size(), 0);
    for (std::size_t i = 1; i < out.psi.size(); i += 2)
      derivative[i - 1] = out.psi[i];
    for (int j : out.errataRoots) {
      const std::uint8_t xInverse = f_.Beta(-j);
      // The factor X^(b-1) accounts for the first root. It is 1 for b = 1, and for b = 0 the
      // exponent is -j, which Beta wraps.
      const std::uint8_t den = f_.Mul(f_.Beta(j * (b - 1)), f_.Eval(derivative, xInverse));
      const std::uint8_t v = den == 0 ? 0 : f_.Mul(f_.Eval(omega, xInverse), f_.Inv(den));
      out.errataValues.push_back(v);
      out.frame[n - 1 - j] ^= v;
      // errataValues gets a value for every position, in the order of errataRoots, while values
      // keeps only those at roots of lambda. An erased byte that was right gets the value 0.
      if (std::find(out.roots.begin(), out.roots.end(), j) != out.roots.end())
        out.values.push_back(v);
    }
    // Recomputes the syndromes of the corrected frame; if any is nonzero, the corrections are
    // undone before 207 is returned.
    if (Degree(Syndromes(out.frame, n, check, b)) >= 0) {
      out.frame = received;
      return Finish(out, 207);
    }
    return Finish(out, 200);
  }

 private:
  static TextbookResult Finish(TextbookResult& out, int status) {
    out.status = status;
    return out;
  }
  TextbookField f_;
};

// Comparing hex text makes a failed expectation print whole polynomials. p must fit in a TPolynom,
// as the copy has no bound of its own.
std::string HexOf(const Poly& p) {
  TPolynom a{};
  std::copy(p.begin(), p.end(), a.begin());
  return Hex(a, static_cast<int>(p.size()));
}

// The first `count` coefficients of a published polynomial from index `from`.
Poly Published(const TMLXENGINE& engine, void (TMLXENGINE::*get)(TPolynom&) const, int from,
               int count) {
  TPolynom p;
  (engine.*get)(p);
  return Poly(p.begin() + from, p.begin() + from + count);
}

// Compares only what the status makes meaningful: syndromes always, the locator from 205 on and
// for 200, roots and values for 200 alone. f is the number of erasures; with f = 0 the erasure and
// errata results aren't compared.
void ExpectTextbookResults(const TMLXENGINE& engine, const TextbookResult& want, int f) {
  const int check = static_cast<int>(want.syndromes.size());
  EXPECT_EQ(HexOf(Published(engine, &TMLXENGINE::GetSyndrome, 1, check)), HexOf(want.syndromes))
      << "syndromes";
  if (want.status == 203 || want.status == 204) return;
  const int degree = Degree(want.lambda);
  EXPECT_EQ(engine.GetLocatorDegree(), degree);
  EXPECT_EQ(HexOf(Published(engine, &TMLXENGINE::GetLocator, 0, degree + 1)), HexOf(want.lambda))
      << "locator";
  if (want.status != 200) return;
  const int count = static_cast<int>(want.roots.size());
  ASSERT_EQ(engine.GetRootCount(), count);
  TPolynom roots;
  engine.GetRoots(roots);
  for (int i = 0; i < count; ++i)
    EXPECT_EQ(roots[i], want.roots[i]) << "root " << i;
  EXPECT_EQ(HexOf(Published(engine, &TMLXENGINE::GetErrorValues, 0, count)), HexOf(want.values))
      << "error values";
  if (f == 0) return;
  EXPECT_EQ(HexOf(Published(engine, &TMLXENGINE::GetErasureLocator, 0, f + 1)), HexOf(want.gamma))
      << "erasure locator";
  EXPECT_EQ(HexOf(Published(engine, &TMLXENGINE::GetModifiedSyndrome, 1, check)),
            HexOf(want.modified))
      << "modified syndromes";
  EXPECT_EQ(HexOf(Published(engine, &TMLXENGINE::GetErrataLocator, 0, Degree(want.psi) + 1)),
            HexOf(want.psi))
      << "errata locator";
  const int errata = static_cast<int>(want.errataRoots.size());
  EXPECT_EQ(HexOf(Published(engine, &TMLXENGINE::GetErrataValues, 0, errata)),
            HexOf(want.errataValues))
      << "errata values";
}

// The portable path has to stay first: EveryPathMatchesThePortableOneInEveryField takes engines[0]
// as its reference.
const km::kernels::KernelPath kPaths[] = {
    km::kernels::KernelPath::kPortable, km::kernels::KernelPath::kAvx2,
    km::kernels::KernelPath::kGfni, km::kernels::KernelPath::kAvx512};

// Leaves out the paths this processor can't run and keeps the order of kPaths.
std::vector<std::unique_ptr<TMLXENGINE>> EnginesOnEveryPath() {
  std::vector<std::unique_ptr<TMLXENGINE>> engines;
  for (auto path : kPaths) {
    if (km::kernels::Supports(path)) engines.push_back(std::make_unique<TMLXENGINE>(path));
  }
  return engines;
}

struct Transmission {
  TFrameBytes sent{};
  TFrameBytes received{};
  std::vector<int> erasures;
};

// A random codeword with `errors` unerased bytes in error and `erased` other bytes erased (each
// one wrong).
Transmission Transmit(const TextbookCodec& codec, std::mt19937& rng, int n, int check, int b,
                      int errors, int erased) {
  Transmission t;
  TInfoBlock info{};
  for (int i = 0; i < n - check; ++i)
    info[i] = static_cast<std::uint8_t>(rng());
  t.sent = codec.Encode(info, n - check, check, b);
  t.received = t.sent;
  // A shuffled list of all positions makes the damaged bytes distinct: the first `errors` entries
  // become errors and the next `erased` become erasures. Their sum must not exceed n.
  std::vector<int> positions(n);
  std::iota(positions.begin(), positions.end(), 0);
  std::shuffle(positions.begin(), positions.end(), rng);
  // The XOR mask lies in 1..255, never 0, so each chosen byte really changes.
  for (int i = 0; i < errors + erased; ++i)
    t.received[positions[i]] ^= static_cast<std::uint8_t>(1 + rng() % 255);
  t.erasures.assign(positions.begin() + errors, positions.begin() + errors + erased);
  return t;
}

// Each step is coprime to 255 = 3 * 5 * 17, so beta runs through all 255 nonzero elements and
// positions stay distinct.
constexpr int kSteps[] = {1, 2, 11, 254, 7, 128};
// 254 makes the roots wrap: with four check bytes they are beta^254, beta^0, beta^1 and beta^2.
constexpr int kFirstRoots[] = {0, 1, 112, 254};
struct CodeShape {
  int n, check;
};
constexpr CodeShape kShapes[] = {{255, 32}, {15, 4}, {60, 9}, {31, 2}, {200, 16}, {16, 3}};

// Every field, step and first root, on every path: the encoding is the textbook's, and frames
// within the radius (errors, erasures and both) decode to the codeword with the textbook's
// intermediate results; beyond it, the textbook's status; a codeword, 203. One engine per path goes
// through all the codes, so every case also follows a change of field.
TEST(CodeField, EveryPolynomialStepAndFirstRootAgreesWithTheTextbookCodec) {
  std::mt19937 rng(TestSeed());
  auto engines = EnginesOnEveryPath();
  std::string msg;
  int shapeIndex = 0;
  for (unsigned polynomial : km::PrimitivePolynomials()) {
    for (int step : kSteps) {
      const TextbookCodec codec(polynomial, step);
      for (int b : kFirstRoots) {
        // Six steps times four first roots is 24 codes per polynomial, a multiple of the six
        // shapes, so each polynomial meets every shape four times and in the same pairings.
        const auto [n, check] = kShapes[shapeIndex++ % std::size(kShapes)];
        const int t = check / 2;
        const int k = n - check;
        SCOPED_TRACE(testing::Message()
                     << std::hex << "polynomial 0x" << polynomial << std::dec << " step " << step
                     << " b " << b << " n " << n << " 2t " << check);
        std::vector<Transmission> cases;
        const int erased = std::min(check, 1 + static_cast<int>(rng() % check));
        cases.push_back(Transmit(codec, rng, n, check, b, t, 0));
        cases.push_back(Transmit(codec, rng, n, check, b, 1 + static_cast<int>(rng() % t), 0));
        // Fills the capacity 2 * errors + erasures <= check: with check = 9 and 4 erased bytes, (9
        // - 4) / 2 = 2 errors are added.
        cases.push_back(Transmit(codec, rng, n, check, b, (check - erased) / 2, erased));
        cases.push_back(Transmit(codec, rng, n, check, b, t + 1 + static_cast<int>(rng() % 3), 0));
        cases.push_back(Transmit(codec, rng, n, check, b, 0, 0));
        std::vector<TextbookResult> wants;
        for (const Transmission& tx : cases)
          wants.push_back(codec.Decode(tx.received, n, check, b, tx.erasures));
        // Checks the textbook codec itself before it judges the engine. Case 3, beyond the radius,
        // is left out because its outcome isn't fixed: it may fail or land on another codeword,
        // and the engine only has to agree.
        for (int c = 0; c < 3; ++c) {
          ASSERT_EQ(wants[c].status, 200);
          ASSERT_EQ(Hex(wants[c].frame, n), Hex(cases[c].sent, n));
        }
        ASSERT_EQ(wants[4].status, 203);
        for (auto& engine : engines) {
          SCOPED_TRACE(km::kernels::KernelPathName(engine->GetKernelPath()));
          ASSERT_TRUE(engine->SetCodeField(polynomial, step));
          EXPECT_EQ(engine->Exp(1), codec.Field().beta);
          TInfoBlock info{};
          // The code is systematic, so the first k bytes of the codeword are the information that
          // was encoded.
          std::copy_n(cases[0].sent.begin(), k, info.begin());
          TFrameBytes frame{};
          ASSERT_EQ(engine->Encode(k, info, check, frame, static_cast<std::uint8_t>(b), msg), 100);
          EXPECT_EQ(Hex(frame, n), Hex(cases[0].sent, n)) << "encoding";
          for (std::size_t c = 0; c < cases.size(); ++c) {
            SCOPED_TRACE(c);
            const Transmission& tx = cases[c];
            const TextbookResult& want = wants[c];
            // Decode corrects the frame in place, so every case starts from a fresh copy.
            frame = tx.received;
            TFrameBytes errVec{};
            const int status = engine->Decode(n, frame, check, errVec, static_cast<std::uint8_t>(b),
                                              msg, tx.erasures);
            ASSERT_EQ(status, want.status);
            EXPECT_EQ(Hex(frame, n), Hex(want.frame, n));
            ExpectTextbookResults(*engine, want, static_cast<int>(tx.erasures.size()));
          }
        }
      }
    }
  }
}

// Every path's results, bit for bit, against the portable path's: short codes (the short products
// kernel), long check lengths and the whole frame, over several fields and steps.
TEST(CodeField, EveryPathMatchesThePortableOneInEveryField) {
  struct Case {
    unsigned polynomial;
    int step, n, check;
  };
  const Case cases[] = {{0x187, 11, 255, 32},  {0x12D, 1, 15, 4},    {0x12D, 2, 16, 2},
                        {0x1F5, 254, 12, 3},   {0x14D, 7, 255, 146}, {0x11D, 11, 255, 16},
                        {0x1E7, 128, 100, 24}, {0x169, 37, 40, 8},   {0x1C3, 2, 255, 64},
                        {0x12B, 254, 9, 4},    {0x1A9, 11, 255, 2},  {0x171, 1, 33, 31}};
  std::mt19937 rng(TestSeed());
  auto engines = EnginesOnEveryPath();
  std::string msg;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << "polynomial 0x" << c.polynomial << std::dec
                                    << " step " << c.step << " n " << c.n << " 2t " << c.check);
    const TextbookCodec codec(c.polynomial, c.step);
    for (auto& engine : engines)
      ASSERT_TRUE(engine->SetCodeField(c.polynomial, c.step));
    for (int trial = 0; trial < 12; ++trial) {
      // 255 is included on purpose of range: as an exponent it means the same as 0, and both
      // codecs must treat it so.
      const int b = static_cast<int>(rng() % 256);
      // Trials 0, 3, 6 and 9 may have erasures, from none up to check. Together with up to check /
      // 2 + 2 errors they fall both inside and outside the capacity.
      const int erased = trial % 3 == 0 ? static_cast<int>(rng() % (c.check + 1)) : 0;
      const int errors = static_cast<int>(rng() % (c.check / 2 + 3));
      const Transmission tx =
          Transmit(codec, rng, c.n, c.check, b, errors, std::min(erased, c.n - errors));
      TFrameBytes first{};
      int firstStatus = 0;
      for (std::size_t e = 0; e < engines.size(); ++e) {
        TFrameBytes frame = tx.received, errVec{};
        TInfoBlock info{};
        std::copy_n(tx.sent.begin(), c.n - c.check, info.begin());
        TFrameBytes encoded{};
        engines[e]->Encode(c.n - c.check, info, c.check, encoded, static_cast<std::uint8_t>(b));
        EXPECT_EQ(Hex(encoded, c.n), Hex(tx.sent, c.n))
            << km::kernels::KernelPathName(engines[e]->GetKernelPath());
        frame = tx.received;
        const int status = engines[e]->Decode(c.n, frame, c.check, errVec,
                                              static_cast<std::uint8_t>(b), msg, tx.erasures);
        if (e == 0) {
          first = frame;
          firstStatus = status;
          continue;
        }
        SCOPED_TRACE(km::kernels::KernelPathName(engines[e]->GetKernelPath()));
        EXPECT_EQ(status, firstStatus);
        EXPECT_EQ(frame, first);
        // engines[0] still holds its results for this same frame, because it decodes first in each
        // trial and isn't called again until the next.
        ExpectSamePublishedResults(*engines[0], *engines[e]);
      }
    }
  }
}

// CCSDS's RS(255,223) in the conventional basis: 0x187, beta = alpha^11, roots beta^112 ..
// beta^143, whose generator is its own reverse.
TEST(CodeField, CcsdsGeneratorIsPalindromicAndItsCodeRoundTrips) {
  std::mt19937 rng(TestSeed());
  const TextbookCodec codec(0x187, 11);
  for (auto& engine : EnginesOnEveryPath()) {
    SCOPED_TRACE(km::kernels::KernelPathName(engine->GetKernelPath()));
    ASSERT_TRUE(engine->SetCodeField(0x187, 11));
    const Transmission tx = Transmit(codec, rng, 255, 32, 112, 16, 0);
    TInfoBlock info{};
    std::copy_n(tx.sent.begin(), 223, info.begin());
    TFrameBytes frame{};
    ASSERT_EQ(engine->Encode(223, info, 32, frame, 112), 100);
    TPolynom g;
    engine->GetGenPoly(g);
    EXPECT_EQ(engine->GetGenDegree(), 32);
    EXPECT_EQ(g[32], 1);
    // The exponents 112 and 143 sum to 255, as do 113 and 142 and so on, so the inverse of every
    // root is a root too and the reversed polynomial is the same one.
    for (int i = 0; i <= 32; ++i)
      EXPECT_EQ(g[i], g[32 - i]) << "coefficient " << i;
    EXPECT_EQ(HexOf(Poly(g.begin(), g.begin() + 33)), HexOf(codec.Generator(32, 112)));
    frame = tx.received;
    ASSERT_EQ(engine->Decode(255, frame, 32, 112), 200);
    EXPECT_EQ(Hex(frame, 255), Hex(tx.sent, 255));
  }
}

// IEEE 802.16's worked example of its RS(255,239) over 0x11D with roots alpha^0 .. alpha^15.
TEST(CodeField, Ieee80216WorkedExampleCheckBytes) {
  const int tail[] = {0xD4, 0xBA, 0xA1, 0x12, 0xF2, 0x74, 0x96, 0x30, 0x27, 0xD4, 0x88, 0x9C,
                      0x96, 0xE3, 0xA9, 0x52, 0xB3, 0x15, 0xAB, 0xFD, 0x92, 0x53, 0x07, 0x32,
                      0xC0, 0x62, 0x48, 0xF0, 0x19, 0x22, 0xE0, 0x91, 0x62, 0x1A, 0xC1, 0x00};
  // The 36 bytes sit at the end, at 203..238, behind 203 zeros that pad the message to 239 bytes.
  TInfoBlock info{};
  for (int i = 0; i < 36; ++i)
    info[203 + i] = static_cast<std::uint8_t>(tail[i]);
  for (auto& engine : EnginesOnEveryPath()) {
    SCOPED_TRACE(km::kernels::KernelPathName(engine->GetKernelPath()));
    // Another field first, so that the default one is also reached by a change back.
    ASSERT_TRUE(engine->SetCodeField(0x12D, 7));
    TFrameBytes frame{};
    ASSERT_EQ(engine->Encode(239, info, 16, frame, 0), 100);
    ASSERT_TRUE(engine->SetCodeField(0x11D, 1));
    ASSERT_EQ(engine->Encode(239, info, 16, frame, 0), 100);
    // Hex spends three characters on each byte, so offset 3 * 239 is the first check byte and 11
    // characters cover the first four of the sixteen.
    EXPECT_EQ(Hex(frame, 255).substr(3 * 239, 11), "49 31 40 BF");
  }
}

TEST(CodeField, RefusesWhatIsNotAPrimitivePolynomialOrARootStep) {
  TMLXENGINE engine;
  ASSERT_TRUE(engine.SetCodeField(0x12D, 11));
  TInfoBlock info = InfoOf("field");
  TFrameBytes before{}, after{};
  ASSERT_EQ(engine.Encode(5, info, 6, before, 3), 100);
  // 0x11B is irreducible, but x doesn't generate its field; 0x100 is x^8 itself, and 0x1D lacks
  // the x^8 term. The steps 3, 5 and 17 divide 255, so beta would have a smaller order: 85 for
  // step 3.
  const std::pair<unsigned, int> refused[] = {{0x11B, 1}, {0x100, 1},  {0x11D, 0},   {0x11D, 3},
                                              {0x11D, 5}, {0x11D, 17}, {0x11D, 255}, {0x1D, 1}};
  for (const auto& [polynomial, step] : refused) {
    EXPECT_FALSE(engine.SetCodeField(polynomial, step)) << polynomial << " " << step;
    EXPECT_EQ(engine.GetFieldPolynomial(), 0x12Du);
    EXPECT_EQ(engine.GetRootStep(), 11);
  }
  EXPECT_FALSE(engine.SetPolynomial(0x11B));
  // A refused call must leave the field, step and generator alone, so the same input has to give
  // the same bytes as before.
  ASSERT_EQ(engine.Encode(5, info, 6, after, 3), 100);
  EXPECT_EQ(Hex(after, 11), Hex(before, 11));
  EXPECT_EQ(Hex(after, 11), Hex(TextbookCodec(0x12D, 11).Encode(info, 5, 6, 3), 11));
}

// With b = 1 every field's first root is beta and the plan's key (check length, first root's
// byte, frame length) stays the same across a change: only the change itself can renew the plan.
// SetPolynomial keeps the step and moves the whole engine, generator included.
TEST(CodeField, ChangesBackAndForthRenewThePlan) {
  const TInfoBlock info = InfoOf("back and forth");
  const std::pair<unsigned, int> fields[] = {{0x11D, 1}, {0x12B, 1}, {0x11D, 1},
                                             {0x12B, 2}, {0x11D, 1}, {0x12B, 1}};
  for (auto& engine : EnginesOnEveryPath()) {
    SCOPED_TRACE(km::kernels::KernelPathName(engine->GetKernelPath()));
    for (const auto& [polynomial, step] : fields) {
      ASSERT_TRUE(engine->SetCodeField(polynomial, step));
      const TextbookCodec codec(polynomial, step);
      for (const auto [n, check] : {CodeShape{30, 16}, CodeShape{16, 4}}) {
        TFrameBytes frame{};
        ASSERT_EQ(engine->Encode(n - check, info, check, frame, 1), 100);
        const TFrameBytes sent = codec.Encode(info, n - check, check, 1);
        EXPECT_EQ(Hex(frame, n), Hex(sent, n));
        // Two errors, one in the information and one in the last check byte, are exactly what the
        // shorter code's four check bytes can correct.
        frame[2] ^= 0x5A;
        frame[n - 1] ^= 0x01;
        ASSERT_EQ(engine->Decode(n, frame, check, 1), 200);
        EXPECT_EQ(Hex(frame, n), Hex(sent, n));
      }
    }
    ASSERT_TRUE(engine->SetPolynomial(0x14D));
    EXPECT_EQ(engine->GetFieldPolynomial(), 0x14Du);
    EXPECT_EQ(engine->GetPolynomial(), 0x14Du);
    EXPECT_EQ(engine->GetRootStep(), 1);
    TFrameBytes frame{};
    // Leaves a generator with four check bytes and first root exponent 5 in the engine, which the
    // last comparison below expects to find carried into the new field.
    ASSERT_EQ(engine->Encode(10, info, 4, frame, 5), 100);
    EXPECT_EQ(Hex(frame, 14), Hex(TextbookCodec(0x14D, 1).Encode(info, 10, 4, 5), 14));
    // The generator follows the field at once, with its first root's exponent and its degree.
    ASSERT_TRUE(engine->SetCodeField(0x1F5, 7));
    TPolynom g;
    engine->GetGenPoly(g);
    // Reads one coefficient past the degree-4 generator; the appended 00 requires that place to be
    // zero.
    EXPECT_EQ(HexOf(Poly(g.begin(), g.begin() + 6)),
              HexOf(TextbookCodec(0x1F5, 7).Generator(4, 5)) + " 00");
  }
}

}  // namespace
