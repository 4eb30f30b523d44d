// The decoding trace against the textbook: every Berlekamp-Massey row against Massey's own
// formulation written out here, Euclid's steps against their defining identities, the root search
// and Forney's values against the errors put into the frame, the verdicts against the frames that
// provoke them, and the trace's results against the engine's on a random table.
#include <algorithm>
#include <cstdint>
#include <map>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "DecodeTrace.h"
#include "DecodeTraceTexts.h"
#include "engine_test_support.h"

namespace {

using km::trace::TCoefficients;
using km::trace::TDecodeTrace;
using km::trace::TraceDecode;
using km::trace::TVerdictKind;

// GF(2^8) modulo `polynomial` by shifts and additions, with beta = x^step: nothing of the engine's
// tables.
class TextbookField {
 public:
  // Builds both tables by repeated multiplication with beta, e.g. step 2 makes beta = 4. Mul needs
  // nothing but Polynomial, which is already set here. beta must have order 255, otherwise the
  // powers repeat early and some nonzero values get no logarithm.
  TextbookField(unsigned polynomial, int step) : Polynomial(polynomial) {
    std::uint8_t x = 1;
    for (int i = 0; i < step; ++i)
      x = Mul(x, 2);
    std::uint8_t power = 1;
    for (int e = 0; e < 255; ++e) {
      Powers[e] = power;
      Logs[power] = e;
      power = Mul(power, x);
    }
  }

  // Shift-and-add: the addend doubles per bit of b, and Polynomial carries the x^8 bit, so the XOR
  // brings the addend back to 8 bits. With 0x11D, Mul(0x80, 2) turns 0x100 into 0x1D.
  std::uint8_t Mul(std::uint8_t a, std::uint8_t b) const {
    unsigned product = 0;
    unsigned shifted = a;
    for (int bit = 0; bit < 8; ++bit) {
      if ((b >> bit) & 1) product ^= shifted;
      shifted <<= 1;
      if (shifted & 0x100) shifted ^= Polynomial;
    }
    return static_cast<std::uint8_t>(product);
  }
  // The double modulo accepts negative exponents, since % keeps the sign in C++: e = -1 gives -1 +
  // 255 = 254, the exponent of beta's inverse.
  std::uint8_t Power(long e) const { return Powers[((e % 255) + 255) % 255]; }
  // The argument must be nonzero, as zero has no logarithm. The outer modulo covers a = 1, whose
  // logarithm 0 would otherwise index Powers[255], one past the end.
  std::uint8_t Inv(std::uint8_t a) const { return Powers[(255 - Logs[a]) % 255]; }
  std::uint8_t Div(std::uint8_t a, std::uint8_t b) const { return Mul(a, Inv(b)); }

  // Coefficients are stored lowest degree first, so xk runs through 1, x, x^2 and so on. The empty
  // polynomial evaluates to 0.
  std::uint8_t Value(const TCoefficients& p, std::uint8_t x) const {
    std::uint8_t v = 0, xk = 1;
    for (const std::uint8_t c : p) {
      v ^= Mul(c, xk);
      xk = Mul(xk, x);
    }
    return v;
  }
  TCoefficients Product(const TCoefficients& a, const TCoefficients& b) const {
    // The zero polynomial is the empty vector. Without this return, two empty factors would make
    // the unsigned size below wrap around.
    if (a.empty() || b.empty()) return {};
    TCoefficients p(a.size() + b.size() - 1, 0);
    for (std::size_t i = 0; i < a.size(); ++i) {
      for (std::size_t k = 0; k < b.size(); ++k)
        p[i + k] ^= Mul(a[i], b[k]);
    }
    return Trim(p);
  }
  // Dropping high zero coefficients gives each polynomial one representation. The tests rely on
  // it: == compares polynomials, and size() - 1 is the degree, -1 for zero.
  static TCoefficients Trim(TCoefficients p) {
    while (!p.empty() && p.back() == 0)
      p.pop_back();
    return p;
  }
  // In characteristic 2 this is subtraction too. Equal leading terms cancel, hence the Trim.
  static TCoefficients Add(TCoefficients a, const TCoefficients& b) {
    a.resize(std::max(a.size(), b.size()), 0);
    for (std::size_t i = 0; i < b.size(); ++i)
      a[i] ^= b[i];
    return Trim(a);
  }
  TCoefficients Scale(const TCoefficients& a, std::uint8_t c) const {
    TCoefficients s;
    for (const std::uint8_t v : a)
      s.push_back(Mul(v, c));
    return Trim(s);
  }

  // S_1..S_check of frame[0..n-1], frame byte p the coefficient of x^(n-1-p).
  TCoefficients Syndromes(const TFrameBytes& frame, int n, int check, int b) const {
    TCoefficients s;
    for (int j = 1; j <= check; ++j) {
      std::uint8_t v = 0;
      for (int p = 0; p < n; ++p)
        v ^= Mul(frame[p], Power(static_cast<long>(b + j - 1) * (n - 1 - p)));
      // The result is not trimmed: a zero last syndrome still counts, and the vector must keep
      // exactly check entries.
      s.push_back(v);
    }
    return s;
  }

 private:
  unsigned Polynomial;
  // Powers[e] is beta^e for e in 0..254.
  std::array<std::uint8_t, 255> Powers{};
  // The inverse of Powers for nonzero values; entry 0 keeps its initial 0 and stands for no
  // logarithm.
  std::array<int, 256> Logs{};
};

// The state after one step r. Both polynomials are trimmed and already include the step's update,
// so a row's correction is what the following row would use.
struct MasseyRow {
  int delta = 0;
  int lengthBefore = 0, lengthAfter = 0;
  TCoefficients locator, correction;
};

// Massey (1969) over s_1..s_N: C(x) = C(x) - (d / b) x^m B(x); when 2L <= r - 1 the length becomes
// r - L and B the register before the change, b its discrepancy. The trace shows B in the form
// the next update multiplies by Delta x, which is x^(m-1) B(x) / b.
std::vector<MasseyRow> Massey(const TextbookField& gf, const TCoefficients& s) {
  std::vector<MasseyRow> rows;
  TCoefficients C{1}, B{1};
  int L = 0, m = 1;
  std::uint8_t b = 1;
  const int N = static_cast<int>(s.size());
  for (int r = 1; r <= N; ++r) {
    std::uint8_t d = 0;
    // L is at most r - 1 here, so s[r - i - 1], which is s_(r-i), stays in range. C may hold fewer
    // than L + 1 coefficients because Add trims it, hence the second bound.
    for (int i = 0; i <= L && i < static_cast<int>(C.size()); ++i)
      d ^= gf.Mul(C[i], s[r - i - 1]);
    MasseyRow row;
    row.delta = d;
    row.lengthBefore = L;
    // The register already predicts s_r, so C stays as it is and B falls one more power of x
    // behind. For s = {1, 1}, row 1 gives C = 1 + x, and row 2 has d = 1 + 1 = 0 and leaves the
    // correction x.
    if (d == 0) {
      ++m;
    } else {
      // The m leading zeros are the factor x^m; the scaled coefficients of B follow them.
      TCoefficients shifted(m, 0);
      for (const std::uint8_t c : B)
        shifted.push_back(gf.Mul(c, gf.Div(d, b)));
      // The copy has to be taken before C is updated, because a length change stores the old
      // register in B.
      const TCoefficients before = C;
      C = TextbookField::Add(C, shifted);
      // The length can only grow here, as r - L is at least L + 1. From L = 0, r = 1 gives L = 1;
      // r = 2 keeps it, since 2 > 1; r = 3 gives L = 2 if the discrepancy is nonzero.
      if (2 * L <= r - 1) {
        L = r - L;
        B = before;
        b = d;
        m = 1;
      } else {
        ++m;
      }
    }
    row.lengthAfter = L;
    row.locator = C;
    // m has already moved on to the next step and is at least 1, so the size is not negative. b is
    // nonzero too: it starts at 1 and takes only nonzero discrepancies.
    TCoefficients correction(m - 1, 0);
    for (const std::uint8_t c : B)
      correction.push_back(gf.Div(c, b));
    row.correction = TextbookField::Trim(correction);
    rows.push_back(row);
  }
  return rows;
}

// A code with n frame bytes, of which check are redundancy, and generator roots
// beta^b..beta^(b+check-1). The defaults for polynomial and step complete the three-value entries
// of kCodes.
struct Code {
  int n = 0, check = 0, b = 1;
  unsigned polynomial = 0x11D;
  int step = 1;
};

// Labels failures through SCOPED_TRACE. The polynomial is printed in decimal, so 0x11D appears as
// 285.
std::string Describe(const Code& code) {
  return "n=" + std::to_string(code.n) + " 2t=" + std::to_string(code.check) +
         " b=" + std::to_string(code.b) + " poly=" + std::to_string(code.polynomial) +
         " step=" + std::to_string(code.step);
}

// Holds one code in three forms that must agree: the parameters, the engine's field and the
// textbook field. UseCode sets them together and comes before Codeword, Corrupt or Trace.
class TraceTest : public ::testing::Test {
 protected:
  void UseCode(const Code& c) {
    code = c;
    ASSERT_TRUE(engine.SetCodeField(c.polynomial, c.step));
    gf = TextbookField(c.polynomial, c.step);
  }

  TFrameBytes Codeword(std::mt19937& random) {
    TInfoBlock info{};
    for (int i = 0; i < code.n - code.check; ++i)
      info[i] = static_cast<std::uint8_t>(random());
    TFrameBytes frame{};
    // EXPECT rather than ASSERT, because gtest's fatal assertions can't be used in a function that
    // returns a value.
    EXPECT_EQ(engine.Encode(code.n - code.check, info, code.check, frame,
                            static_cast<std::uint8_t>(code.b)),
              TMLXENGINE::kEncoded);
    return frame;
  }

  // `errors` nonzero errors at distinct positions, and `erased` erasures on other positions (an
  // erased byte changed or not at random).
  TFrameBytes Corrupt(const TFrameBytes& sent, int errors, int erased, std::mt19937& random,
                      std::vector<int>& erasures) {
    // One shuffle serves both kinds of damage: the first `errors` entries become errors and the
    // next `erased` ones erasures, so the two sets can't overlap. errors + erased must not exceed
    // n.
    std::vector<int> positions(code.n);
    for (int p = 0; p < code.n; ++p)
      positions[p] = p;
    std::shuffle(positions.begin(), positions.end(), random);
    TFrameBytes received = sent;
    // The mask lies in 1..255, so the byte really changes and the number of errors is exact.
    for (int i = 0; i < errors; ++i)
      received[positions[i]] ^= static_cast<std::uint8_t>(1 + random() % 255);
    erasures.assign(positions.begin() + errors, positions.begin() + errors + erased);
    // About half the erased bytes are left intact, so an erasure whose value is 0 gets tested as
    // well.
    for (const int p : erasures)
      received[p] ^= static_cast<std::uint8_t>(random() % 2 ? random() : 0);
    return received;
  }

  // Decoding corrects `frame` in place, so a caller that needs the received bytes copies them
  // first. `sent` is optional and lets the verdict compare the result with the sent codeword.
  TDecodeTrace Trace(TFrameBytes& frame, const std::vector<int>& erasures,
                     const TFrameBytes* sent = nullptr) {
    return TraceDecode(engine, code.n, frame, code.check, static_cast<std::uint8_t>(code.b),
                       erasures, sent);
  }

  // The syndromes, the erasure locator, the modified syndromes and every Berlekamp-Massey row
  // against the textbook's, computed from the received frame alone.
  void ExpectTextbookSteps(const TFrameBytes& received, const std::vector<int>& erasures,
                           const TDecodeTrace& trace) {
    // Fatal assertions guard the sizes here, because the row loop indexes both tables with the
    // same i.
    const TCoefficients syndromes = gf.Syndromes(received, code.n, code.check, code.b);
    ASSERT_EQ(trace.Syndromes, syndromes);
    const int f = static_cast<int>(erasures.size());
    TCoefficients sequence = syndromes;
    if (f > 0) {
      TCoefficients gamma{1};
      // Frame byte p has the locator beta^(n-1-p), so each erasure contributes the factor 1 +
      // beta^(n-1-p) x.
      for (const int p : erasures)
        gamma = gf.Product(gamma, {1, gf.Power(code.n - 1 - p)});
      EXPECT_EQ(trace.ErasureLocator, gamma);
      TCoefficients t = gf.Product(gamma, syndromes);
      // The resize does two jobs: it cuts the product modulo x^check, and it restores zero
      // coefficients that Product trimmed.
      t.resize(code.check, 0);
      EXPECT_EQ(trace.ModifiedSyndromes, t);
      // Multiplying by gamma removes the erasures' share from the terms after the first f, so the
      // register is built from the remaining check - f values and finds the errors alone.
      sequence.assign(t.begin() + f, t.end());
    }
    const std::vector<MasseyRow> rows = Massey(gf, sequence);
    ASSERT_EQ(trace.BerlekampMassey.size(), rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
      const auto& step = trace.BerlekampMassey[i];
      SCOPED_TRACE("row " + std::to_string(i + 1));
      // Rows are numbered by the syndrome they consume, not from 1: with check = 10 and three
      // erasures the seven rows carry R = 4..10.
      EXPECT_EQ(step.R, f + static_cast<int>(i) + 1);
      EXPECT_EQ(step.Discrepancy, rows[i].delta);
      EXPECT_EQ(step.LengthBefore, rows[i].lengthBefore);
      EXPECT_EQ(step.LengthAfter, rows[i].lengthAfter);
      EXPECT_EQ(step.LengthChanged, rows[i].lengthBefore != rows[i].lengthAfter);
      EXPECT_EQ(step.Locator, rows[i].locator);
      EXPECT_EQ(step.Correction, rows[i].correction);
    }
    // With as many erasures as check symbols the sequence is empty, no row exists and the locator
    // stays 1. The code with check = 3 reaches this case with three erasures.
    EXPECT_EQ(trace.Locator, rows.empty() ? TCoefficients{1} : rows.back().locator);
  }

  // Euclid's steps by their definitions: r_(i-2) = q_i r_(i-1) + r_i with deg r_i < deg r_(i-1),
  // u_i = u_(i-2) - q_i u_(i-1), stopping at the first remainder of degree below
  // floor((2t + f) / 2).
  void ExpectEuclidSteps(const TDecodeTrace& trace) {
    // Starts from x^check and the syndrome polynomial, with auxiliaries 0 and 1. The syndromes are
    // taken from the trace itself, so ExpectTextbookSteps has to check them first.
    const int f = static_cast<int>(trace.Erasures.size());
    // The division rounds down: check = 10 with f = 3 gives 6, check = 9 with f = 0 gives 4.
    const int bound = (code.check + f) / 2;
    TCoefficients previous(code.check + 1, 0);
    previous[code.check] = 1;
    TCoefficients current = TextbookField::Trim(f > 0 ? trace.ModifiedSyndromes : trace.Syndromes);
    TCoefficients previousU, u{1};
    const auto degree = [](const TCoefficients& p) { return static_cast<int>(p.size()) - 1; };
    for (const auto& step : trace.Euclid) {
      // Checked before the step is replayed: a division is legitimate only while the current
      // remainder has still not dropped below the bound.
      ASSERT_GE(degree(current), bound) << "a step past the bound";
      // The division is checked by multiplying back, so no polynomial division is needed here. Add
      // stands for both plus and minus.
      EXPECT_EQ(TextbookField::Add(gf.Product(step.Quotient, current), step.Remainder), previous);
      EXPECT_LT(degree(step.Remainder), degree(current));
      EXPECT_EQ(step.Auxiliary, TextbookField::Add(previousU, gf.Product(step.Quotient, u)));
      previous = current;
      current = step.Remainder;
      previousU = u;
      u = step.Auxiliary;
    }
    // Together with the check inside the loop this fixes the number of steps exactly. If f =
    // check, the start polynomial is already below the bound, so no step is expected and the
    // locator is 1.
    EXPECT_LT(degree(current), bound) << "stopped early";
    EXPECT_EQ(trace.EuclidLocator, u);
  }

  Code code;
  // The portable path serves the fixture's own encoding and tracing; the parameterised test below
  // creates engines for the other paths.
  TMLXENGINE engine{km::kernels::KernelPath::kPortable};
  TextbookField gf{0x11D, 1};
};

// Fields are n, check, b, polynomial and step. A new entry needs a polynomial and step whose beta
// has order 255, or TextbookField's tables will not be complete.
const Code kCodes[] = {
    {255, 16, 1},
    {255, 32, 0},
    {40, 10, 1},               // shortened
    {30, 6, 120},              // shortened, another first root
    {20, 4, 1},                // the closed forms' range
    {15, 3, 1},                // an odd check length
    {60, 12, 3, 0x12B, 7},     // another field and root step
    {255, 20, 11, 0x187, 11},  // another field and root step, full length
    {25, 9, 200, 0x169, 2},    // odd, shortened, another field
};

// Massey's rows from 0 errors to past the radius, with and without erasures, on every code.
TEST_F(TraceTest, BerlekampMasseyRowsAreMasseys) {
  std::mt19937 random(TestSeed());
  for (const Code& c : kCodes) {
    UseCode(c);
    SCOPED_TRACE(Describe(c));
    for (int erased : {0, 1, 3}) {
      if (erased > c.check) continue;
      // Goes three errors past the radius, where decoding may fail but the steps must still match:
      // check = 16 without erasures runs from 0 to 11 errors.
      for (int errors = 0; errors <= (c.check - erased) / 2 + 3; ++errors) {
        SCOPED_TRACE("errors " + std::to_string(errors) + " erasures " + std::to_string(erased));
        const TFrameBytes sent = Codeword(random);
        std::vector<int> erasures;
        TFrameBytes frame = Corrupt(sent, errors, erased, random, erasures);
        const TFrameBytes received = frame;
        const TDecodeTrace trace = Trace(frame, erasures);
        // Without errors, and with the erased bytes unchanged, the word is a codeword and there
        // are no locator steps to compare.
        if (trace.Status == TMLXENGINE::kZeroSyndrome) continue;
        ExpectTextbookSteps(received, erasures, trace);
        ExpectEuclidSteps(trace);
      }
    }
  }
}

// Within the radius every frame is corrected to the sent one: the roots are the errata's
// positions, Forney's values the errors put in, Euclid's locator a multiple of Massey's.
TEST_F(TraceTest, CorrectedFramesShowTheErrorsPutIn) {
  std::mt19937 random(TestSeed() + 1);
  for (const Code& c : kCodes) {
    UseCode(c);
    SCOPED_TRACE(Describe(c));
    for (int erased = 0; erased <= std::min(c.check, 4); ++erased) {
      // Starting at one error keeps the received word from being a codeword, so kCorrected is
      // certain. For check = 3, one error fits with 0 or 1 erasures and none with 2, as 2 + 2 > 3.
      for (int errors = 1; 2 * errors + erased <= c.check; ++errors) {
        SCOPED_TRACE("errors " + std::to_string(errors) + " erasures " + std::to_string(erased));
        const TFrameBytes sent = Codeword(random);
        std::vector<int> erasures;
        TFrameBytes frame = Corrupt(sent, errors, erased, random, erasures);
        const TFrameBytes received = frame;
        const TDecodeTrace trace = Trace(frame, erasures, &sent);
        ASSERT_EQ(trace.Status, TMLXENGINE::kCorrected);
        EXPECT_EQ(trace.Verdict.Kind, TVerdictKind::Corrected);
        // An erased position counts as an erasure even when its byte was damaged, so the two
        // counts match what Corrupt was asked for.
        EXPECT_EQ(trace.Verdict.Errors, errors);
        EXPECT_EQ(trace.Verdict.Erasures, erased);
        EXPECT_TRUE(trace.Verdict.SentKnown);
        EXPECT_FALSE(trace.Verdict.WrongCodeword);

        ASSERT_TRUE(trace.EuclidAgrees);
        EXPECT_NE(trace.EuclidFactor, 0);
        // Both algorithms solve the same key equation, but Euclid's result is not normalised to
        // constant term 1, so they agree up to a nonzero factor.
        EXPECT_EQ(trace.EuclidLocator, gf.Scale(trace.Locator, trace.EuclidFactor));

        ASSERT_EQ(static_cast<int>(trace.RootSearch.size()), c.n);
        std::vector<int> changed;
        // Positions count from the end of the frame: j = 0 is byte n - 1, the coefficient of x^0.
        for (int j = 0; j < c.n; ++j) {
          const auto& row = trace.RootSearch[j];
          const int p = c.n - 1 - j;
          ASSERT_EQ(row.Position, j);
          EXPECT_EQ(row.FrameIndex, p);
          EXPECT_EQ(row.X, gf.Power(j));
          // Position j is an error when the locator vanishes at beta^-j, the inverse of the
          // position's own X.
          EXPECT_EQ(row.LocatorValue, gf.Value(trace.Locator, gf.Power(-j)));
          const bool erasedHere = std::find(erasures.begin(), erasures.end(), p) != erasures.end();
          EXPECT_EQ(row.Erased, erasedHere);
          // Erased positions are marked as roots whether or not their byte was changed, although
          // the error locator itself need not vanish there.
          EXPECT_EQ(row.Root, erasedHere || received[p] != sent[p]) << "position " << j;
          if (row.Root) changed.push_back(j);
        }
        ASSERT_EQ(trace.Forney.size(), changed.size());
        for (std::size_t i = 0; i < changed.size(); ++i) {
          const auto& term = trace.Forney[i];
          const int p = c.n - 1 - changed[i];
          EXPECT_EQ(term.Position, changed[i]);
          // For an erasure that was left intact, Before equals After and the value is 0; the term
          // is still listed.
          EXPECT_EQ(term.Before, received[p]);
          EXPECT_EQ(term.After, sent[p]);
          EXPECT_EQ(term.Value, received[p] ^ sent[p]);
          // Recomputes the value as evaluator / (X^(b-1) * derivative) with X = beta^j. For b = 1
          // the power is 1; for b = 3 and j = 2 it is beta^4. Leaving it out would go unnoticed on
          // the codes with b = 1.
          EXPECT_EQ(
              gf.Div(term.Evaluator,
                     gf.Mul(gf.Power(static_cast<long>(changed[i]) * (c.b - 1)), term.Derivative)),
              term.Value);
        }
        for (int p = 0; p < c.n; ++p)
          EXPECT_EQ(frame[p], sent[p]);
      }
    }
  }
}

// A received word at random: over the radius on most codes, so every failure turns up.
struct FoundFrame {
  TFrameBytes received{};
  std::vector<int> erasures;
  TDecodeTrace trace;
};

class VerdictTest : public TraceTest {
 protected:
  // The first random word (and erasures) of the code that decodes with `status` and `kind`.
  FoundFrame Find(const Code& c, int erased, int status, TVerdictKind kind) {
    // Selects the code as well, so tests that use Find need no UseCode of their own.
    UseCode(c);
    std::mt19937 random(TestSeed() + static_cast<unsigned>(status));
    // The cap turns an unreachable verdict into a test failure instead of an endless loop. In that
    // case the caller goes on with an empty FoundFrame.
    for (int attempt = 0; attempt < 200000; ++attempt) {
      FoundFrame found;
      for (int p = 0; p < c.n; ++p)
        found.received[p] = static_cast<std::uint8_t>(random());
      std::vector<int> positions(c.n);
      for (int p = 0; p < c.n; ++p)
        positions[p] = p;
      std::shuffle(positions.begin(), positions.end(), random);
      found.erasures.assign(positions.begin(), positions.begin() + erased);
      // Decoding works on a copy, so found.received keeps the word that ExpectTextbookSteps needs.
      TFrameBytes frame = found.received;
      found.trace = Trace(frame, found.erasures);
      if (found.trace.Status == status && found.trace.Verdict.Kind == kind) return found;
    }
    ADD_FAILURE() << "no frame decodes with " << status << " on " << Describe(c);
    return {};
  }

  // Uses the identity as translation, so the text is the untranslated template with its numbers
  // filled in.
  static std::string Text(const km::trace::TVerdict& verdict) {
    return km::trace::VerdictText(verdict, [](std::string_view s) { return std::string(s); });
  }
};

TEST_F(VerdictTest, RegisterLongerThanTheRedundancyAllows) {
  for (const int erased : {0, 2}) {
    const FoundFrame found = Find({40, 8, 1}, erased, 204, TVerdictKind::LengthTooLong);
    ExpectTextbookSteps(found.received, found.erasures, found.trace);
    const auto& v = found.trace.Verdict;
    EXPECT_EQ(v.Length, found.trace.BerlekampMassey.back().LengthAfter);
    // Erasures use up redundancy: with 8 check symbols and 2 erasures the bound is 3, so a length
    // of 4 or more is too long.
    EXPECT_GT(2 * v.Length, 8 - erased);
    EXPECT_EQ(v.Bound, (8 - erased) / 2);
    const std::string text = Text(v);
    EXPECT_NE(text.find("L = " + std::to_string(v.Length)), std::string::npos) << text;
    EXPECT_NE(text.find(std::to_string(v.Bound)), std::string::npos) << text;
  }
}

// The length passes the bound here, but the top coefficients of the locator cancelled, so it can't
// have as many roots as the register length demands.
TEST_F(VerdictTest, LocatorDegreeBelowTheRegisterLength) {
  const FoundFrame found = Find({12, 6, 1}, 0, 204, TVerdictKind::DegreeShort);
  ExpectTextbookSteps(found.received, found.erasures, found.trace);
  const auto& v = found.trace.Verdict;
  EXPECT_LE(2 * v.Length, 6);
  EXPECT_EQ(v.Degree, static_cast<int>(found.trace.Locator.size()) - 1);
  EXPECT_LT(v.Degree, v.Length);
  EXPECT_NE(Text(v).find("(" + std::to_string(v.Degree) + ")"), std::string::npos) << Text(v);
}

TEST_F(VerdictTest, TooFewRootsInTheField) {
  for (const int erased : {0, 1}) {
    const FoundFrame found = Find({50, 8, 1}, erased, 205, TVerdictKind::TooFewRoots);
    const auto& v = found.trace.Verdict;
    int roots = 0;
    // Counts over the 255 nonzero field elements, not just the 50 frame positions, because this
    // verdict concerns roots missing from the whole field. For j >= 50, p is negative and matches
    // no erasure.
    for (int j = 0; j < 255; ++j) {
      const int p = 50 - 1 - j;
      const bool erasedHere =
          std::find(found.erasures.begin(), found.erasures.end(), p) != found.erasures.end();
      roots += !erasedHere && gf.Value(found.trace.Locator, gf.Power(-j)) == 0;
    }
    EXPECT_EQ(v.RootsFound, roots);
    EXPECT_LT(v.RootsFound, v.Degree);
    EXPECT_NE(Text(v).find(std::to_string(v.RootsFound)), std::string::npos) << Text(v);
  }
}

TEST_F(VerdictTest, RootOutsideTheShortenedFrame) {
  const FoundFrame found = Find({20, 8, 1}, 0, 206, TVerdictKind::RootOutside);
  const auto& v = found.trace.Verdict;
  int first = -1;
  // Scans upwards from the first position past the frame, since the verdict names the lowest
  // outside root; -1 means none was found yet.
  for (int j = 20; j < 255 && first < 0; ++j) {
    if (gf.Value(found.trace.Locator, gf.Power(-j)) == 0) first = j;
  }
  EXPECT_EQ(v.OutsidePosition, first);
  // The displayed search still covers the frame alone, so the outside root appears in the verdict
  // and not in a row.
  EXPECT_EQ(static_cast<int>(found.trace.RootSearch.size()), 20);
  EXPECT_NE(Text(v).find(std::to_string(first)), std::string::npos) << Text(v);
}

// No frame reaches 207 through Decode: a register of length L <= (2t - f) / 2 with deg Psi distinct
// roots in the frame makes S(x) = Omega(x) / Psi(x) mod x^2t, so Forney's values reproduce every
// syndrome. Its verdict is built from its numbers, like the others, after the translation.
TEST_F(VerdictTest, NumbersFollowTheTranslatedTemplate) {
  km::trace::TVerdict verdict;
  verdict.Status = TMLXENGINE::kVerificationFailed;
  verdict.Kind = TVerdictKind::VerificationFailed;
  verdict.FailedSyndrome = 7;
  // Looks up the raw template, so numbers inserted before translation would end in "?". The second
  // text puts %2 before %1, which shows that placeholders are filled by number and not by order.
  const auto english = [](std::string_view russian) -> std::string {
    if (russian == km::trace::texts::kVerificationFailed) return "S%1 is not 0";
    if (russian == km::trace::texts::kCorrected) return "%2 erasures and %1 errors";
    return "?";
  };
  EXPECT_EQ(km::trace::VerdictText(verdict, english), "S7 is not 0");
  EXPECT_NE(Text(verdict).find("S7 "), std::string::npos) << Text(verdict);

  verdict.Status = TMLXENGINE::kCorrected;
  verdict.Kind = TVerdictKind::Corrected;
  verdict.Errors = 3;
  verdict.Erasures = 12;
  EXPECT_EQ(km::trace::VerdictText(verdict, english), "12 erasures and 3 errors");
}

TEST_F(VerdictTest, CleanFrameAndRefusal) {
  UseCode({30, 6, 1});
  std::mt19937 random(TestSeed());
  const TFrameBytes sent = Codeword(random);
  TFrameBytes frame = sent;
  // The erasures are legal but the word is already a codeword: they are still counted in the
  // verdict, while no locator is built.
  const TDecodeTrace clean = Trace(frame, {4, 9}, &sent);
  EXPECT_EQ(clean.Verdict.Kind, TVerdictKind::Clean);
  EXPECT_EQ(clean.Verdict.Erasures, 2);
  EXPECT_FALSE(clean.Verdict.WrongCodeword);
  EXPECT_TRUE(clean.BerlekampMassey.empty());

  // Index 30 is the first one past a 30-byte frame, and the message below names 29 as the upper
  // limit.
  const TDecodeTrace refused = Trace(frame, {4, 30});
  EXPECT_EQ(refused.Status, TMLXENGINE::kErasureOutsideFrame);
  EXPECT_EQ(refused.Verdict.Kind, TVerdictKind::Refused);
  EXPECT_EQ(Text(refused.Verdict), std::string(km::messages::kDecodeErasureRange) + "29]");
}

// Two codewords: the second with one error decodes to itself, not to the sent first.
TEST_F(VerdictTest, WrongCodewordNamesItsDistance) {
  UseCode({30, 6, 1});
  std::mt19937 random(TestSeed());
  const TFrameBytes sent = Codeword(random);
  const TFrameBytes other = Codeword(random);
  TFrameBytes frame = other;
  // One error lies within the radius of 3, so the decoder must return `other`, which makes the
  // distance below the one between the two codewords.
  frame[7] ^= 0x5A;
  const TDecodeTrace trace = Trace(frame, {}, &sent);
  ASSERT_EQ(trace.Status, TMLXENGINE::kCorrected);
  int distance = 0;
  for (int p = 0; p < 30; ++p)
    distance += sent[p] != other[p];
  EXPECT_TRUE(trace.Verdict.WrongCodeword);
  EXPECT_EQ(trace.Verdict.DistanceToSent, distance);
  EXPECT_NE(Text(trace.Verdict).find(std::to_string(distance)), std::string::npos);

  // The opposite case: damage within the radius around `sent` itself must not raise the flag.
  TFrameBytes right = sent;
  right[3] ^= 1;
  const TDecodeTrace back = Trace(right, {}, &sent);
  EXPECT_FALSE(back.Verdict.WrongCodeword);
  EXPECT_EQ(back.Verdict.DistanceToSent, 0);
}

// The trace's locator, roots, values, frame and status against another engine's decoding of the
// same frame on every kernel path, over random words and errors around the radius.
class TraceAgainstEngineTest : public TraceTest,
                               public ::testing::WithParamInterface<km::kernels::KernelPath> {};

TEST_P(TraceAgainstEngineTest, SameResultsAsTheEngine) {
  if (!km::kernels::Supports(GetParam())) GTEST_SKIP() << "path not on this processor";
  // Separate engines keep the state left by one decoding from hiding a difference in the other;
  // the fixture's engine only encodes.
  TMLXENGINE traced(GetParam());
  TMLXENGINE plain(GetParam());
  std::mt19937 random(TestSeed() + 7);
  std::map<int, int> statuses;
  for (const Code& c : kCodes) {
    UseCode(c);
    // UseCode sets the field of the fixture's engine alone, so these two need the same call.
    ASSERT_TRUE(traced.SetCodeField(c.polynomial, c.step));
    ASSERT_TRUE(plain.SetCodeField(c.polynomial, c.step));
    SCOPED_TRACE(Describe(c));
    for (int i = 0; i < 60; ++i) {
      const TFrameBytes sent = Codeword(random);
      const int erased = static_cast<int>(random() % std::min(c.check + 1, 5));
      // Reaches two errors past the radius: check = 10 with 3 erasures gives 0..5 errors, where
      // the radius is 3. That yields both corrections and failures.
      const int errors = static_cast<int>(random() % ((c.check - erased) / 2 + 3));
      std::vector<int> erasures;
      TFrameBytes frame = Corrupt(sent, errors, erased, random, erasures);
      TFrameBytes expected = frame;
      const int status =
          plain.Decode(c.n, expected, c.check, static_cast<std::uint8_t>(c.b), erasures);
      const TDecodeTrace trace =
          TraceDecode(traced, c.n, frame, c.check, static_cast<std::uint8_t>(c.b), erasures);
      SCOPED_TRACE("frame " + std::to_string(i) + " status " + std::to_string(status));
      ASSERT_EQ(trace.Status, status);
      // Compared for failures as well: whatever decoding leaves in the frame must be the same with
      // and without the trace.
      EXPECT_EQ(frame, expected);
      // Other statuses, such as a zero syndrome, end before a locator exists, so the getters below
      // would have nothing from this frame to compare.
      const bool locatorFound =
          status == TMLXENGINE::kCorrected ||
          (status >= TMLXENGINE::kNoLocator && status <= TMLXENGINE::kVerificationFailed);
      if (!locatorFound) continue;
      ++statuses[status];
      TPolynom locator;
      plain.GetLocator(locator);
      // The engine's polynomial has a fixed size; check + 1 coefficients are enough for any
      // locator, and trimming matches the trace's form.
      EXPECT_EQ(trace.Locator,
                TextbookField::Trim({locator.begin(), locator.begin() + c.check + 1}));
      if (status == TMLXENGINE::kNoLocator) continue;
      const bool errata = !erasures.empty();
      TPolynom roots;
      // With erasures the trace marks errors and erasures together, so the errata lists are the
      // counterpart; without them the plain error lists are.
      errata ? plain.GetErrataRoots(roots) : plain.GetRoots(roots);
      const int count = errata ? plain.GetErrataRootCount() : plain.GetRootCount();
      std::vector<int> inside;
      for (int k = 0; k < count; ++k) {
        // On a shortened code the engine may report roots beyond the frame, which the trace's rows
        // don't cover. The comparison below is ordered, so both lists must run the same way.
        if (roots[k] < c.n) inside.push_back(roots[k]);
      }
      std::vector<int> marked;
      for (const auto& row : trace.RootSearch) {
        if (row.Root) marked.push_back(row.Position);
      }
      EXPECT_EQ(marked, inside);
      // Values are computed once the roots are accepted, so the statuses for missing or outside
      // roots stop here.
      if (status != TMLXENGINE::kCorrected && status != TMLXENGINE::kVerificationFailed) continue;
      TPolynom values;
      errata ? plain.GetErrataValues(values) : plain.GetErrorValues(values);
      ASSERT_EQ(static_cast<int>(trace.Forney.size()), count);
      for (int k = 0; k < count; ++k) {
        EXPECT_EQ(trace.Forney[k].Position, roots[k]);
        EXPECT_EQ(trace.Forney[k].Value, values[k]);
      }
      if (status == TMLXENGINE::kCorrected) {
        EXPECT_TRUE(trace.EuclidAgrees);
      }
    }
  }
  // The table reaches every stage: corrections and each failure the engine reports.
  for (const int status : {200, 204, 205, 206})
    EXPECT_GT(statuses[status], 0) << status;
}

// Runs the test on each kernel path; those the processor lacks are skipped at run time and not
// left out here.
INSTANTIATE_TEST_SUITE_P(Paths, TraceAgainstEngineTest, kAllKernelPaths, KernelPathName);

}  // namespace
