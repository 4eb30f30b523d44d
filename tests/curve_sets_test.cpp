// The curves window's sets: the Eb/N0 axis against BPSK's bit error probability, the erasure and
// burst channels' tables against values computed independently and against their exact models,
// the list of sets, the CSV of several sets read back and refused where it is not what was
// written, and the simulated points of each channel, stratified where direct frames fall short;
// the soft channel's exact curves, its CSV columns, its points and the limits of its codes.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <charconv>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "BinomialRandom.h"
#include "CountDistribution.h"
#include "CurveAxes.h"
#include "CurveCsv.h"
#include "CurveSets.h"
#include "CurveSimulation.h"
#include "EbN0.h"
#include "ErasureModel.h"
#include "SoftTrial.h"
#include "Strata.h"
#include "StratifiedRun.h"

using namespace km;

namespace {

// A real as the CSV writes it: the fewest digits that read back to the same 80-bit value.
std::string Shortest(Real value) {
  char buffer[64];
  return std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
}

double Relative(Real actual, Real expected) {
  return static_cast<double>(fabsl(actual - expected) / fabsl(expected));
}

TCurveSet Set(int n, int t, TCurveChannel channel = TCurveChannel::Binomial) {
  TCurveSet set;
  set.FrameLen = n;
  set.Capacity = t;
  set.Channel = channel;
  return set;
}

TCurveSet Burst(int n, int t, Real b, Real g, Real eb, int depth) {
  TCurveSet set = Set(n, t, TCurveChannel::Burst);
  set.Burst = {b, g, eb, depth};
  return set;
}

TCurveTable Table(const TCurveSet& set, const std::vector<Real>& ps) {
  const std::optional<TCurveSetResult> result = ComputeCurveSet(set, ps);
  EXPECT_TRUE(result.has_value());
  return result ? result->Table : TCurveTable{};
}

// p = erfc(sqrt(R 10^(dB/10))) / 2 with R = (n - 2t) / n, from Python's math.erfc (double).
TEST(CurveSetAxis, EbN0GivesEachCodeItsOwnBitErrorProbability) {
  const struct {
    int n, t;
    Real dB;
    double p;
  } cases[] = {{255, 16, 6.0L, 0.004160683663142207},
               {204, 8, 7.25L, 0.0008797401288443449},
               {255, 8, 10.0L, 7.4703457158933015e-06},
               {31, 4, -2.0L, 0.16662085905009172}};
  for (const auto& c : cases) {
    const Real p = BitErrorAt(Set(c.n, c.t), TCurveAxis::EbN0, c.dB);
    EXPECT_LT(Relative(p, c.p), 1e-14) << c.n << "," << c.t << " " << static_cast<double>(c.dB);
    EXPECT_EQ(BitErrorAt(Set(c.n, c.t), TCurveAxis::BitError, p), p);
  }
}

// Eb/N0 equally spaced with both ends exact; negative values are values; no range is no grid.
TEST(CurveSetAxis, GridsOfBothAxes) {
  const std::vector<Real> dB = AxisGrid(TCurveAxis::EbN0, -2, 8, 5);
  EXPECT_EQ(dB, (std::vector<Real>{-2, 0.5L, 3, 5.5L, 8}));
  EXPECT_EQ(AxisGrid(TCurveAxis::BitError, 1e-6L, 0.5L, 200), LogSpacedGrid(1e-6L, 0.5L, 200));
  EXPECT_TRUE(AxisGrid(TCurveAxis::EbN0, 8, 8, 5).empty());
  EXPECT_TRUE(AxisGrid(TCurveAxis::EbN0, 8, 2, 5).empty());
  EXPECT_TRUE(AxisGrid(TCurveAxis::EbN0, -HUGE_VALL, 2, 5).empty());
  EXPECT_TRUE(AxisGrid(TCurveAxis::BitError, -1, 0.5L, 5).empty());
}

TEST(CurveSetAxis, DecibelsAsTheWindowsReadThem) {
  const struct {
    const char* text;
    std::optional<Real> value;
  } cases[] = {{"6", 6},    {" 6,5", 6.5L}, {"-2,5", -2.5L}, {"-1", -1}, {"1E1", 10},
               {"+3", 3},   {"--3", {}},    {"6,5,1", {}},   {"", {}},   {"-", {}},
               {"abc", {}}, {"- 1", {}},    {"-+1", {}}};
  for (const auto& c : cases)
    EXPECT_EQ(ReadDecibels(c.text), c.value) << c.text;
}

// Labels of a linear axis at 1, 2 or 5 times a power of ten, four to eleven of them.
TEST(CurveSetAxis, LinearStepsOfEbN0) {
  const struct {
    double low, high, step;
  } cases[] = {{4, 8, 0.5}, {0, 10, 1}, {-2, 8, 1}, {5.5, 6.5, 0.1}, {0, 60, 10}, {6, 6.3, 0.05}};
  for (const auto& c : cases) {
    const double step = LinearStep(c.low, c.high);
    EXPECT_DOUBLE_EQ(step, c.step) << c.low << ".." << c.high;
    const double labels = std::floor(c.high / step + 1e-9) - std::ceil(c.low / step - 1e-9) + 1;
    EXPECT_GE(labels, 4);
    EXPECT_LE(labels, 11);
  }
}

// At p = 0 only erasures happen: the decoder refuses more than 2t of them and restores the frame
// otherwise, so that impossible correction is P(F > 2t) for F ~ Binomial(n, pe) and no wrong
// frame is delivered. The values are Python's exact sums over fractions.
TEST(CurveSetChannels, ErasuresAloneAreRefusedBeyondTwiceTheCapacity) {
  const struct {
    int n, t;
    Real pe, refused;
  } cases[] = {{15, 2, 0.1L, 0.012720483641251L},
               {31, 4, 0.05L, 0.00001437652890715133718607715339582660351880L}};
  for (const auto& c : cases) {
    TCurveSet set = Set(c.n, c.t, TCurveChannel::Erasure);
    set.ErasureProb = c.pe;
    const TCurveRow row = Table(set, {0}).at(0);
    EXPECT_LT(Relative(row.Values[kImpossible], c.refused), 1e-15) << c.n;
    EXPECT_EQ(row.Values[kBeyondCapacity], row.Values[kImpossible]);
    EXPECT_EQ(row.Values[kResidual], 0);
  }
}

// Without erasures the erasure channel is the binomial one, bit for bit; with them, each row is the
// errors-and-erasures model's mode 6 at x = 1 - (1 - p)^8 with its complement (1 - p)^8, and
// P_E(u) is the code's.
TEST(CurveSetChannels, ErasureRowsAreTheModelsModeSix) {
  const std::vector<Real> ps = LogSpacedGrid(1e-4L, 0.2L, 7);
  TCurveSet set = Set(31, 4, TCurveChannel::Erasure);
  set.ErasureProb = 0;
  EXPECT_EQ(Table(set, ps), Table(Set(31, 4), ps));
  set.ErasureProb = 0.03L;
  const std::optional<TCurveSetResult> result = ComputeCurveSet(set, ps);
  ASSERT_TRUE(result.has_value());
  TErasureModel model;
  ASSERT_TRUE(model.Prepare(31, 4));
  for (std::size_t i = 0; i < ps.size(); ++i)
    EXPECT_EQ(result->Table[i],
              CurveRowFromShares(ps[i], model.ForMode(6, 0, 0, ByteProbOf(ps[i]), 0.03L)));
  EXPECT_EQ(result->DecoderErrors.DecoderError,
            ComputeCurveSet(Set(31, 4), ps)->DecoderErrors.DecoderError);
}

// At p = 0 only the bad state distorts: P(T > t) is the chain's P(U > 2), from a forward recursion
// over fractions in Python (the two-state chain raised to the depth, started stationary).
TEST(CurveSetChannels, BurstsAloneGiveTheChainsTail) {
  const struct {
    int depth;
    Real tail;
  } cases[] = {{1, 0.1089554368910023787398968872727272727273L},
               {3, 0.09862018863560293777670741359973952943655L}};
  for (const auto& c : cases) {
    const TCurveRow row = Table(Burst(15, 2, 0.01L, 0.1L, 0.5L, c.depth), {0}).at(0);
    EXPECT_LT(Relative(row.Values[kBeyondCapacity], c.tail), 1e-15) << c.depth;
  }
}

// A bad state that distorts as the good one does is no burst: the binomial channel, up to the
// rounding of another sum. And each row is the outcome model mixed over the chain at that p.
TEST(CurveSetChannels, BurstRowsMixTheModelOverTheChain) {
  for (const Real p : {1e-3L, 0.01L, 0.05L}) {
    const TCurveSet flat = Burst(31, 4, 0.01L, 0.1L, ByteErrorProb(p), 5);
    const TCurveRow burst = Table(flat, {p}).at(0);
    const TCurveRow binomial = Table(Set(31, 4), {p}).at(0);
    for (int k = 0; k < kCurveCount; ++k)
      EXPECT_LT(Relative(burst.Values[k], binomial.Values[k]), 1e-14) << "p=" << p << " " << k;
  }
  const TCurveSet set = Burst(255, 16, 3e-4L, 0.1L, 0.5L, 8);
  const std::vector<Real> ps = LogSpacedGrid(1e-5L, 1e-2L, 5);
  TOutcomeModel model;
  ASSERT_TRUE(model.Prepare(255, 16));
  const TCurveTable table = Table(set, ps);
  for (std::size_t i = 0; i < ps.size(); ++i) {
    const TCountDistribution count = TCountDistribution::Burst(255, BurstAt(set, ps[i]));
    EXPECT_EQ(table[i], CurveRowFromShares(ps[i], MixOverCount(model, count)));
  }
}

TEST(CurveSetChannels, InvalidSetsGiveNoTable) {
  TCurveSet erasure = Set(31, 4, TCurveChannel::Erasure);
  erasure.ErasureProb = -1;
  const TCurveSet invalid[] = {Set(31, 16),
                               Set(2, 1),
                               erasure,
                               Burst(31, 4, 0, 0, 0.5L, 1),
                               Burst(31, 4, 0.1L, 0.1L, 1.5L, 1),
                               Burst(31, 4, 0.1L, 0.1L, 0.5L, 0),
                               Burst(31, 4, 0.1L, 0.1L, 0.5L, 256)};
  for (const TCurveSet& set : invalid) {
    EXPECT_FALSE(ValidSet(set));
    EXPECT_FALSE(ComputeCurveSet(set, std::vector<Real>{0.01L}).has_value());
  }
  const std::atomic<bool> stop{true};
  EXPECT_FALSE(ComputeCurveSet(Set(31, 4), std::vector<Real>{0.01L}, &stop).has_value());
}

// What a set's table depends on: the other channels' parameters are not part of it.
TEST(CurveSetList, EssentialKeepsTheChannelsOwnParameters) {
  TCurveSet set = Burst(31, 4, 0.01L, 0.2L, 0.3L, 4);
  set.ErasureProb = 0.2L;
  EXPECT_EQ(Essential(set).Burst, set.Burst);
  EXPECT_EQ(Essential(set).ErasureProb, TCurveSet{}.ErasureProb);
  set.Channel = TCurveChannel::Binomial;
  EXPECT_EQ(Essential(set), Set(31, 4));
}

// A new set copies the selected one, shown, with a colour no other set has, and an id never
// used; the last set stays.
TEST(CurveSetList, AddCopiesAndRemoveKeepsTheLast) {
  TCurveSetList sets;
  ASSERT_EQ(sets.Size(), 1u);
  sets[0].Set = Burst(255, 16, 3e-4L, 0.1L, 0.5L, 2);
  sets[0].Visible = false;
  EXPECT_FALSE(sets.Remove(0));
  EXPECT_EQ(sets.Add(0), 1u);
  EXPECT_EQ(sets[1].Set, sets[0].Set);
  EXPECT_TRUE(sets[1].Visible);
  EXPECT_NE(sets[1].Colour, sets[0].Colour);
  EXPECT_NE(sets[1].Id, sets[0].Id);
  for (int k = 0; k < 10; ++k)
    sets.Add(1);
  std::vector<int> colours(kSetColours);
  for (const TCurveSetEntry& entry : sets.Entries())
    ++colours[static_cast<std::size_t>(entry.Colour)];
  // Eleven sets over eight colours: none more than twice, before any is used thrice.
  EXPECT_EQ(*std::max_element(colours.begin(), colours.end()), 2);
  EXPECT_EQ(sets.Visible().size(), 11u);
  const int removedId = sets[1].Id;
  EXPECT_TRUE(sets.Remove(1));
  EXPECT_EQ(sets.Find(removedId), nullptr);
  EXPECT_EQ(sets.Size(), 11u);
  EXPECT_EQ(sets.Add(0), 11u);
  EXPECT_GT(sets[11].Id, removedId);
}

TSimulatedCounts Direct(Real p, std::int64_t frames, std::array<std::int64_t, 5> counts,
                        std::uint64_t seed) {
  TSimulatedCounts point;
  point.P = p;
  point.Frames = frames;
  point.CleanRight = counts[0];
  point.CorrectedRight = counts[1];
  point.Uncorrectable = counts[2];
  point.CorrectedWrong = counts[3];
  point.CleanWrong = counts[4];
  point.Seed = seed;
  return point;
}

// Three sets over Eb/N0, each with its code rate: binomial, erasures and bursts, a direct point, a
// partial one and a stratified one whose unseen outcomes carry their bounds.
TCurveSheet ThreeSets() {
  TCurveSheet sheet;
  sheet.Axis = TCurveAxis::EbN0;
  sheet.EbN0 = AxisGrid(TCurveAxis::EbN0, 4, 8, 3);
  TCurveSet erasure = Set(31, 4, TCurveChannel::Erasure);
  erasure.ErasureProb = 0.02L;
  for (const TCurveSet& set : {Set(255, 16), erasure, Burst(255, 8, 3e-4L, 0.1L, 0.5L, 4)}) {
    const std::vector<Real> ps = BitErrorsAt(set, sheet.Axis, sheet.EbN0);
    sheet.Sets.push_back({set, Table(set, ps), {}});
  }
  TSimulatedCounts direct =
      Direct(BitErrorAt(sheet.Sets[0].Set, sheet.Axis, 5), 1000, {100, 800, 90, 6, 4}, 11);
  direct.EbN0 = 5;
  sheet.Sets[0].Points.push_back(direct);
  TSimulatedCounts partial =
      Direct(BitErrorAt(sheet.Sets[1].Set, sheet.Axis, 5.5L), 700, {600, 100, 0, 0, 0}, 12);
  partial.Partial = true;
  partial.EbN0 = 5.5L;
  sheet.Sets[1].Points.push_back(partial);
  TSimulatedCounts stratified =
      Direct(BitErrorAt(sheet.Sets[2].Set, sheet.Axis, 7.5L), 4096, {900, 200, 2990, 6, 0}, 13);
  stratified.Stratified = true;
  stratified.EbN0 = 7.5L;
  stratified.Estimates = {TPointEstimate{2.5e-9L, 1e-11L, 2.48e-9L, 2.52e-9L, true},
                          {2.4e-9L, 1e-11L, 2.38e-9L, 2.42e-9L, true},
                          {1e-10L, 3e-11L, 4e-11L, 1.6e-10L, true},
                          {0, 0, 0, 7.4e-13L, false},
                          {1e-10L, 3e-11L, 4e-11L, 1.6e-10L, true}};
  sheet.Sets[2].Points.push_back(stratified);
  return sheet;
}

TEST(CurveSetCsv, SeveralSetsRoundTripEveryBit) {
  const TCurveSheet sheet = ThreeSets();
  const std::string table = CurveTableCsv(sheet);
  const std::string points = CurvePointsCsv(sheet);
  EXPECT_EQ(ReadCurveTableCsv(table, points), sheet);
  // The first set's columns stand first, under their old names; each other set's group follows
  // with its number, the channel's own columns after the code, and Eb/N0 and the axis last. The
  // erasure set's first curve is named as its check box names it.
  EXPECT_EQ(table.substr(0, table.find('\n')),
            "p,P(T>t),impossible_correction,adjacent_correction,masking,residual_error,n,t,channel,"
            "p_from,p_to,p_2,P(2e+f>2t)_2,impossible_correction_2,adjacent_correction_2,masking_2,"
            "residual_error_2,n_2,t_2,channel_2,p_from_2,p_to_2,pe_2,p_3,P(T>t)_3,"
            "impossible_correction_3,adjacent_correction_3,masking_3,residual_error_3,n_3,t_3,"
            "channel_3,p_from_3,p_to_3,ge_b_3,ge_g_3,ge_eg_3,ge_eb_3,interleave_3,ebn0,axis");
  EXPECT_EQ(table.substr(table.size() - 6), ",ebn0\n");
  // The points of sets of both names: the first curve's columns say it may be either, and each
  // row's channel says which.
  EXPECT_EQ(points.substr(0, points.find('\n')),
            "simulated_p,frames,partial,seed,clean_right,corrected_right,uncorrectable,"
            "corrected_wrong,clean_wrong,P(T>t)_or_P(2e+f>2t)_share,P(T>t)_or_P(2e+f>2t)_low,"
            "P(T>t)_or_P(2e+f>2t)_high,"
            "impossible_correction_share,impossible_correction_low,impossible_correction_high,"
            "adjacent_correction_share,adjacent_correction_low,adjacent_correction_high,"
            "masking_share,masking_low,masking_high,residual_error_share,residual_error_low,"
            "residual_error_high,n,t,channel,set,stratified,P(T>t)_or_P(2e+f>2t)_se,"
            "impossible_correction_se,adjacent_correction_se,masking_se,residual_error_se,pe,ge_b,"
            "ge_g,ge_eg,ge_eb,interleave,ebn0,axis");
  // The stratified point: its estimates as they are, its channel's columns, its Eb/N0.
  const std::string last = points.substr(points.rfind('\n', points.size() - 2) + 1);
  EXPECT_NE(last.find(",4096,0,13,900,200,2990,6,0,2.5e-09,2.48e-09,2.52e-09,"), std::string::npos);
  EXPECT_NE(last.find(",0,0,7.4e-13,"), std::string::npos);
  EXPECT_EQ(last.substr(last.find(",255,8,burst,3,1,")),
            ",255,8,burst,3,1,1e-11,1e-11,3e-11,0,3e-11,," + Shortest(3e-4L) + ",0.1," +
                Shortest(ByteErrorProb(sheet.Sets[2].Points[0].P)) + ",0.5,4,7.5,ebn0\n");
}

// The first curve's name in the points' columns: P(2e+f>2t) where every set has erasures.
TEST(CurveSetCsv, PointsNameTheFirstCurveAsTheSetsDo) {
  struct TCase {
    std::vector<TCurveChannel> Channels;
    std::string_view Share;
  };
  const TCase cases[] = {
      {{TCurveChannel::Erasure}, "P(2e+f>2t)_share"},
      {{TCurveChannel::Erasure, TCurveChannel::Erasure}, "P(2e+f>2t)_share"},
      {{TCurveChannel::Binomial, TCurveChannel::Burst}, "P(T>t)_share"},
      {{TCurveChannel::Burst, TCurveChannel::Erasure}, "P(T>t)_or_P(2e+f>2t)_share"},
  };
  for (const TCase& test : cases) {
    TCurveSheet sheet;
    for (const TCurveChannel channel : test.Channels) {
      const TCurveSet set = Set(15, 2, channel);
      sheet.Sets.push_back({set, Table(set, {0.01L, 0.1L}), {}});
    }
    sheet.Sets.back().Points.push_back(Direct(0.01L, 100, {90, 10, 0, 0, 0}, 3));
    const std::string points = CurvePointsCsv(sheet);
    const std::string header = points.substr(0, points.find('\n'));
    EXPECT_NE(header.find(std::string(",") + std::string(test.Share) + ","), std::string::npos)
        << header;
    EXPECT_EQ(ReadCurveTableCsv(CurveTableCsv(sheet), points), sheet) << header;
  }
}

// An empty sheet and one binomial set over p read back as they were, the latter in the old form.
TEST(CurveSetCsv, OneBinomialSetOverPKeepsTheOldForm) {
  EXPECT_EQ(ReadCurveTableCsv(CurveTableCsv({})), TCurveSheet{});
  TCurveSheet sheet;
  sheet.Sets.push_back({Set(15, 2), Table(Set(15, 2), {0.01L, 0.1L}), {}});
  sheet.Sets[0].Points.push_back(Direct(0.01L, 100, {90, 10, 0, 0, 0}, 3));
  const std::string table = CurveTableCsv(sheet);
  const std::string points = CurvePointsCsv(sheet);
  EXPECT_EQ(std::count(table.begin(), table.end(), '\n'), 3);
  EXPECT_EQ(std::count(points.begin(), points.end(), '\n'), 2);
  EXPECT_EQ(points.substr(points.size() - 17), ",15,2,binomial,p\n");
  EXPECT_EQ(ReadCurveTableCsv(table, points), sheet);
}

TEST(CurveSetCsv, RefusesWhatItDidNotWrite) {
  const std::string table = CurveTableCsv(ThreeSets());
  const std::string points = CurvePointsCsv(ThreeSets());
  ASSERT_TRUE(ReadCurveTableCsv(table, points).has_value());
  // The table and the points joined as one text, the table's rows then the points' from their
  // header on, so that each fault below is looked for in either.
  const std::string good = table + points;
  const auto replaced = [&good](std::string_view from, std::string_view to, bool last = false) {
    std::string text = good;
    const std::size_t at = last ? text.rfind(from) : text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return text.replace(at, from.size(), to);
  };
  const std::string rejected[] = {
      replaced(",ebn0,axis\n", ",axis\n"),                       // the rows still hold Eb/N0
      replaced(",P(2e+f>2t)_2,", ",P(T>t)_2,"),                  // erasures under the old name
      replaced(",pe_2,", ",pf_2,"),                              // no such group
      replaced(",31,4,erasure,", ",31,4,burst,"),                // the channel is not the group's
      replaced(",0.02,", ",0.03,"),                              // pe changes between rows
      replaced(",0.5,4,", ",0.5,0.4,"),                          // a depth that is no whole number
      replaced(",255,8,burst,3,1,", ",255,8,burst,4,1,", true),  // a set that is not there
      replaced(",255,8,burst,3,1,", ",255,8,burst,2,1,", true),  // the set of another channel
      replaced(",255,8,burst,3,1,", ",255,8,burst,3,2,", true),  // stratified neither 0 nor 1
      replaced(",4,7.5,", ",4,7.6,", true),                      // p is not that of its Eb/N0
      replaced(",0.5,4,7.5,", ",0.5,8,7.5,", true),  // the point's depth is not its set's
      replaced(",1000,0,11,100,800,90,6,4,0.1,", ",1000,0,11,100,800,90,6,4,0.11,"),
      replaced("P(T>t)_or_P(2e+f>2t)_share", "P(T>t)_share"),  // the points' old name
  };
  for (const std::string& text : rejected) {
    const std::size_t split = text.find("simulated_p,");
    EXPECT_FALSE(ReadCurveTableCsv(text.substr(0, split), text.substr(split)).has_value()) << text;
  }
}

// Each curve of a stratified point combined from hand-made strata: t = 1, the check stratum u = 1
// (weight 0.3, 100 frames) and u = 2, 3 beyond it (weights 0.2, 0.05; 1000 and 400 frames). The
// figures are Python's decimal at 40 digits: share = sum w x / m, se = sqrt(sum w^2 v) with
// v = s (1 - s) / m, or (ln(20) / (1.96 m))^2 where a stratum beyond t showed the outcome in none
// of its frames (adjacent correction at u = 3), the interval share -/+ 1.96 se; adjacent
// correction's normal interval reaches 0, and its lower end is Byar's Poisson limit for
// k = (share / se)^2 events, share (1 - 1/(9k) - 1.96/(3 sqrt k))^3. P(T > t) is every frame
// beyond t and none within: fixed by the weights, exact.
TEST(StratifiedPoints, EachCurveCombinedAsOneCounter) {
  TStrata strata;
  strata.Capacity = 1;
  strata.Strata = {{1, 0.3L, 100}, {2, 0.2L, 1000}, {3, 0.05L, 400}};
  std::vector<TTrialCounts> counts(3);
  counts[0].Frames = counts[0].CorrectedRight = 100;
  counts[1].Frames = 1000;
  counts[1].Uncorrectable = 992;
  counts[1].CorrectedWrong = 2;
  counts[1].CleanWrong = 6;
  counts[2].Frames = 400;
  counts[2].Uncorrectable = 396;
  counts[2].CleanWrong = 4;
  const auto estimates = StratifiedCurveEstimates(strata, counts);
  const struct {
    int curve;
    Real share, se, low, high;
  } expected[] = {
      {kBeyondCapacity, 0.25L, 0, 0.25L, 0.25L},
      {kImpossible, 0.2479L, 0.0006158855413142932356169892305081762685724L,
       0.2466928865204250296385907334369496793538L, 0.2491071134795749703614092665630503206462L},
      {kAdjacent, 0.0004L, 0.0003410910549185302747465424014697521606624L,
       0.00001899106172082250861443470241568773808196L,
       0.001068526183089093061625152157972807231553L},
      {kMasking, 0.0017L, 0.0005481195125152907745186011711402276498257L,
       0.000625705496246378568348518037944571664146L,
       0.002774294503753621431651481962055428335854L},
      {kResidual, 0.0021L, 0.0006158855413142932356169892305081762685724L,
       0.000892886520425029638590733436949679353821L,
       0.003307113479574970361409266563050320646179L},
  };
  for (const auto& e : expected) {
    const TPointEstimate& estimate = estimates[static_cast<std::size_t>(e.curve)];
    EXPECT_TRUE(estimate.Seen) << e.curve;
    EXPECT_LT(fabsl(estimate.Share - e.share), 1e-17L * e.share) << e.curve;
    EXPECT_LT(fabsl(estimate.StdError - e.se), 1e-16L * e.share) << e.curve;
    EXPECT_LT(Relative(estimate.Low, e.low), 1e-15) << e.curve;
    EXPECT_LT(Relative(estimate.High, e.high), 1e-15) << e.curve;
  }
}

// A stratified point of RS(31, 27) at p = 0.005 stopped after its first stratum, or after its
// checks (u <= t), keeps P(T > t) exact, the weight beyond t, as the weights fix it; every other
// curve has no share it did not measure, its upper end at least the exact value. The counts of the
// strata reached are a whole run's, each stratum's counts depending on the seed alone.
TEST(StratifiedPoints, AStoppedPointClaimsNothingItDidNotMeasure) {
  const Real p = 0.005L;
  const TTrialParameters params = TrialParametersAt(Set(31, 2), p);
  TOutcomeModel model;
  ASSERT_TRUE(model.Prepare(31, 2));
  const TCurveRow exact = CurveRowFromShares(p, model.ForMode(4, 0, ByteProbOf(p)));
  TStratifiedRun run(TStratifiedPlan{params, 20000, 7, 2}, model);
  run.Start();
  run.Wait();
  const std::vector<TTrialCounts> whole = run.StratumCounts();
  ASSERT_EQ(run.Strata().Strata[3].Distorted, 3);
  for (const std::size_t reached : {std::size_t{1}, std::size_t{3}}) {
    SCOPED_TRACE(std::to_string(reached) + " strata reached");
    std::vector<TTrialCounts> counts(whole.begin(),
                                     whole.begin() + static_cast<std::ptrdiff_t>(reached));
    counts.resize(whole.size());
    const auto estimates = StratifiedCurveEstimates(run.Strata(), counts);
    const TPointEstimate& beyond = estimates[kBeyondCapacity];
    EXPECT_TRUE(beyond.Seen);
    EXPECT_LT(fabsl(beyond.Share / exact.Values[kBeyondCapacity] - 1), 1e-15L);
    EXPECT_EQ(beyond.StdError, 0);
    EXPECT_EQ(beyond.Low, beyond.Share);
    EXPECT_EQ(beyond.High, beyond.Share);
    for (int curve : {kImpossible, kAdjacent, kMasking, kResidual}) {
      const TPointEstimate& estimate = estimates[static_cast<std::size_t>(curve)];
      EXPECT_FALSE(estimate.Seen) << curve;
      EXPECT_EQ(estimate.Share, 0) << curve;
      EXPECT_GE(estimate.High, exact.Values[static_cast<std::size_t>(curve)]) << curve;
      EXPECT_GE(estimate.High, exact.Values[kBeyondCapacity] * (1 - 1e-15L))
          << curve << ": all it did not reach";
    }
  }
}

// Shares that binary fractions hold exactly, so that 100 events are 100.
TEST(StratifiedPoints, DirectFramesFallShortOfAHundredEventsOfACurveDrawn) {
  const TCurveRow exact{0.01L, {0.5L, 0.25L, 1.0L / 1024, 1e-9L, 1.0L / 1024}};
  EXPECT_TRUE(NeedsStrata(exact, {true, true, true, true, true}, 102400));
  EXPECT_FALSE(NeedsStrata(exact, {true, true, true, false, true}, 102400));
  EXPECT_TRUE(NeedsStrata(exact, {true, true, true, false, true}, 102399));
  EXPECT_FALSE(NeedsStrata(exact, {true, false, false, false, false}, 200));
  EXPECT_TRUE(NeedsStrata(exact, {true, false, false, false, false}, 199));
}

// The trial generator's mode of each channel.
TEST(CurvePoints, TrialParametersOfEachChannel) {
  const TCurveSet burst = Burst(255, 16, 3e-4L, 0.1L, 0.5L, 8);
  const TTrialParameters params = TrialParametersAt(burst, 1e-3L);
  EXPECT_EQ(params.TrialMode, kBurstChannel);
  EXPECT_EQ(params.TrialFrameLen, 255);
  EXPECT_EQ(params.TrialCapacity, 16);
  EXPECT_EQ(params.TrialBurst.Eg, ByteErrorProb(1e-3L));
  EXPECT_EQ(params.TrialBurst.Eb, 0.5L);
  EXPECT_EQ(params.TrialBurst.Interleave, 8);
  EXPECT_EQ(TrialParametersAt(Set(31, 4), 0.02L).TrialMode, kBinomialCount);
  EXPECT_EQ(TrialParametersAt(Set(31, 4), 0.02L).TrialBitErrorProb, 0.02L);
  TCurveSet erasures = Set(31, 4, TCurveChannel::Erasure);
  erasures.ErasureProb = 0.05L;
  const TTrialParameters erasing = TrialParametersAt(erasures, 0.02L);
  EXPECT_EQ(erasing.TrialMode, kRandomErasures);
  EXPECT_EQ(erasing.TrialBitErrorProb, 0.02L);
  EXPECT_EQ(erasing.TrialErasureProb, 0.05L);
}

// Requests of three channels: the burst channel's frequent outcome runs direct and lies within 5
// standard errors of its curve; at 1e-4 bursts behind depth 8 are too rare for 20,000 frames and
// the point is stratified, within 5 standard errors of the exact curve where it is seen and bounded
// above it where not; the erasure channel's point runs direct on mode 6 and lies within 5 standard
// errors of its own curves. Fixed seed.
TEST(CurvePoints, DirectAndStratifiedPointsOfTheBurstChannel) {
  const TCurveSet set = Burst(255, 16, 3e-4L, 0.1L, 0.5L, 8);
  std::vector<TCurvePointRequest> requests(3);
  requests[0] = {1, set, {true, true, false, false, false}, 5e-3L, std::nullopt};
  requests[1] = {2, Set(31, 4, TCurveChannel::Erasure), {}, 0.01L, std::nullopt};
  requests[2] = {3, set, {true, true, true, true, true}, 1e-4L, std::nullopt};
  std::vector<std::pair<int, TSimulatedCounts>> points;
  const std::atomic<bool> stop{false};
  TCurveSimulation simulation;
  EXPECT_EQ(simulation.Run(
                {20000, 20261215, 2}, requests, stop,
                [&points](int tag, const TSimulatedCounts& c) { points.emplace_back(tag, c); }),
            3);
  ASSERT_EQ(points.size(), 3u);
  EXPECT_EQ(points[0].first, 1);
  EXPECT_EQ(points[1].first, 2);
  EXPECT_EQ(points[2].first, 3);
  const TCurveTable table = Table(set, {5e-3L, 1e-4L});
  const TSimulatedCounts& direct = points[0].second;
  EXPECT_FALSE(direct.Stratified);
  EXPECT_EQ(direct.Frames, 20000);
  for (const int k : {kBeyondCapacity, kImpossible}) {
    const Real share = table[0].Values[k];
    const Real sigma = std::sqrt(direct.Frames * share * (1 - share));
    EXPECT_LE(fabsl(CurveHits(direct)[k] - share * direct.Frames), 5 * sigma) << k;
  }
  const TSimulatedCounts& erasing = points[1].second;
  EXPECT_FALSE(erasing.Stratified);
  EXPECT_EQ(erasing.Frames, 20000);
  const TCurveTable erasureTable = Table(Set(31, 4, TCurveChannel::Erasure), {0.01L});
  for (int k = 0; k < kCurveCount; ++k) {
    const Real share = erasureTable[0].Values[k];
    const Real sigma = std::sqrt(erasing.Frames * share * (1 - share));
    EXPECT_LE(fabsl(CurveHits(erasing)[k] - share * erasing.Frames), 5 * sigma + 1e-9L) << k;
  }
  EXPECT_GT(CurveHits(erasing)[kBeyondCapacity], 0);
  const TSimulatedCounts& rare = points[2].second;
  EXPECT_TRUE(rare.Stratified);
  EXPECT_EQ(rare.Frames, 20000);
  ASSERT_LT(table[1].Values[kBeyondCapacity], 1e-7L);
  for (int k = 0; k < kCurveCount; ++k) {
    const TPointEstimate& estimate = rare.Estimates[static_cast<std::size_t>(k)];
    const Real exact = table[1].Values[k];
    if (estimate.Seen) {
      EXPECT_LE(fabsl(estimate.Share - exact), 5 * estimate.StdError + 1e-6L * exact) << k;
      EXPECT_LE(estimate.Low, estimate.Share);
    } else {
      EXPECT_EQ(estimate.Share, 0) << k;
      EXPECT_GT(estimate.High, exact) << k;
    }
  }
  EXPECT_TRUE(rare.Estimates[kBeyondCapacity].Seen);
  EXPECT_FALSE(rare.Estimates[kMasking].Seen);
}

// P(more than t of n bytes distorted) with each byte distorted with 1 - (1 - p)^8, summed term by
// term in the test itself.
Real TextbookBeyondCapacity(int n, int t, Real p) {
  const Real x = 1 - std::pow(1 - p, 8.0L);
  Real sum = 0;
  for (int u = t + 1; u <= n; ++u) {
    Real choose = 1;
    for (int i = 0; i < u; ++i)
      choose = choose * (n - i) / (i + 1);
    sum += choose * std::pow(x, static_cast<Real>(u)) * std::pow(1 - x, static_cast<Real>(n - u));
  }
  return sum;
}

// Q(sqrt(2 R 10^(dB / 10))) = erfc(sqrt(R 10^(dB / 10))) / 2.
Real TextbookBpsk(int n, int t, Real dB) {
  const Real rate = static_cast<Real>(n - 2 * t) / n;
  return std::erfc(std::sqrt(rate * std::pow(10.0L, dB / 10))) / 2;
}

TCurveSet Soft(int n, int t, const std::string& decoder) {
  TCurveSet set = Set(n, t, TCurveChannel::Soft);
  set.Decoder = decoder;
  return set;
}

TEST(SoftCurveSets, EbN0OfABitErrorProbabilityInvertsBpsk) {
  struct TCase {
    int n, t;
    Real dB;
  };
  for (const TCase c :
       {TCase{255, 8, 5.5L}, TCase{31, 4, -2}, TCase{255, 16, 11}, TCase{7, 1, 0}}) {
    const Real p = TextbookBpsk(c.n, c.t, c.dB);
    const std::optional<Real> dB = EbN0At(Soft(c.n, c.t, "hard"), p);
    ASSERT_TRUE(dB.has_value()) << c.n;
    EXPECT_NEAR(static_cast<double>(*dB), static_cast<double>(c.dB), 1e-9) << c.n;
  }
  // No Eb/N0 makes a hard decision wrong half the time or more.
  for (const Real p : {0.5L, 0.7L, 0.0L, -1.0L})
    EXPECT_FALSE(EbN0At(Soft(31, 4, "hard"), p).has_value()) << static_cast<double>(p);
}

// P(T > t), the chance of more than t wrong hard decisions, is the binomial channel's whatever the
// decoder; the other curves depend on the values of the wrong bytes and on the decoder, and have
// no exact value.
TEST(SoftCurveSets, OnlyTheChanceOfMoreThanTWrongHardDecisionsIsExact) {
  const std::vector<Real> ps = {1e-3L, 4e-3L, 2e-2L};
  const TCurveTable binomial = Table(Set(31, 3), ps);
  for (const std::string decoder : {"hard", "gmd"}) {
    const TCurveTable soft = Table(Soft(31, 3, decoder), ps);
    ASSERT_EQ(soft.size(), ps.size());
    for (std::size_t i = 0; i < ps.size(); ++i) {
      EXPECT_EQ(soft[i].P, ps[i]);
      EXPECT_EQ(soft[i].Values[kBeyondCapacity], binomial[i].Values[kBeyondCapacity]);
      EXPECT_LT(Relative(soft[i].Values[kBeyondCapacity], TextbookBeyondCapacity(31, 3, ps[i])),
                1e-12);
      for (int k = 1; k < kCurveCount; ++k) {
        EXPECT_EQ(soft[i].Values[static_cast<std::size_t>(k)], kNotExact) << k;
        EXPECT_FALSE(ExactCurve(Soft(31, 3, decoder), k)) << k;
        EXPECT_TRUE(ExactCurve(Set(31, 3), k)) << k;
      }
    }
  }
  // A decoder the set's text did not name is no set to compute.
  EXPECT_FALSE(ValidSet(Soft(31, 3, "")));
  EXPECT_FALSE(ComputeCurveSet(Soft(31, 3, ""), ps).has_value());
  // The decoder is part of what a soft set's numbers depend on, and of no other channel's.
  EXPECT_NE(Essential(Soft(31, 3, "gmd")), Essential(Soft(31, 3, "hard")));
  TCurveSet binomialWithDecoder = Set(31, 3);
  binomialWithDecoder.Decoder = "gmd";
  EXPECT_EQ(Essential(binomialWithDecoder), Set(31, 3));
}

// A soft set beside a binomial one over Eb/N0: its decoder in a column of its own, the curves
// without exact values left empty, its points with the decoder too, every bit read back.
TEST(SoftCurveSets, CsvKeepsTheDecoderAndLeavesCurvesWithoutValueEmpty) {
  TCurveSheet sheet;
  sheet.Axis = TCurveAxis::EbN0;
  sheet.EbN0 = AxisGrid(TCurveAxis::EbN0, 3, 6, 4);
  for (const TCurveSet& set : {Set(31, 3), Soft(31, 3, "chase:4")})
    sheet.Sets.push_back({set, Table(set, BitErrorsAt(set, sheet.Axis, sheet.EbN0)), {}});
  TSimulatedCounts point =
      Direct(BitErrorAt(sheet.Sets[1].Set, sheet.Axis, 4), 1000, {500, 480, 15, 4, 1}, 7);
  point.EbN0 = 4;
  sheet.Sets[1].Points.push_back(point);
  const std::string table = CurveTableCsv(sheet);
  const std::string points = CurvePointsCsv(sheet);
  EXPECT_EQ(ReadCurveTableCsv(table, points), sheet);
  const std::string header = table.substr(0, table.find('\n'));
  EXPECT_EQ(header.substr(header.find(",p_2,")),
            ",p_2,P(T>t)_2,impossible_correction_2,adjacent_correction_2,masking_2,"
            "residual_error_2,n_2,t_2,channel_2,p_from_2,p_to_2,decoder_2,ebn0,axis");
  const std::string row = table.substr(
      table.find('\n') + 1, table.find('\n', table.find('\n') + 1) - table.find('\n') - 1);
  const Real p = sheet.Sets[1].Table[0].P;
  EXPECT_NE(row.find("," + Shortest(p) + "," + Shortest(sheet.Sets[1].Table[0].Values[0]) +
                     ",,,,,31,3,soft,"),
            std::string::npos)
      << row;
  EXPECT_NE(row.find(",chase:4,3,ebn0"), std::string::npos) << row;
  const std::string pointsHeader = points.substr(0, points.find('\n'));
  EXPECT_EQ(pointsHeader.substr(pointsHeader.find(",interleave,")),
            ",interleave,decoder,ebn0,axis");
  EXPECT_NE(points.find(",,,,,,chase:4,4,ebn0\n"), std::string::npos) << points;

  // Read back, a group whose decoder changes from row to row, a curve without value on a binomial
  // set and an empty cell of an exact curve are refused.
  std::string changed = table;
  changed.replace(changed.rfind("chase:4"), 7, "chase:5");
  EXPECT_FALSE(ReadCurveTableCsv(changed).has_value());
  std::string emptied = table;
  const std::size_t firstRow = emptied.find('\n') + 1;
  emptied.replace(firstRow, emptied.find(',', emptied.find(',', firstRow) + 1) - firstRow,
                  Shortest(sheet.Sets[0].Table[0].P) + ",");
  EXPECT_FALSE(ReadCurveTableCsv(emptied).has_value());
  std::string filled = table;
  const std::size_t cells = filled.find(",,,,,31,3,soft,");
  filled.replace(cells, 5, ",0,0,0,0,");
  EXPECT_FALSE(ReadCurveTableCsv(filled).has_value());
}

TEST(SoftCurveSets, LimitsOfEachSoftCodeOnceInTheirOwnFile) {
  const std::vector<TCurveSet> sets = {Soft(255, 8, "hard"), Set(31, 4), Soft(255, 8, "gmd"),
                                       Soft(63, 4, "osd:1"), Soft(15, 2, "")};
  const std::vector<TLimitLine> lines = SoftSetLimits(sets, 0, 8, 17);
  ASSERT_EQ(lines.size(), 6u);
  const ELimitKind kinds[3] = {ELimitKind::Capacity, ELimitKind::SpherePacking,
                               ELimitKind::NormalApproximation};
  for (std::size_t i = 0; i < lines.size(); ++i) {
    EXPECT_EQ(lines[i].FrameLen, i < 3 ? 255 : 63);
    EXPECT_EQ(lines[i].Payload, i < 3 ? 239 : 55);
    EXPECT_EQ(lines[i].Kind, kinds[i % 3]);
    EXPECT_FALSE(lines[i].Points.empty()) << i;
  }
  const std::string csv = LimitLinesCsv(lines);
  std::size_t rows = 0;
  for (const TLimitLine& line : lines)
    rows += line.Points.size();
  EXPECT_EQ(static_cast<std::size_t>(std::count(csv.begin(), csv.end(), '\n')), rows + 1);
  EXPECT_EQ(csv.substr(0, csv.find('\n')), "n,k,limit,ebn0,fer");
  const TLimitPoint& first = lines[1].Points.front();
  EXPECT_NE(csv.find("\n255,239,sphere_packing_1959," + Shortest(static_cast<Real>(first.Db)) +
                     "," + Shortest(first.Fer) + "\n"),
            std::string::npos);
}

TEST(SoftCurvePoints, TrialParametersAtEbN0OrAtTheEbN0OfP) {
  const TCurveSet set = Soft(255, 8, "chase:8");
  const TTrialParameters atDb = TrialParametersAt(set, 1e-3L, 5.25L);
  EXPECT_EQ(atDb.TrialMode, kSoftChannel);
  EXPECT_EQ(atDb.TrialEbN0Db, 5.25L);
  ASSERT_EQ(atDb.TrialSoftDecoders.size(), 1u);
  EXPECT_EQ(atDb.TrialSoftDecoders[0].Kind, soft::TSoftDecoderKind::Chase);
  EXPECT_EQ(atDb.TrialSoftDecoders[0].Eta, 8);
  const TTrialParameters atP = TrialParametersAt(set, 2e-3L);
  EXPECT_LT(Relative(SoftChannelBitErrorProb(atP), 2e-3L), 1e-9);
  EXPECT_TRUE(TrialParametersAt(Soft(255, 8, ""), 2e-3L).TrialSoftDecoders.empty());
}

// Strata where the hard decoder would lose fewer than a hundred of the frames, whatever the
// curves drawn.
TEST(SoftCurvePoints, StrataWhereTheHardDecoderLosesTooFewFrames) {
  TCurveRow row;
  row.Values = {0.25L, 0, 0, 0, 0};
  EXPECT_FALSE(SoftNeedsStrata(row, 400));
  EXPECT_TRUE(SoftNeedsStrata(row, 399));
  row.Values[kBeyondCapacity] = 0;
  EXPECT_TRUE(SoftNeedsStrata(row, 1000000000));
}

// The hard decoder on the soft channel, direct where its frame error rate shows often and
// stratified where it does not: its frame errors within 5 standard errors of P(T > t) of the
// binomial channel, which the test sums itself. Fixed seed.
TEST(SoftCurvePoints, TheHardDecodersPointsFollowTheBinomialCurves) {
  const TCurveSet set = Soft(31, 3, "hard");
  std::vector<TCurvePointRequest> requests(2);
  const Real often = 4, rarely = 9;
  requests[0] = {1, set, {}, BitErrorAt(set, TCurveAxis::EbN0, often), often};
  requests[1] = {2, set, {}, BitErrorAt(set, TCurveAxis::EbN0, rarely), rarely};
  std::vector<TSimulatedCounts> points;
  const std::atomic<bool> stop{false};
  TCurveSimulation simulation;
  ASSERT_EQ(simulation.Run({4000, 20261218, 2}, requests, stop,
                           [&points](int, const TSimulatedCounts& c) { points.push_back(c); }),
            2);
  ASSERT_EQ(points.size(), 2u);
  const TCurveTable table = Table(set, {requests[0].P, requests[1].P});
  ASSERT_GT(table[0].Values[kBeyondCapacity] * 4000, kDirectEventsLeast);
  ASSERT_LT(table[1].Values[kBeyondCapacity] * 4000, kDirectEventsLeast);
  EXPECT_FALSE(points[0].Stratified);
  EXPECT_TRUE(points[1].Stratified);
  EXPECT_EQ(points[0].EbN0, often);
  EXPECT_EQ(points[1].EbN0, rarely);
  for (std::size_t i = 0; i < 2; ++i) {
    EXPECT_LT(
        Relative(table[i].Values[kBeyondCapacity],
                 TextbookBeyondCapacity(31, 3, TextbookBpsk(31, 3, requests[i].EbN0.value()))),
        1e-9);
    const TPointEstimate beyond = PointEstimates(points[i])[kBeyondCapacity];
    const Real exact = table[i].Values[kBeyondCapacity];
    const Real error = i == 0 ? std::sqrt(exact * (1 - exact) / 4000) : beyond.StdError;
    EXPECT_LE(fabsl(beyond.Share - exact), 5 * error + 1e-9L * exact) << i;
  }
  // The hard decoder loses a frame exactly when more than t hard decisions are wrong: its strata
  // fix that as mode 4's do, so the point is the exact value with no error.
  EXPECT_LT(Relative(points[1].Estimates[kBeyondCapacity].Share, table[1].Values[kBeyondCapacity]),
            1e-9);
  EXPECT_EQ(points[1].Estimates[kBeyondCapacity].StdError, 0);
}

}  // namespace
