// TStack: the evaluator's fixed stack of 16-bit token cells, growing towards index 0.
#pragma once

#include <array>
#include <cstdint>

class TStack {
 public:
  static constexpr int kCapacity = 4096;

  // False, and nothing changes, when the stack is full.
  bool Push(std::uint16_t cell) {
    if (Top <= 0) return false;
    Items[static_cast<std::size_t>(--Top)] = cell;
    return true;
  }
  // False when the stack is empty; otherwise hands out and removes the top cell.
  bool Pop(std::uint16_t& cell) {
    if (Top < 0 || Top >= kCapacity) return false;
    cell = Items[static_cast<std::size_t>(Top++)];
    return true;
  }
  // False when the stack is empty; otherwise hands out the top cell and keeps it.
  bool Peek(std::uint16_t& cell) const {
    if (Top < 0 || Top >= kCapacity) return false;
    cell = Items[static_cast<std::size_t>(Top)];
    return true;
  }
  void Clear() { Top = kCapacity; }

 private:
  std::array<std::uint16_t, kCapacity> Items{};
  int Top = kCapacity;  // index of the top cell; kCapacity when empty
};
