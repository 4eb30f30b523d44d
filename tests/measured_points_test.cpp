// Measured points read from a user's CSV: the columns found by name in any order, the separators
// and decimal commas of spreadsheets, and every fault of a file named with its line and column.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MeasuredPoints.h"

using namespace km;

namespace {

TMeasuredPoint AtP(Real p, Real share, std::optional<Real> low = {},
                   std::optional<Real> high = {}) {
  return {p, std::nullopt, share, low, high};
}

TEST(MeasuredPoints, ReadsTheColumnsByName) {
  struct TCase {
    const char* Name;
    std::string Text;
    std::vector<TMeasuredPoint> Points;
    bool HasP;
    bool HasEbN0;
  };
  const TCase cases[] = {
      {"plain",
       "p,share\n0.01,0.5\n1e-3,2.5E-4\n",
       {AtP(0.01L, 0.5L), AtP(1e-3L, 2.5e-4L)},
       true,
       false},
      {"interval, other columns, any order and case",
       "frames, High ,share,P,LOW,note\n1000,0.02,0.01,0.005,0.004,first run\n",
       {AtP(0.005L, 0.01L, 0.004L, 0.02L)},
       true,
       false},
      {"both bounds",
       "p,share,low,high\n0.5,0.25,0.125,0.5\n",
       {AtP(0.5L, 0.25L, 0.125L, 0.5L)},
       true,
       false},
      {"semicolons and decimal commas, CR LF, a byte order mark",
       "\xEF\xBB\xBFp;share\r\n0,01;0,5\r\n",
       {AtP(0.01L, 0.5L)},
       true,
       false},
      {"tabs", "share\tp\n1\t1\n", {AtP(1, 1)}, true, false},
      {"quoted decimal commas", "p,share\n\"0,01\",\"0,5\"\n", {AtP(0.01L, 0.5L)}, true, false},
      {"Eb/N0 with a minus sign",
       "Eb/N0;share\n-1,5;0\n",
       {{std::nullopt, -1.5L, 0, std::nullopt, std::nullopt}},
       false,
       true},
      {"both axes, comments and blank lines",
       "# from the bench\np,ebn0,share\n\n0.1,4,0.2\n# end\n",
       {{0.1L, 4, 0.2L, std::nullopt, std::nullopt}},
       true,
       true},
      {"a share equal to its bounds",
       "p,share,low,high\n0.1,0,0,0\n",
       {AtP(0.1L, 0, 0, 0)},
       true,
       false},
  };
  for (const TCase& test : cases) {
    const TMeasuredReading reading = ReadMeasuredPoints(test.Text);
    EXPECT_EQ(reading.Problem, TMeasuredProblem::None) << test.Name;
    EXPECT_EQ(reading.Points, test.Points) << test.Name;
    EXPECT_EQ(reading.HasP, test.HasP) << test.Name;
    EXPECT_EQ(reading.HasEbN0, test.HasEbN0) << test.Name;
  }
}

TEST(MeasuredPoints, NamesTheFirstFaultAndWhereItIs) {
  struct TCase {
    std::string Text;
    TMeasuredProblem Problem;
    int Line;
    std::string Column;
  };
  using enum TMeasuredProblem;
  const TCase cases[] = {
      {"", NoHeader, 1, ""},
      {"\n# only a comment\n", NoHeader, 1, ""},
      {"x,share\n0.1,0.2\n", NoAxis, 1, ""},
      {"p,value\n0.1,0.2\n", NoShare, 1, ""},
      {"p,share,low\n0.1,0.2,0.1\n", OneBound, 1, "high"},
      {"p,share,high\n0.1,0.2,0.3\n", OneBound, 1, "low"},
      {"p,share\n", NoRows, 1, ""},
      {"# header next\np,share\n\n", NoRows, 2, ""},
      {"p,share\n0.1,0.2\n0.2\n", Ragged, 3, ""},
      // A decimal comma where commas separate the fields: three fields under two names.
      {"p,share\n0,01,0.5\n", Ragged, 2, ""},
      {"p,share\n0.1,abc\n", NotANumber, 2, "share"},
      {"P,share\n,0.1\n", NotANumber, 2, "P"},
      {"p,share\n0.1,0.2\n1e-3,0.2x\n", NotANumber, 3, "share"},
      {"p,share\n0.1,1.5\n", OutOfRange, 2, "share"},
      {"p,share\n0.1,-0.1\n", OutOfRange, 2, "share"},
      // No place on a logarithmic axis.
      {"p,share\n0,0.5\n", OutOfRange, 2, "p"},
      {"p,share\n-0.01,0.5\n", OutOfRange, 2, "p"},
      {"p,share\n1.01,0.5\n", OutOfRange, 2, "p"},
      {"p,share,low,high\n0.1,0.2,0.3,0.4\n", OutOfRange, 2, "low"},
      {"p,share,low,high\n0.1,0.2,0.1,0.15\n", OutOfRange, 2, "high"},
      {"p,share,low,high\n0.1,0.2,0.1,1.2\n", OutOfRange, 2, "high"},
      {"ebn0,share\ninf,0.2\n", NotANumber, 2, "ebn0"},
  };
  for (const TCase& test : cases) {
    const TMeasuredReading reading = ReadMeasuredPoints(test.Text);
    EXPECT_EQ(reading.Problem, test.Problem) << test.Text;
    EXPECT_EQ(reading.Line, test.Line) << test.Text;
    EXPECT_EQ(reading.Column, test.Column) << test.Text;
    EXPECT_TRUE(reading.Points.empty()) << test.Text;
  }
}

}  // namespace
