// The batch decoder's lanes in plain C++: 16 frames side by side, products by table lookup.
#include "BatchLaneBody.h"

namespace km::batch {
namespace {

// Runs the lane stages of BatchLaneBody.h on plain 16-byte structs, so they need no vector
// instructions. RunPortableLanes builds the operations around the code's product table and hands
// them to RunLanes, which works on syndromes already in `work`. Values stay in the code's own
// field throughout, so the field conversions return their argument.
struct PortableOps {
  static constexpr int kLanes = 16;
  static constexpr int kSearchBlock = 4;
  struct V {
    std::uint8_t b[kLanes];
  };
  using C = const std::uint8_t*;  // the product table's row of the constant

  const std::uint8_t* product;

  template <class F>
  static V Each(F f) {
    V r;
    for (int l = 0; l < kLanes; ++l)
      r.b[l] = static_cast<std::uint8_t>(f(l));
    return r;
  }
  static std::uint8_t Mask(bool m) { return m ? 0xFF : 0; }

  static V Load(const std::uint8_t* p) {
    return Each([p](int l) { return p[l]; });
  }
  // Touches the first 16 bytes of a 64-byte row; the lanes above keep what they held.
  static void Store(std::uint8_t* p, V v) {
    for (int l = 0; l < kLanes; ++l)
      p[l] = v.b[l];
  }
  static V Zero() { return Splat(0); }
  static V Splat(std::uint8_t c) {
    return Each([c](int) { return c; });
  }
  static V Xor(V a, V b) {
    return Each([&](int l) { return a.b[l] ^ b.b[l]; });
  }
  static V Or(V a, V b) {
    return Each([&](int l) { return a.b[l] | b.b[l]; });
  }
  static V And(V a, V b) {
    return Each([&](int l) { return a.b[l] & b.b[l]; });
  }
  static V AndNot(V m, V a) {
    // ~ widens to int, and the cast in Each drops the high bits: m = 0x0F, a = 0xFF gives 0xF0.
    return Each([&](int l) { return ~m.b[l] & a.b[l]; });
  }
  static V Select(V m, V a, V b) {
    // Any nonzero mask byte picks a, while Bits reads bit 0 alone, so masks must be 0xFF or 0 for
    // the two to agree.
    return Each([&](int l) { return m.b[l] ? a.b[l] : b.b[l]; });
  }
  static V EqZero(V a) {
    return Each([&](int l) { return Mask(a.b[l] == 0); });
  }
  static V Eq(V a, V b) {
    return Each([&](int l) { return Mask(a.b[l] == b.b[l]); });
  }
  static V LessEq(V a, V b) {
    return Each([&](int l) { return Mask(a.b[l] <= b.b[l]); });
  }
  static V Sub(V a, V b) {
    // Wraps modulo 256: 3 - 5 gives 254.
    return Each([&](int l) { return a.b[l] - b.b[l]; });
  }
  V Mul(V a, V b) const {
    return Each([&](int l) { return product[256 * a.b[l] + b.b[l]]; });
  }
  using P = V;
  static constexpr int kPreparedBytes = kLanes;
  static P Prepare(V b) { return b; }
  V MulP(V a, P b) const { return Mul(a, b); }
  static void PrepareRow(V row, std::uint8_t* out) { Store(out, row); }
  V MulRow(V a, const std::uint8_t* prepared) const { return Mul(a, Load(prepared)); }
  // Points into the product table, which must outlive the constant; MulC is then one lookup a
  // lane.
  C Const(std::uint8_t c) const { return product + 256 * c; }
  static V MulC(V a, C row) {
    return Each([&](int l) { return row[a.b[l]]; });
  }
  static V ToField(V a) { return a; }
  static V FromField(V a) { return a; }
  static std::uint64_t Bits(V m) {
    std::uint64_t bits = 0;
    for (int l = 0; l < kLanes; ++l)
      bits |= static_cast<std::uint64_t>(m.b[l] & 1) << l;
    return bits;
  }
};

}  // namespace

// code.product must be set, as it is null by default and products are read through it.
void RunPortableLanes(const BatchCode& code, BatchWork& work) {
  RunLanes(PortableOps{code.product}, code, work);
}

}  // namespace km::batch
