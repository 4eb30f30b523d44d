// The batch decoder's stages on lanes of any width, included by one file per instruction set with
// that set's operations (Ops): every frame takes the same steps, and masks stand where a single
// decoding would branch. Nothing here calls the standard library, so that no shared inline code
// is compiled for a wider instruction set than the caller's.
//
// Ops provides the lane vector V with kLanes byte lanes and: Load, Store (64-byte aligned rows),
// Zero, Splat (a byte in every lane, as is), Xor, Or, And, AndNot(m, a) = ~m & a,
// Select(m, a, b) = m ? a : b, EqZero, Eq, LessEq (unsigned, giving masks of whole bytes), Sub,
// the field's product of two vectors through a prepared factor, since one factor serves many
// products (P with Prepare(b) and MulP(a, p); in memory, PrepareRow(b, out) writing
// kPreparedBytes bytes and MulRow(a, prepared)), a constant type C with Const(c) and MulC(v, c) for
// c in the code's field, ToField and FromField between the code's field and the one the products
// work in,
// and Bits (one bit per lane of a mask); kSearchBlock, how many positions a pass of the root
// search takes, as many as the registers hold the sums of. Paths that compute the syndromes in
// their lanes add Transpose(frames, first, rows): byte first + i of frame l (0 for a null frame)
// at rows[i][l], for i < kLanes.
#pragma once

#include <cstdint>

#include "BatchKernels.h"

namespace km::batch {

// Horner's step over one block of positions for syndrome rows j0..j0 + G - 1: S <- S beta_j + r_i
// for each position i in turn, the G rows independent so that the products overlap.
template <int G, class Ops>
void SyndromeRowsOverBlock(const Ops& ops, const typename Ops::C* roots, BatchWork& w, int j0,
                           int count, bool first, bool last) {
  using V = typename Ops::V;
  V acc[G];
  for (int s = 0; s < G; ++s)
    acc[s] = first ? ops.Zero() : ops.Load(w.syndromes[j0 + s]);
  for (int i = 0; i < count; ++i) {
    const V r = ops.Load(w.positions[i]);
    for (int s = 0; s < G; ++s)
      acc[s] = ops.Xor(ops.MulC(acc[s], roots[j0 + s]), r);
  }
  for (int s = 0; s < G; ++s)
    ops.Store(w.syndromes[j0 + s], last ? ops.FromField(acc[s]) : acc[s]);
}

// S_(j+1) = r(beta_j) for every lane at once, the frames read a block of kLanes positions at a
// time and turned on their side, so that every product serves a whole vector of frames instead of
// one frame's row of syndromes. The sums stay in the products' field until the last block.
template <class Ops>
void ComputeLaneSyndromes(const Ops& ops, const BatchCode& code, const std::uint8_t* const* frames,
                          BatchWork& w) {
  constexpr int kLanes = Ops::kLanes;
  typename Ops::C roots[254];
  for (int j = 0; j < code.check; ++j)
    roots[j] = ops.Const(code.syndromeRoots[j]);
  for (int first = 0; first < code.n; first += kLanes) {
    const int count = code.n - first < kLanes ? code.n - first : kLanes;
    ops.Transpose(frames, first, w.positions);
    for (int i = 0; i < count; ++i)
      ops.Store(w.positions[i], ops.ToField(ops.Load(w.positions[i])));
    const bool start = first == 0;
    const bool last = first + kLanes >= code.n;
    int j = 0;
    for (; j + 8 <= code.check; j += 8)
      SyndromeRowsOverBlock<8>(ops, roots, w, j, count, start, last);
    for (; j + 4 <= code.check; j += 4)
      SyndromeRowsOverBlock<4>(ops, roots, w, j, count, start, last);
    for (; j < code.check; ++j)
      SyndromeRowsOverBlock<1>(ops, roots, w, j, count, start, last);
  }
}

template <class Ops>
void RunLanes(const Ops& ops, const BatchCode& code, BatchWork& w) {
  using V = typename Ops::V;
  using C = typename Ops::C;
  using P = typename Ops::P;
  constexpr int kLanes = Ops::kLanes;
  const int check = code.check;
  const int t = check / 2;

  // Every syndrome row is a factor of many products, so it is prepared once.
  static_assert(Ops::kPreparedBytes <= sizeof w.preparedSyndromes[0]);
  V any = ops.Zero();
  for (int j = 0; j < check; ++j) {
    const V s = ops.ToField(ops.Load(w.syndromes[j]));
    ops.Store(w.syndromes[j], s);
    ops.PrepareRow(s, w.preparedSyndromes[j]);
    any = ops.Or(any, s);
  }
  const V clean = ops.EqZero(any);
  if (ops.Bits(ops.AndNot(clean, ops.Splat(0xFF))) == 0) {
    // Nothing to correct anywhere, as in most batches of a clean channel: no locator to find.
    for (int l = 0; l < kLanes; ++l) {
      w.status[l] = 203;
      w.rootCount[l] = 0;
    }
    return;
  }

  // Inversionless Berlekamp-Massey: Lambda <- gamma Lambda + d x B, and where the register
  // lengthens (d != 0 and 2L <= r) B <- the old Lambda, gamma <- d, L <- r + 1 - L; elsewhere
  // B <- x B. Each step scales Lambda by a nonzero gamma, so it ends as a nonzero multiple of the
  // single decoder's locator with the same length L. Only coefficients 0..t are kept: while
  // L <= t every one above t is 0, and once L exceeds t it never falls back, so a frame that
  // loses a coefficient is refused (2L > 2t) whatever the rest of its locator is.
  const V one = ops.Splat(1);
  ops.Store(w.locator[0], one);
  ops.Store(w.correction[0], one);
  for (int k = 1; k <= t; ++k) {
    ops.Store(w.locator[k], ops.Zero());
    ops.Store(w.correction[k], ops.Zero());
  }
  V length = ops.Zero();
  V gamma = one;
  for (int r = 0; r < check; ++r) {
    V d = ops.Zero();
    const int top = r < t ? r : t;
    for (int k = 0; k <= top; ++k)
      d = ops.Xor(d, ops.MulRow(ops.Load(w.locator[k]), w.preparedSyndromes[r - k]));
    const V lengthens =
        ops.AndNot(ops.EqZero(d), ops.LessEq(length, ops.Splat(static_cast<std::uint8_t>(r >> 1))));
    // Lambda's degree is at most r + 1 after this step and B's at most r before it.
    const int reach = r + 1 < t ? r + 1 : t;
    V below = ops.Zero();  // B_(k-1)
    const P byGamma = ops.Prepare(gamma);
    const P byD = ops.Prepare(d);
    for (int k = 0; k <= reach; ++k) {
      const V lambda = ops.Load(w.locator[k]);
      const V b = ops.Load(w.correction[k]);
      ops.Store(w.locator[k], ops.Xor(ops.MulP(lambda, byGamma), ops.MulP(below, byD)));
      ops.Store(w.correction[k], ops.Select(lengthens, lambda, below));
      below = b;
    }
    length =
        ops.Select(lengthens, ops.Sub(ops.Splat(static_cast<std::uint8_t>(r + 1)), length), length);
    gamma = ops.Select(lengthens, d, gamma);
  }

  // The single decoder's test: deg Lambda == L and 2L <= 2t (or 2t + 1).
  V degree = ops.Zero();
  for (int k = 1; k <= t; ++k) {
    degree = ops.Select(ops.EqZero(ops.Load(w.locator[k])), degree,
                        ops.Splat(static_cast<std::uint8_t>(k)));
  }
  const V usable =
      ops.And(ops.Eq(degree, length), ops.LessEq(length, ops.Splat(static_cast<std::uint8_t>(t))));
  const V active = ops.AndNot(clean, usable);
  ops.Store(w.scratch[0], degree);
  const std::uint64_t cleanBits = ops.Bits(clean);
  const std::uint64_t activeBits = ops.Bits(active);
  for (int l = 0; l < kLanes; ++l) {
    w.status[l] = (cleanBits >> l) & 1 ? 203 : (activeBits >> l) & 1 ? 0 : 204;
    w.rootCount[l] = 0;
  }
  if (activeBits == 0) return;
  int degrees[kLanes];
  for (int l = 0; l < kLanes; ++l)
    degrees[l] = w.scratch[0][l];

  // Omega(x) = S(x) Lambda(x) mod x^t: a usable locator generates every syndrome, so the
  // coefficients from L on vanish and these are all of Omega.
  for (int i = 0; i < t; ++i) {
    V v = ops.Zero();
    for (int k = 0; k <= i; ++k)
      v = ops.Xor(v, ops.MulRow(ops.Load(w.locator[k]), w.preparedSyndromes[i - k]));
    ops.Store(w.evaluator[i], v);
  }

  // The root search over the frame's positions: term k of Lambda (and of Omega) at position j is
  // its coefficient times beta^(-jk). kBlock positions a pass: each term is loaded once,
  // multiplied by beta^(-k), ..., beta^(-(kBlock - 1) k) for the positions after its own and by
  // beta^(-kBlock k) for the next pass, so that the sums share the loads and every product is
  // independent.
  constexpr int kBlock = Ops::kSearchBlock;
  C steps[kBlock][kMaxRadius + 1];  // steps[s][k] = beta^(-(s + 1) k)
  for (int k = 1; k <= t; ++k) {
    for (int s = 0; s < kBlock; ++s)
      steps[s][k] = ops.Const(code.inversePowers[(s + 1) * k % 255]);
  }
  const V lambda0 = ops.Load(w.locator[0]);
  const auto record = [&](int position, std::uint64_t roots, V omega, V odd) {
    ops.Store(w.scratch[1], ops.FromField(omega));
    ops.Store(w.scratch[2], ops.FromField(odd));
    for (; roots != 0; roots &= roots - 1) {
      const int l = __builtin_ctzll(roots);
      const int c = w.rootCount[l]++;  // a locator of degree <= t has at most t roots
      w.rootPositions[l][c] = static_cast<std::uint8_t>(position);
      w.rootEvaluator[l][c] = w.scratch[1][l];
      w.rootOddTerms[l][c] = w.scratch[2][l];
    }
  };
  int j = 0;
  for (; j + kBlock <= code.n; j += kBlock) {
    V even[kBlock], odd[kBlock], omega[kBlock];
    for (int s = 0; s < kBlock; ++s) {
      even[s] = lambda0;
      odd[s] = ops.Zero();
      omega[s] = ops.Load(w.evaluator[0]);
    }
    for (int k = 1; k <= t; ++k) {
      const V x = ops.Load(w.locator[k]);
      V terms[kBlock];
      terms[0] = x;
      for (int s = 1; s < kBlock; ++s)
        terms[s] = ops.MulC(x, steps[s - 1][k]);
      ops.Store(w.locator[k], ops.MulC(x, steps[kBlock - 1][k]));
      V* sums = k & 1 ? odd : even;
      for (int s = 0; s < kBlock; ++s)
        sums[s] = ops.Xor(sums[s], terms[s]);
    }
    for (int i = 1; i < t; ++i) {
      const V x = ops.Load(w.evaluator[i]);
      omega[0] = ops.Xor(omega[0], x);
      for (int s = 1; s < kBlock; ++s)
        omega[s] = ops.Xor(omega[s], ops.MulC(x, steps[s - 1][i]));
      ops.Store(w.evaluator[i], ops.MulC(x, steps[kBlock - 1][i]));
    }
    for (int s = 0; s < kBlock; ++s) {
      const std::uint64_t roots = ops.Bits(ops.And(ops.EqZero(ops.Xor(even[s], odd[s])), active));
      if (roots != 0) record(j + s, roots, omega[s], odd[s]);
    }
  }
  for (; j < code.n; ++j) {
    V even = lambda0;
    V odd = ops.Zero();
    for (int k = 1; k <= t; k += 2)
      odd = ops.Xor(odd, ops.Load(w.locator[k]));
    for (int k = 2; k <= t; k += 2)
      even = ops.Xor(even, ops.Load(w.locator[k]));
    const std::uint64_t roots = ops.Bits(ops.And(ops.EqZero(ops.Xor(even, odd)), active));
    if (roots != 0) {
      V omega = ops.Load(w.evaluator[0]);
      for (int i = 1; i < t; ++i)
        omega = ops.Xor(omega, ops.Load(w.evaluator[i]));
      record(j, roots, omega, odd);
    }
    for (int k = 1; k <= t; ++k)
      ops.Store(w.locator[k], ops.MulC(ops.Load(w.locator[k]), steps[0][k]));
    for (int i = 1; i < t; ++i)
      ops.Store(w.evaluator[i], ops.MulC(ops.Load(w.evaluator[i]), steps[0][i]));
  }

  // A frame short of roots fails either way; the single decoder tells a locator whose missing
  // roots lie past the frame (206) from one without them (205). Degree 1 always has its root, so
  // it lies past the frame; degree 2 has two roots or fewer by a quadratic's solvability, which
  // the caller decides from the coefficients (a multiple of the locator at a shifted point, whose
  // roots are as many); higher degrees search on over the positions past the frame.
  std::uint64_t missing = 0, quadratic = 0;
  for (int l = 0; l < kLanes; ++l) {
    if (!((activeBits >> l) & 1) || w.rootCount[l] == degrees[l]) continue;
    if (degrees[l] == 1) {
      w.status[l] = 206;
    } else if (degrees[l] == 2) {
      w.status[l] = 1;
      quadratic |= std::uint64_t{1} << l;
    } else {
      missing |= std::uint64_t{1} << l;
    }
  }
  if (quadratic != 0) {
    for (int k = 0; k <= 2; ++k)
      ops.Store(w.scratch[k], ops.FromField(ops.Load(w.locator[k])));
    for (std::uint64_t lanes = quadratic; lanes != 0; lanes &= lanes - 1) {
      const int l = __builtin_ctzll(lanes);
      for (int k = 0; k <= 2; ++k)
        w.quadratic[l][k] = w.scratch[k][l];
    }
  }
  if (missing == 0) return;
  int outside[kLanes] = {};
  for (; j < 255; ++j) {
    V sum = lambda0;
    for (int k = 1; k <= t; ++k)
      sum = ops.Xor(sum, ops.Load(w.locator[k]));
    for (std::uint64_t roots = ops.Bits(ops.EqZero(sum)) & missing; roots != 0; roots &= roots - 1)
      ++outside[__builtin_ctzll(roots)];
    for (int k = 1; k <= t; ++k)
      ops.Store(w.locator[k], ops.MulC(ops.Load(w.locator[k]), steps[0][k]));
  }
  for (std::uint64_t lanes = missing; lanes != 0; lanes &= lanes - 1) {
    const int l = __builtin_ctzll(lanes);
    w.status[l] = w.rootCount[l] + outside[l] == degrees[l] ? 206 : 205;
  }
}

}  // namespace km::batch
