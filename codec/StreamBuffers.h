// Lines and raw frames read from a stream, and records written to one, through buffers of their
// own: a codec decodes a frame in well under a microsecond, which a stream's per-line and
// per-character calls would dwarf.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace km::codec {

class TInputBuffer {
 public:
  explicit TInputBuffer(std::istream& in);
  // The next line without its line break; false at the end of the input. The view lives until the
  // next call.
  bool NextLine(std::string_view& line);
  // Fills `bytes` as far as the input goes; returns how many bytes it got.
  std::size_t Read(std::span<std::uint8_t> bytes);
  bool Failed() const { return failed_; }

 private:
  // Moves the unread bytes to the front and reads more after them; false when none came.
  bool Refill();

  std::istream& in_;
  std::vector<char> data_;
  std::size_t begin_ = 0;  // the first unread byte
  std::size_t end_ = 0;    // one past the last byte read
  bool atEnd_ = false;
  bool failed_ = false;
};

class TOutputBuffer {
 public:
  explicit TOutputBuffer(std::ostream& out);
  ~TOutputBuffer() { Flush(); }
  // Records are appended here whole; EndRecord passes them on once enough have gathered, so that
  // the stream only ever sees whole records.
  std::string& Text() { return text_; }
  void EndRecord() {
    if (text_.size() >= kFlushSize) Flush();
  }
  void Flush();
  bool Failed() const { return failed_; }

 private:
  static constexpr std::size_t kFlushSize = 1 << 16;
  std::ostream& out_;
  std::string text_;
  bool failed_ = false;
};

}  // namespace km::codec
