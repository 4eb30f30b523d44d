// TInspectionBlock: one block of an inspection window. A group box holds a caption label, a grid
// of 16 columns with one entry per cell in decimal and, for a polynomial, an evaluation row that
// shows the polynomial's value at a typed X. The five inspection windows are built from it.
#pragma once

#include <QGroupBox>

#include <array>
#include <cstdint>
#include <functional>
#include <span>

class QLabel;
class QLineEdit;
class TGENPOL;
class TStringGrid;

// How a block's size counts its entries, and its value while the block is empty.
enum class TBlockSize {
  Count,      // a list or a frame: size entries; 0 when empty
  Degree,     // a polynomial by its degree: degree + 1 coefficients; -1 when empty
  GenDegree,  // the generator polynomial: degree + 1 coefficients; 0 when empty
};

struct TBlockPlan {
  QString group;  // the group box's caption
  int rows;       // 16 or 8
  QString entry;  // the entries' name in captions and status texts: G, F, C, S, L, ...
  int first;      // index of the first entry: 0, or 1 for the lists S, LOC and VAL
  TBlockSize sizeKind;
  int minSize;  // the sizes that update accepts
  int maxSize;
  QString caption;  // the caption label while the block is empty
  bool evaluates;   // a polynomial with an evaluation row, whose value is named "G(X):"
};

class TInspectionBlock : public QGroupBox {
 public:
  static constexpr int kWidth = 517;

  using ShowSelectionFn = std::function<void(const QString& text)>;
  // The window's handlers of this block's grid selection and X field; they call SelectCell and
  // EditChange below.
  struct THandlers {
    std::function<bool(int ACol, int ARow)> selectCell;
    std::function<void()> editChange;
  };

  // Block number k of its window names its controls GroupBox<k+1>, StringGrid<k+1>, Label<4k+1>
  // (caption) to Label<4k+4>, Edit<2k+1> (X) and Edit<2k+2> (value).
  TInspectionBlock(const TBlockPlan& plan, int number, const TGENPOL& evaluator,
                   ShowSelectionFn showSelection, THandlers handlers, QWidget* parent);

  void flush();
  // Shows the entries for a size in the accepted range; any other size leaves the block as it is.
  // entries holds at least as many values as the size shows.
  void update(int size, std::span<const std::uint8_t> entries);

  bool holdsData() const { return size_ > emptySize(); }
  bool evaluates() const { return plan_.evaluates; }

  // Names the selected entry in the block's status panel, or empties it; cells can always be
  // selected.
  bool SelectCell(int ACol, int ARow);
  // Shows the polynomial's value at the typed X, or nothing when X is not 0..255.
  void EditChange();

 private:
  int emptySize() const { return plan_.sizeKind == TBlockSize::Degree ? -1 : 0; }
  int shownCount() const { return plan_.sizeKind == TBlockSize::Count ? size_ : size_ + 1; }
  QString entryName(int index) const;

  TBlockPlan plan_;
  const TGENPOL& evaluator_;
  ShowSelectionFn showSelection_;
  int size_;
  std::array<std::uint8_t, 256> coefficients_{};
  QLabel* caption_ = nullptr;
  TStringGrid* grid_ = nullptr;
  QLineEdit* x_ = nullptr;
  QLineEdit* value_ = nullptr;
};
