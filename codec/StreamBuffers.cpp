// Buffered lines and frames over standard streams.
#include "StreamBuffers.h"

#include <algorithm>
#include <cstring>
#include <istream>
#include <ostream>

namespace km::codec {
namespace {
// Keeps blocks of bytes between the codec and the stream buffers, which it calls directly with
// sgetn and sputn. Unread input lies in data_ from begin_ to end_; NextLine and Read both consume
// that range and call Refill when it runs short, so lines and raw bytes can be taken in turn from
// one input.
constexpr std::size_t kReadSize = 1 << 16;
}

TInputBuffer::TInputBuffer(std::istream& in) : in_(in), data_(2 * kReadSize) {}

bool TInputBuffer::Refill() {
  if (atEnd_) return false;
  // The move, or a resize after it, overwrites or frees what earlier line views point to.
  std::memmove(data_.data(), data_.data() + begin_, end_ - begin_);
  end_ -= begin_;
  begin_ = 0;
  // A line longer than the buffer doubles it.
  if (data_.size() - end_ < kReadSize) data_.resize(2 * data_.size());
  const std::streamsize got =
      in_.rdbuf()->sgetn(data_.data() + end_, static_cast<std::streamsize>(data_.size() - end_));
  if (got <= 0) {
    atEnd_ = true;
    if (in_.bad()) failed_ = true;
    return false;
  }
  end_ += static_cast<std::size_t>(got);
  return true;
}

bool TInputBuffer::NextLine(std::string_view& line) {
  std::size_t searched = begin_;
  for (;;) {
    const char* start = data_.data() + searched;
    if (const void* found = std::memchr(start, '\n', end_ - searched)) {
      const auto stop = static_cast<std::size_t>(static_cast<const char*>(found) - data_.data());
      line = std::string_view(data_.data() + begin_, stop - begin_);
      begin_ = stop + 1;
      if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
      return true;
    }
    // Bytes already searched are skipped, counted from the front because Refill moves them there:
    // with begin_ 100000 and end_ 131072 the search resumes at 31072.
    searched = end_ - begin_;
    if (!Refill()) break;
  }
  if (begin_ == end_) return false;
  // The last line without a line break.
  line = std::string_view(data_.data() + begin_, end_ - begin_);
  begin_ = end_;
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  return true;
}

std::size_t TInputBuffer::Read(std::span<std::uint8_t> bytes) {
  std::size_t got = 0;
  while (got < bytes.size()) {
    if (begin_ == end_ && !Refill()) break;
    const std::size_t take = std::min(bytes.size() - got, end_ - begin_);
    std::memcpy(bytes.data() + got, data_.data() + begin_, take);
    begin_ += take;
    got += take;
  }
  return got;
}

TOutputBuffer::TOutputBuffer(std::ostream& out) : out_(out) {
  // A flush waits for kFlushSize, so a last record of up to that size still fits without
  // reallocation.
  text_.reserve(2 * kFlushSize);
}

void TOutputBuffer::Flush() {
  if (text_.empty()) return;
  const auto size = static_cast<std::streamsize>(text_.size());
  // After a failed write later text is discarded, so the buffer cannot grow without limit.
  if (!failed_ && out_.rdbuf()->sputn(text_.data(), size) != size) failed_ = true;
  text_.clear();
}

}  // namespace km::codec
