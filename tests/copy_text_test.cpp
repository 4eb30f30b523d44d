// The clipboard's text of grids and figures: rows and tabs, blank ends left out, and a selection
// copied as the rectangle that holds it.
#include <gtest/gtest.h>

#include "CopyText.h"

using km::workbench::CopiedCells;
using km::workbench::TabSeparated;
using km::workbench::TCellPlace;
using km::workbench::TCellTable;

namespace {

// A frame of seven bytes in a grid of four columns and three rows, the rest of it blank.
const TCellTable kFrame = {{"4B", "65", "73", "74"}, {"72", "00", "FF", ""}, {"", "", "", ""}};

TEST(TabSeparated, RowsByLineFeedsCellsByTabsBlankEndsLeftOut) {
  const struct {
    const char* name;
    TCellTable rows;
    std::string text;
  } cases[] = {
      {"nothing", {}, ""},
      {"blank rows only", {{"", ""}, {""}}, ""},
      {"one cell", {{"A7"}}, "A7"},
      {"a frame shorter than its grid", kFrame, "4B\t65\t73\t74\n72\t00\tFF"},
      // A blank cell inside a row, and a blank row between two, keep their places.
      {"blanks inside", {{"1", "", "3"}, {}, {"", "5"}}, "1\t\t3\n\n\t5"},
      {"a blank first row keeps its line", {{""}, {"x"}}, "\nx"},
      {"texts with blanks and commas",
       {{"Кадров:", "1000", "999,5", "+0,02"}},
       "Кадров:\t1000\t999,5\t+0,02"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(TabSeparated(c.rows), c.text) << c.name;
}

TEST(CopiedCells, TheSelectionsRectangleWithTheUnselectedCellsInItBlank) {
  const struct {
    const char* name;
    std::vector<TCellPlace> selected;
    std::string text;
  } cases[] = {
      {"nothing selected: the whole grid", {}, "4B\t65\t73\t74\n72\t00\tFF"},
      {"one cell", {{1, 2}}, "FF"},
      {"a row's part", {{0, 1}, {0, 2}}, "65\t73"},
      {"a block over two rows", {{0, 2}, {0, 3}, {1, 2}, {1, 3}}, "73\t74\nFF"},
      // Not a rectangle (as a range over rows of a frame would be): the cells between stay
      // blank, so that each byte keeps its column.
      {"scattered cells", {{0, 3}, {1, 0}}, "\t\t\t74\n72"},
      {"selected in any order", {{1, 1}, {0, 0}}, "4B\n\t00"},
      {"blank cells of the grid", {{2, 0}, {2, 3}}, ""},
      {"places outside the grid ignored", {{5, 0}, {0, -1}, {0, 0}}, "4B"},
      {"only places outside: the whole grid", {{3, 0}}, "4B\t65\t73\t74\n72\t00\tFF"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(CopiedCells(kFrame, c.selected), c.text) << c.name;
}

}  // namespace
