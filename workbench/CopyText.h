// What the windows put on the clipboard: cells of a grid or rows of a window's figures as
// tab-separated text, one line per row, each cell exactly as the window shows it.
#pragma once

#include <string>
#include <vector>

namespace km::workbench {

// The cells of a grid, row after row, as the grid shows them.
using TCellTable = std::vector<std::vector<std::string>>;

// A cell of a grid, by row and column.
struct TCellPlace {
  int Row = 0;
  int Col = 0;
};

// Rows joined by line feeds, the cells of a row by tabs. Empty cells at the end of a row and
// empty rows at the end are left out: they show nothing, and a frame shorter than its grid leaves
// the rest blank. No line feed after the last row.
std::string TabSeparated(const TCellTable& rows);

// The selected cells of `grid`: the rectangle that holds them all, row after row, with the cells
// inside it that are not selected left empty so that the columns stay in place. Places outside
// the grid are ignored. With nothing selected, the whole grid.
std::string CopiedCells(const TCellTable& grid, const std::vector<TCellPlace>& selected);

}  // namespace km::workbench
