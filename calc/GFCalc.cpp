// TGFCalc: space removal, syntax check, tokens, postfix conversion by an action table, evaluation.
#include "GFCalc.h"

#include <algorithm>
#include <string_view>

#include "CalcMessages.h"

namespace {

// Token cells: 0..255 are operands; a symbol has high byte 1 and its action-table index (1..8)
// as low byte. kEnd also marks the bottom of the stack.
constexpr std::uint16_t kEnd = 0x101, kPlus = 0x102, kMinus = 0x103, kTimes = 0x104, kSlash = 0x105,
                        kPower = 0x106, kOpen = 0x107, kClose = 0x108;

bool IsOperand(std::uint16_t cell) {
  return cell < 0x100;
}
bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}
bool IsOperator(char c) {
  return c == '+' || c == '-' || c == '*' || c == '/' || c == '^';
}

std::uint16_t SymbolOf(char c) {
  switch (c) {
    case '+':
      return kPlus;
    case '-':
      return kMinus;
    case '*':
      return kTimes;
    case '/':
      return kSlash;
    case '^':
      return kPower;
    case '(':
      return kOpen;
    default:
      return kClose;
  }
}

// What the conversion does with an incoming symbol, given the symbol on top of the stack.
enum Action : std::uint8_t { kPush, kOut, kDrop, kAccept, kUnbalanced, kNone };

// Rows: the top of the stack; columns: the incoming symbol; both by the symbol's low byte
// (1 end, 2 +, 3 -, 4 *, 5 /, 6 ^, 7 (, 8 )). Row and column 0 are never used. A ) is never
// pushed, so its row never applies.
constexpr Action kActions[9][9] = {
    {kNone, kNone, kNone, kNone, kNone, kNone, kNone, kNone, kNone},
    {kNone, kAccept, kPush, kPush, kPush, kPush, kPush, kPush, kUnbalanced},
    {kNone, kOut, kOut, kOut, kPush, kPush, kPush, kPush, kOut},
    {kNone, kOut, kOut, kOut, kPush, kPush, kPush, kPush, kOut},
    {kNone, kOut, kOut, kOut, kOut, kOut, kPush, kPush, kOut},
    {kNone, kOut, kOut, kOut, kOut, kOut, kPush, kPush, kOut},
    {kNone, kOut, kOut, kOut, kOut, kOut, kOut, kPush, kOut},
    {kNone, kUnbalanced, kPush, kPush, kPush, kPush, kPush, kPush, kDrop},
    {kNone, kNone, kNone, kNone, kNone, kNone, kNone, kNone, kNone},
};

constexpr std::string_view kMessages[] = {
    km::messages::kCalcDone,           km::messages::kCalcSyntax,
    km::messages::kCalcBadOperand,     km::messages::kCalcBrackets,
    km::messages::kCalcBufferOverflow, km::messages::kCalcStackOverflow,
    km::messages::kCalcDivideByZero,
};

}  // namespace

void TGFCalc::Evaluate(std::string& expression, std::uint8_t& value, std::string& msg) {
  msg.clear();
  Status status = kOk;
  if (expression.empty()) {
    status = kSyntax;
  } else {
    std::erase(expression, ' ');
    if (expression.empty()) status = kSyntax;
  }
  int count = 0, length = 0;
  std::uint8_t result = 0;
  if (status == kOk) status = CheckSyntax(expression);
  if (status == kOk) status = Tokenize(expression, count);
  if (status == kOk) status = ToPostfix(count, length);
  if (status == kOk) status = Compute(length, result);
  if (status == kOk) value = result;
  msg.assign(kMessages[status]);
}

// No unary sign, no implicit multiplication, no empty brackets, and after ^ only a numeral.
// Bracket balance is left to the conversion.
TGFCalc::Status TGFCalc::CheckSyntax(const std::string& expression) const {
  char prev = '\0';
  for (const char c : expression) {
    const bool known = IsDigit(c) || IsOperator(c) || c == '(' || c == ')';
    const bool refused =
        !known || (prev == '\0' && (IsOperator(c) || c == ')')) ||
        (IsOperator(c) && IsOperator(prev)) || (prev == '(' && (IsOperator(c) || c == ')')) ||
        (prev == ')' && (IsDigit(c) || c == '(')) || (c == ')' && IsOperator(prev)) ||
        (c == '(' && (IsDigit(prev) || prev == '^'));
    if (refused) return kSyntax;
    prev = c;
  }
  return IsOperator(prev) || prev == '(' ? kSyntax : kOk;
}

// Fills the token list and ends it with kEnd. A numeral is a decimal whole number 0..255; leading
// zeros are allowed (007 is 7), so only its value, not its length, can make it invalid.
TGFCalc::Status TGFCalc::Tokenize(const std::string& expression, int& count) {
  int written = 0;
  const auto append = [&](std::uint16_t cell) {
    Cells[static_cast<std::size_t>(written++)] = cell;
    return written < kListSize;
  };
  int numeral = -1;  // the pending numeral, saturated at 256; -1 when there is none
  const auto flush = [&] {
    if (numeral < 0) return kOk;
    if (numeral > 255) return kBadOperand;
    const bool room = append(static_cast<std::uint16_t>(numeral));
    numeral = -1;
    return room ? kOk : kBufferOverflow;
  };
  for (const char c : expression) {
    if (IsDigit(c)) {
      numeral = std::min(std::max(numeral, 0) * 10 + (c - '0'), 256);
      continue;
    }
    if (const Status s = flush(); s != kOk) return s;
    if (!append(SymbolOf(c))) return kBufferOverflow;
  }
  if (const Status s = flush(); s != kOk) return s;
  if (!append(kEnd)) return kBufferOverflow;
  count = written;
  return kOk;
}

// Operator precedence by the action table. The token list holds fewer than 4096 cells and the
// postfix list never more than the token list, so neither index can run past its list here.
TGFCalc::Status TGFCalc::ToPostfix(int count, int& length) {
  WorkStack.Clear();
  if (!WorkStack.Push(kEnd)) return kStackOverflow;
  int j = 0, k = 0;
  while (j < count) {
    const std::uint16_t t = Cells[static_cast<std::size_t>(j)];
    if (IsOperand(t)) {
      Cells[static_cast<std::size_t>(kListSize + k++)] = t;
      ++j;
      continue;
    }
    std::uint16_t top = 0;
    if (!WorkStack.Peek(top)) return kStackOverflow;
    switch (kActions[top & 0xFF][t & 0xFF]) {
      case kPush:
        if (!WorkStack.Push(t)) return kStackOverflow;
        ++j;
        break;
      case kOut:
        if (!WorkStack.Pop(top)) return kStackOverflow;
        Cells[static_cast<std::size_t>(kListSize + k++)] = top;
        break;
      case kDrop:
        if (!WorkStack.Pop(top)) return kStackOverflow;
        ++j;
        break;
      case kAccept:
        length = k;
        return kOk;
      case kUnbalanced:
        return kBrackets;
      case kNone:
        ++j;  // never reached (see the table); skipping keeps the loop finite regardless
        break;
    }
  }
  length = k;
  return kOk;
}

// Runs the postfix list on the stack, which holds only the bottom marker when it starts.
TGFCalc::Status TGFCalc::Compute(int length, std::uint8_t& value) {
  for (int i = 0; i < length; ++i) {
    const std::uint16_t cell = Cells[static_cast<std::size_t>(kListSize + i)];
    if (!IsOperand(cell)) {
      std::uint16_t x = 0, y = 0;
      if (!WorkStack.Pop(y) || !WorkStack.Pop(x)) return kStackOverflow;
      std::uint8_t r = 0;
      if (!Apply(cell, static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y), r)) {
        return kDivByZero;
      }
      if (!WorkStack.Push(r)) return kStackOverflow;
    } else if (!WorkStack.Push(cell)) {
      return kStackOverflow;
    }
  }
  std::uint16_t top = 0;
  if (!WorkStack.Pop(top)) return kStackOverflow;
  value = static_cast<std::uint8_t>(top & 0xFF);
  return kOk;
}

// r = x op y; false for a zero divisor. For ^, y is a whole-number exponent, not a field element:
// x^y = alpha^((log x * y) mod 255). 0^0 takes Log(0), which raises the field's fault and gives
// 255, so the result is alpha^0 = 1.
bool TGFCalc::Apply(std::uint16_t op, std::uint8_t x, std::uint8_t y, std::uint8_t& r) const {
  switch (op) {
    case kPlus:
    case kMinus:
      r = Add(x, y);
      return true;
    case kTimes:
      r = Mul(x, y);
      return true;
    case kSlash:
      if (y == 0) return false;
      r = Div(x, y);
      return true;
    default:
      r = (x == 0 && y != 0) ? std::uint8_t{0} : Exp(static_cast<std::uint8_t>(MulExp(Log(x), y)));
      return true;
  }
}
