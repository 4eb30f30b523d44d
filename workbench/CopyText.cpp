// Tab-separated text of grids and of the windows' figures.
#include "CopyText.h"

#include <algorithm>
#include <climits>

namespace km::workbench {

std::string TabSeparated(const TCellTable& rows) {
  std::string text;
  std::size_t pendingLines = 0;  // line feeds owed to rows that may turn out to be the last
  for (const std::vector<std::string>& row : rows) {
    std::size_t used = row.size();
    while (used > 0 && row[used - 1].empty())
      --used;
    if (used == 0) {
      ++pendingLines;
      continue;
    }
    if (!text.empty()) ++pendingLines;  // the line feed that ends the row before
    text.append(pendingLines, '\n');
    pendingLines = 0;
    for (std::size_t k = 0; k < used; ++k) {
      if (k > 0) text += '\t';
      text += row[k];
    }
  }
  return text;
}

std::string CopiedCells(const TCellTable& grid, const std::vector<TCellPlace>& selected) {
  const auto inside = [&grid](const TCellPlace& cell) {
    return cell.Row >= 0 && cell.Row < static_cast<int>(grid.size()) && cell.Col >= 0 &&
           cell.Col < static_cast<int>(grid[cell.Row].size());
  };
  int top = INT_MAX, bottom = -1, left = INT_MAX, right = -1;
  for (const TCellPlace& cell : selected) {
    if (!inside(cell)) continue;
    top = std::min(top, cell.Row);
    bottom = std::max(bottom, cell.Row);
    left = std::min(left, cell.Col);
    right = std::max(right, cell.Col);
  }
  if (bottom < 0) return TabSeparated(grid);
  TCellTable block(bottom - top + 1, std::vector<std::string>(right - left + 1));
  for (const TCellPlace& cell : selected)
    if (inside(cell)) block[cell.Row - top][cell.Col - left] = grid[cell.Row][cell.Col];
  return TabSeparated(block);
}

}  // namespace km::workbench
