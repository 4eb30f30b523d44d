// TraceDecode: the engine's decoding retraced by the textbook's steps, one stage after another in
// the engine's field, from the engine's own syndromes.
#include "DecodeTrace.h"

#include <algorithm>

#include "DecodeTraceTexts.h"
#include "EngineMessages.h"

namespace km::trace {
namespace {

// Retraces one decode for display: TraceDecode runs the engine's Decode first, then takes the
// syndromes and erasure data that run left in the engine and recomputes each later stage with
// plain polynomial arithmetic. The stages feed each other in order: key equation by
// Berlekamp-Massey and again by Euclid, root search, then Forney's values. The engine's status
// decides how far the trace goes, so a refused or clean frame returns early with the later lists
// unfilled. The outcome is condensed into a TVerdict, which VerdictText later turns into a
// sentence without needing the engine.
bool IsRefusal(int status) {
  return status == TMLXENGINE::kDecodeCheckRange || status == TMLXENGINE::kDecodeFrameRange ||
         status == TMLXENGINE::kErasureOutsideFrame || status == TMLXENGINE::kErasureRepeated ||
         status == TMLXENGINE::kTooManyErasures;
}

// Polynomial arithmetic on coefficient lists in the engine's field; every result is trimmed.
class TPolynomials {
 public:
  explicit TPolynomials(const TMLXENGINE& field) : Field(field) {}

  // The zero polynomial is the empty list and has degree -1. The result is the true degree only
  // for a trimmed list, since a zero on top would count.
  static int Degree(const TCoefficients& p) { return static_cast<int>(p.size()) - 1; }

  static TCoefficients Trimmed(TCoefficients p) {
    while (!p.empty() && p.back() == 0)
      p.pop_back();
    return p;
  }

  // Addition and subtraction are both XOR here. Equal leading terms cancel, so the trim is what
  // makes the degree fall, and Divide relies on that to end.
  static TCoefficients Sum(const TCoefficients& a, const TCoefficients& b) {
    TCoefficients s(std::max(a.size(), b.size()), 0);
    for (std::size_t i = 0; i < a.size(); ++i)
      s[i] = a[i];
    for (std::size_t i = 0; i < b.size(); ++i)
      s[i] ^= b[i];
    return Trimmed(std::move(s));
  }

  // c x^shift a(x).
  TCoefficients Scaled(const TCoefficients& a, std::uint8_t c, int shift = 0) const {
    // Without this exit a zero operand would still get `shift` cells.
    if (c == 0 || a.empty()) return {};
    TCoefficients s(a.size() + shift, 0);
    for (std::size_t i = 0; i < a.size(); ++i)
      s[i + shift] = Field.Mul(a[i], c);
    return Trimmed(std::move(s));
  }

  TCoefficients Product(const TCoefficients& a, const TCoefficients& b) const {
    // Two empty lists would make the unsigned size 0 + 0 - 1 wrap to a huge value.
    if (a.empty() || b.empty()) return {};
    TCoefficients p(a.size() + b.size() - 1, 0);
    for (std::size_t i = 0; i < a.size(); ++i) {
      for (std::size_t k = 0; k < b.size(); ++k)
        p[i + k] ^= Field.Mul(a[i], b[k]);
    }
    return Trimmed(std::move(p));
  }

  // Reduction mod x^count drops the coefficients from x^count up; the trim follows because the new
  // top one may be zero.
  static TCoefficients Truncated(TCoefficients a, int count) {
    if (static_cast<int>(a.size()) > count) a.resize(count);
    return Trimmed(std::move(a));
  }

  // a = quotient * b + remainder with deg remainder < deg b; b nonzero.
  void Divide(const TCoefficients& a, const TCoefficients& b, TCoefficients& quotient,
              TCoefficients& remainder) const {
    remainder = Trimmed(a);
    const int db = Degree(b);
    // One cell for each possible shift. When a has the lower degree the quotient is empty and the
    // remainder is a itself.
    quotient.assign(std::max(0, Degree(remainder) - db + 1), 0);
    const std::uint8_t leadInverse = Field.Inv(b.back());
    // Each pass cancels the remainder's leading term exactly, so its degree drops by at least one.
    // A remainder that reaches zero has degree -1, below any db, and ends the loop.
    while (Degree(remainder) >= db) {
      const int shift = Degree(remainder) - db;
      const std::uint8_t c = Field.Mul(remainder.back(), leadInverse);
      quotient[shift] = c;
      remainder = Sum(remainder, Scaled(b, c, shift));
    }
    quotient = Trimmed(std::move(quotient));
  }

  // Horner's rule from the highest coefficient down; the empty list gives 0.
  std::uint8_t Value(const TCoefficients& p, std::uint8_t x) const {
    std::uint8_t v = 0;
    for (auto c = p.rbegin(); c != p.rend(); ++c)
      v = static_cast<std::uint8_t>(Field.Mul(v, x) ^ *c);
    return v;
  }

  // The formal derivative: in characteristic 2 the even powers' terms vanish.
  static TCoefficients Derivative(const TCoefficients& p) {
    TCoefficients d(p.size() > 1 ? p.size() - 1 : 0, 0);
    // Only odd powers survive: p0 + p1 x + p2 x^2 + p3 x^3 becomes p1 + p3 x^2, whose x cell stays
    // 0.
    for (std::size_t i = 1; i < p.size(); i += 2)
      d[i - 1] = p[i];
    return Trimmed(std::move(d));
  }

  // alpha^e for any exponent, alpha of the engine's Exp.
  std::uint8_t Power(long e) const {
    // C++'s % keeps the sign of a negative dividend, so 255 is added before the second reduction:
    // e = -3 gives 252, and alpha^252 = alpha^-3 because alpha^255 = 1.
    const long reduced = ((e % 255) + 255) % 255;
    return Field.Exp(static_cast<std::uint8_t>(reduced));
  }

 private:
  // A reference, not a copy: the engine has to outlive this object.
  const TMLXENGINE& Field;
};

// Massey's formulation over s_1..s_count (sequence[first..first+count-1]), with the correction
// polynomial in Blahut's form: B(x) is the polynomial that the next iteration multiplies by
// Delta x, so the row shows it as that iteration will use it.
std::vector<TBerlekampMasseyStep> BerlekampMassey(const TPolynomials& poly, const TMLXENGINE& field,
                                                  const TCoefficients& sequence, int first,
                                                  int count) {
  std::vector<TBerlekampMasseyStep> steps;
  TCoefficients lambda{1};
  TCoefficients correction{1};
  int L = 0;
  for (int r = 1; r <= count; ++r) {
    std::uint8_t delta = 0;
    // The locator's degree can be less than L, so the smaller of the two keeps lambda[i] inside
    // the list. The test on r - i keeps the read from going below `first`.
    for (int i = 0; i <= std::min(L, TPolynomials::Degree(lambda)); ++i) {
      if (r - i >= 1) delta ^= field.Mul(lambda[i], sequence[first + r - i - 1]);
    }
    TBerlekampMasseyStep step;
    step.R = first + r;
    step.Discrepancy = delta;
    step.LengthBefore = L;
    // The current locator already predicts this term, so only the correction moves on, by one
    // factor x.
    if (delta == 0) {
      correction = poly.Scaled(correction, 1, 1);
    } else {
      const TCoefficients next = TPolynomials::Sum(lambda, poly.Scaled(correction, delta, 1));
      // The register grows only if it is short for the terms seen. At r = 1 with L = 0 and a
      // nonzero delta, 0 <= 0 holds: L becomes 1, the locator 1 + delta x and the correction
      // 1/delta. At r = 2, 2 <= 1 fails, so L stays and the correction is multiplied by x.
      if (2 * L <= r - 1) {
        correction = poly.Scaled(lambda, field.Inv(delta));
        L = r - L;
        step.LengthChanged = true;
      } else {
        correction = poly.Scaled(correction, 1, 1);
      }
      // Assigned last, because the branch above still needs the old locator to form the new
      // correction.
      lambda = next;
    }
    step.LengthAfter = L;
    step.Locator = lambda;
    step.Correction = correction;
    steps.push_back(std::move(step));
  }
  return steps;
}

// Sugiyama: Euclid's algorithm on x^count and the syndrome polynomial, stopped at the first
// remainder of degree below `bound`. Both Lambda(x) sequence(x) = Omega(x) mod x^count and the
// Euclid remainders satisfy u_i(x) sequence(x) = r_i(x) mod x^count with deg u_i + deg r_(i-1) =
// count, and a solution with deg Omega < bound and deg Lambda <= count - bound is c (u_i, r_i) at
// that step.
std::vector<TEuclidStep> Euclid(const TPolynomials& poly, const TCoefficients& sequence, int count,
                                int bound) {
  std::vector<TEuclidStep> steps;
  TCoefficients previous(count + 1, 0);
  previous[count] = 1;
  TCoefficients current = TPolynomials::Trimmed(sequence);
  // Empty means zero: x^count is 0 times the sequence mod x^count, and the sequence is 1 times
  // itself. These two starting pairs carry the u_i sequence = r_i relation through every step.
  TCoefficients previousAuxiliary;
  TCoefficients auxiliary{1};
  // The empty test keeps a zero polynomial from becoming the divisor, whose leading coefficient
  // Divide inverts.
  while (!current.empty() && TPolynomials::Degree(current) >= bound) {
    TEuclidStep step;
    step.Step = static_cast<int>(steps.size()) + 1;
    poly.Divide(previous, current, step.Quotient, step.Remainder);
    // The same recurrence as the remainders, r_(i-2) - q r_(i-1), with plus for minus in
    // characteristic 2.
    step.Auxiliary = TPolynomials::Sum(previousAuxiliary, poly.Product(step.Quotient, auxiliary));
    previous = std::move(current);
    current = step.Remainder;
    previousAuxiliary = std::move(auxiliary);
    auxiliary = step.Auxiliary;
    // The step is moved away only after its remainder and auxiliary have been copied for the next
    // round.
    steps.push_back(std::move(step));
  }
  return steps;
}

// Evaluates the frame at alpha^(firstRoot + j - 1) for j = 1..check, with frame[p] as the
// coefficient of x^(n-1-p). Returns the 1-based j of the first nonzero value, or 0 if all vanish.
int FirstNonzeroSyndrome(const TPolynomials& poly, const TMLXENGINE& field,
                         const TFrameBytes& frame, int n, int check, int firstRoot) {
  for (int j = 1; j <= check; ++j) {
    std::uint8_t s = 0;
    for (int p = 0; p < n; ++p) {
      const long exponent = static_cast<long>(firstRoot + j - 1) * (n - 1 - p);
      s ^= field.Mul(frame[p], poly.Power(exponent));
    }
    if (s != 0) return j;
  }
  return 0;
}

// Counts differing symbols over the first n cells. It is called only for the clean and corrected
// outcomes, so any difference means that decoding ended on a codeword other than the one sent.
void CompareWithSent(TVerdict& verdict, const TFrameBytes& frame, const TFrameBytes& sent, int n) {
  verdict.SentKnown = true;
  verdict.DistanceToSent = 0;
  for (int p = 0; p < n; ++p)
    verdict.DistanceToSent += frame[p] != sent[p];
  verdict.WrongCodeword = verdict.DistanceToSent > 0;
}

// The upper end of the range that the refused argument violated, printed by RefusalText. A
// repeated erasure falls to the default, as its text shows no bound.
int RefusalBound(int status, int n, int check) {
  switch (status) {
    case TMLXENGINE::kDecodeCheckRange:
      return 254;
    case TMLXENGINE::kDecodeFrameRange:
      return 255;
    case TMLXENGINE::kErasureOutsideFrame:
      return n - 1;
    case TMLXENGINE::kTooManyErasures:
      return check;
    default:
      return 0;
  }
}

}  // namespace

TDecodeTrace TraceDecode(TMLXENGINE& engine, int n, TFrameBytes& frame, int check, std::uint8_t b,
                         std::span<const int> erasures, const TFrameBytes* sent) {
  TDecodeTrace trace;
  trace.FrameLen = n;
  trace.CheckLen = check;
  trace.FirstRoot = b;
  trace.Erasures.assign(erasures.begin(), erasures.end());
  // Kept because `frame` itself is handed to Decode and is compared with `sent` afterwards; the
  // Forney stage needs the symbols as they arrived.
  const TFrameBytes received = frame;
  TFrameBytes errorVector{};
  std::string message;
  const int status = engine.Decode(n, frame, check, errorVector, b, message, erasures);
  trace.Status = status;
  TVerdict& verdict = trace.Verdict;
  verdict.Status = status;
  if (IsRefusal(status)) {
    verdict.Kind = TVerdictKind::Refused;
    verdict.Bound = RefusalBound(status, n, check);
    return trace;
  }

  const TPolynomials poly(engine);
  const int f = static_cast<int>(erasures.size());
  TPolynom published{};
  engine.GetSyndrome(published);
  // S_1 sits in cell 1 of the engine's array, so the lists here are shifted: Syndromes[0] is S_1.
  trace.Syndromes.assign(published.begin() + 1, published.begin() + 1 + check);
  if (status == TMLXENGINE::kZeroSyndrome) {
    verdict.Kind = TVerdictKind::Clean;
    verdict.Erasures = f;
    if (sent) CompareWithSent(verdict, frame, *sent, n);
    return trace;
  }

  // The sequence Berlekamp-Massey and Euclid read: S_1..S_2t, or T_1..T_2t with erasures.
  TCoefficients sequence = trace.Syndromes;
  TCoefficients gamma{1};
  if (f > 0) {
    engine.GetErasureLocator(published);
    trace.ErasureLocator = TPolynomials::Trimmed({published.begin(), published.begin() + f + 1});
    gamma = trace.ErasureLocator;
    // Reuses the same buffer, so the erasure locator has to be copied out before this call.
    engine.GetModifiedSyndrome(published);
    trace.ModifiedSyndromes.assign(published.begin() + 1, published.begin() + 1 + check);
    sequence = trace.ModifiedSyndromes;
  }

  // The first f modified syndromes are skipped, leaving check - f usable terms: with check = 10
  // and f = 2 the steps read sequence[2..9] and are numbered 3 to 10. With f = check there are no
  // steps, and the locator is 1.
  trace.BerlekampMassey = BerlekampMassey(poly, engine, sequence, f, check - f);
  trace.Locator =
      trace.BerlekampMassey.empty() ? TCoefficients{1} : trace.BerlekampMassey.back().Locator;
  const int length = trace.BerlekampMassey.empty() ? 0 : trace.BerlekampMassey.back().LengthAfter;
  const int degree = TPolynomials::Degree(trace.Locator);
  if (f > 0) trace.ErrataLocator = poly.Product(trace.Locator, gamma);
  const TCoefficients& errata = f > 0 ? trace.ErrataLocator : trace.Locator;

  // Erasures raise the stopping degree: check = 6 and f = 2 give 4, which leaves the locator a
  // degree of at most 6 - 4 = 2, the errors still correctable.
  trace.Euclid = Euclid(poly, sequence, check, (check + f) / 2);
  trace.EuclidLocator = trace.Euclid.empty() ? TCoefficients{1} : trace.Euclid.back().Auxiliary;
  // Euclid yields the locator only up to a constant factor. Berlekamp-Massey's always has constant
  // term 1, so Euclid's constant term is that factor; if it is zero, no comparison is made.
  if (!trace.EuclidLocator.empty() && trace.EuclidLocator[0] != 0) {
    trace.EuclidFactor = trace.EuclidLocator[0];
    trace.EuclidAgrees = poly.Scaled(trace.Locator, trace.EuclidFactor) == trace.EuclidLocator;
  }

  // Lambda's roots over the whole field: those past a shortened frame tell 206 from 205.
  std::vector<bool> erased(255, false);
  // Erasures are given as frame indices, while roots are powers of x: in a frame of 15, index 0 is
  // position 14.
  for (const int p : erasures)
    erased[n - 1 - p] = true;
  std::vector<int> locatorRoots;
  for (int j = 0; j < 255; ++j) {
    const std::uint8_t inverse = poly.Power(-j);
    const std::uint8_t value = poly.Value(trace.Locator, inverse);
    // Recorded before the j >= n test, so that roots beyond a shortened frame are kept even though
    // they get no row.
    if (value == 0) locatorRoots.push_back(j);
    if (j >= n) continue;
    TRootSearchRow row;
    row.Position = j;
    row.FrameIndex = n - 1 - j;
    row.X = poly.Power(j);
    row.LocatorValue = value;
    row.Erased = erased[j];
    if (f > 0) row.ErrataValue = poly.Value(errata, inverse);
    // With erasures the product locator decides, so erased positions count as roots too and Forney
    // gives them values.
    row.Root = (f > 0 ? row.ErrataValue : row.LocatorValue) == 0;
    trace.RootSearch.push_back(row);
  }

  verdict.Erasures = f;
  verdict.Length = length;
  verdict.Degree = degree;
  verdict.Bound = (check - f) / 2;
  // Roots that fall on erased positions are left out of the count.
  verdict.RootsFound = static_cast<int>(
      std::count_if(locatorRoots.begin(), locatorRoots.end(), [&](int j) { return !erased[j]; }));
  if (status == TMLXENGINE::kNoLocator) {
    // Doubling the length avoids rounding: with check - f = 5, length 3 gives 6 > 5 and is too
    // long, while length 2 passes and the fault lies in the degree.
    verdict.Kind = 2 * length > check - f ? TVerdictKind::LengthTooLong : TVerdictKind::DegreeShort;
    return trace;
  }
  if (status == TMLXENGINE::kWrongRootCount) {
    verdict.Kind = TVerdictKind::TooFewRoots;
    return trace;
  }
  if (status == TMLXENGINE::kRootsOutsideFrame) {
    verdict.Kind = TVerdictKind::RootOutside;
    // The roots were collected in ascending order, so the first one at or past n is the lowest
    // outside position.
    for (const int j : locatorRoots) {
      if (j >= n) {
        verdict.OutsidePosition = j;
        break;
      }
    }
    return trace;
  }

  // Forney at every root of the errata locator: Omega(x) = S(x) Psi(x) mod x^2t, and
  // e = Omega(X^-1) / (X^(b-1) Psi'(X^-1)).
  trace.Evaluator = TPolynomials::Truncated(poly.Product(trace.Syndromes, errata), check);
  // Taken from the errata locator, not the error locator, because the values at erased positions
  // are computed by the same formula.
  const TCoefficients derivative = TPolynomials::Derivative(errata);
  TFrameBytes corrected = received;
  for (const TRootSearchRow& row : trace.RootSearch) {
    if (!row.Root) continue;
    TForneyRow term;
    term.Position = row.Position;
    term.FrameIndex = row.FrameIndex;
    term.X = row.X;
    term.Erased = row.Erased;
    const std::uint8_t inverse = poly.Power(-row.Position);
    term.Evaluator = poly.Value(trace.Evaluator, inverse);
    term.Derivative = poly.Value(derivative, inverse);
    // b is promoted to int, so b = 0 gives a factor X^-1; the negative exponent is reduced by
    // Power.
    const std::uint8_t denominator =
        engine.Mul(poly.Power(static_cast<long>(row.Position) * (b - 1)), term.Derivative);
    // The derivative vanishes at a repeated root; the value is then set to 0 instead of dividing
    // by zero.
    term.Value = denominator == 0 ? 0 : engine.Div(term.Evaluator, denominator);
    term.Before = received[row.FrameIndex];
    term.After = static_cast<std::uint8_t>(term.Before ^ term.Value);
    corrected[row.FrameIndex] = term.After;
    trace.Forney.push_back(term);
  }

  if (status == TMLXENGINE::kVerificationFailed) {
    verdict.Kind = TVerdictKind::VerificationFailed;
    // Checks the frame rebuilt from the Forney rows, not the one passed to Decode.
    verdict.FailedSyndrome = FirstNonzeroSyndrome(poly, engine, corrected, n, check, b);
    return trace;
  }
  verdict.Kind = TVerdictKind::Corrected;
  verdict.Errors = engine.GetCorrectedErrorCount();
  if (sent) CompareWithSent(verdict, frame, *sent, n);
  return trace;
}

namespace {

// The template with %1, %2, ... replaced by the numbers, in order.
std::string Filled(std::string_view pattern, std::initializer_list<int> numbers) {
  std::string text;
  const std::vector<int> values(numbers);
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    const char c = pattern[i];
    // Only %1 to %9 are recognised. A marker without a matching number is copied as it stands, and
    // inserted digits are never scanned again: "%2 of %1" with {3, 5} gives "5 of 3".
    if (c == '%' && i + 1 < pattern.size() && pattern[i + 1] >= '1' && pattern[i + 1] <= '9') {
      const std::size_t index = static_cast<std::size_t>(pattern[i + 1] - '1');
      if (index < values.size()) {
        text += std::to_string(values[index]);
        ++i;
        continue;
      }
    }
    text.push_back(c);
  }
  return text;
}

std::string RefusalText(const TVerdict& verdict,
                        const std::function<std::string(std::string_view)>& translate) {
  namespace msg = km::messages;
  // The translated prefix stops just before the upper bound, so the number and the bracket
  // complete the range.
  const auto range = [&](std::string_view prefix) {
    return translate(prefix) + std::to_string(verdict.Bound) + "]";
  };
  switch (verdict.Status) {
    case TMLXENGINE::kDecodeCheckRange:
      return range(msg::kDecodeCheckRange);
    case TMLXENGINE::kDecodeFrameRange:
      return range(msg::kDecodeFrameRange);
    case TMLXENGINE::kErasureOutsideFrame:
      return range(msg::kDecodeErasureRange);
    case TMLXENGINE::kTooManyErasures:
      return range(msg::kDecodeErasureCount);
    default:
      return translate(msg::kDecodeErasureRepeated);
  }
}

}  // namespace

std::string VerdictText(const TVerdict& verdict,
                        const std::function<std::string(std::string_view)>& translate) {
  std::string text;
  switch (verdict.Kind) {
    case TVerdictKind::Refused:
      return RefusalText(verdict, translate);
    case TVerdictKind::Clean:
      text = verdict.Erasures > 0 ? Filled(translate(texts::kCleanWithErasures), {verdict.Erasures})
                                  : translate(texts::kClean);
      break;
    case TVerdictKind::Corrected:
      text = Filled(translate(texts::kCorrected), {verdict.Errors, verdict.Erasures});
      break;
    case TVerdictKind::LengthTooLong:
      return Filled(translate(texts::kLengthTooLong), {verdict.Length, verdict.Bound});
    case TVerdictKind::DegreeShort:
      return Filled(translate(texts::kDegreeShort), {verdict.Degree, verdict.Length});
    case TVerdictKind::TooFewRoots:
      return Filled(
          translate(verdict.Erasures > 0 ? texts::kTooFewRootsWithErasures : texts::kTooFewRoots),
          {verdict.Degree, verdict.RootsFound});
    case TVerdictKind::RootOutside:
      return Filled(translate(texts::kRootOutside), {verdict.OutsidePosition});
    case TVerdictKind::VerificationFailed:
      return Filled(translate(texts::kVerificationFailed), {verdict.FailedSyndrome});
  }
  // Only the clean and corrected cases reach this point; the others have returned. The comparison
  // is added only if the sent frame was supplied.
  if (verdict.SentKnown) {
    text += ' ';
    text += verdict.WrongCodeword
                ? Filled(translate(texts::kWrongCodeword), {verdict.DistanceToSent})
                : translate(texts::kSentCodeword);
  }
  return text;
}

}  // namespace km::trace
