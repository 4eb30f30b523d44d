// The codec program's commands over buffered streams.
#include "CodecRun.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstring>
#include <istream>
#include <ostream>

#include "BlockCodec.h"
#include "CodecEngine.h"
#include "CodecTexts.h"
#include "CodecTrace.h"
#include "FrameText.h"
#include "FrameTexts.h"
#include "Identify.h"
#include "Profiles.h"
#include "StreamBuffers.h"

namespace km::codec {
namespace {

using km::codes::TCodeParameters;

// Runs one codec command from its input stream to an exit status. Encode, decode and identify
// share a loop: TFrameSource yields a frame, the km::codes library works on it, the text goes into
// a TOutputBuffer and a TTally counts the outcome. NextFrame deals with bad frames on the way, and
// Finish flushes before it asks the streams whether they failed. Decode and identify write through
// TRecordFormat, called as Begin, then the records, then End, so that JSON is closed even after a
// stop. The profile list builds its text in one string instead. Results go to out, messages and
// summaries to err.
void AppendNumber(std::string& text, long long value) {
  std::array<char, 24> digits{};
  const auto end = std::to_chars(digits.data(), digits.data() + digits.size(), value).ptr;
  text.append(digits.data(), end);
}

// Pads on the left, so columns are right-aligned. A value longer than the width is written whole
// and pushes the rest of its row to the right; width 0 means no padding.
void AppendPadded(std::string& text, std::string_view value, std::size_t width) {
  if (value.size() < width) text.append(width - value.size(), ' ');
  text.append(value);
}

// Formats into a local buffer first because the padding depends on the number of characters. 24
// characters hold any 64-bit value with its sign (at most 20).
void AppendPaddedNumber(std::string& text, long long value, std::size_t width) {
  std::array<char, 24> digits{};
  const auto end = std::to_chars(digits.data(), digits.data() + digits.size(), value).ptr;
  AppendPadded(text, std::string_view(digits.data(), end), width);
}

void AppendJsonString(std::string& text, std::string_view value) {
  static constexpr char kDigits[] = "0123456789abcdef";
  text.push_back('"');
  for (const char c : value) {
    // Where char is signed, a UTF-8 byte such as 0xC3 is negative and would count as below 0x20;
    // the unsigned copy prevents that and keeps the digit indexes in 0..15.
    const auto u = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      text.push_back('\\');
      text.push_back(c);
    } else if (u < 0x20) {
      text.append("\\u00");
      text.push_back(kDigits[u >> 4]);
      text.push_back(kDigits[u & 0xF]);
    } else {
      text.push_back(c);
    }
  }
  text.push_back('"');
}

// True for blank lines and for comments, whose # may be indented. The carriage return counts as
// blank, so an empty line of a CRLF file is skipped too.
bool IsSkippedLine(std::string_view line) {
  const std::size_t first = line.find_first_not_of(" \t\r");
  // The npos test must come first: it keeps line[first] from being read on an empty or blank line.
  return first == std::string_view::npos || line[first] == '#';
}

// Where a frame came from, as the error and summary lines name it: a hex line by its number in
// the file, a raw frame by its place among the frames.
std::string NamePlace(bool binary, std::uint64_t number) {
  return (binary ? "frame " : "line ") + std::to_string(number);
}

// Joins program name, place and reason with colons, without a newline, because the same line goes
// both to the error stream and into the JSON "stopped" object.
std::string ErrorLine(std::string_view place, std::string_view what) {
  return std::string(texts::kProgramName).append(": ").append(place).append(": ").append(what);
}

// Column 0 stands for an error that concerns the whole line, so no column is named then.
std::string TextErrorOf(const km::codes::TTextError& error) {
  if (error.Column == 0) return error.English;
  return "column " + std::to_string(error.Column) + ": " + error.English;
}

// The frames of one run, hex lines or raw frames of a fixed length, each with the number that
// names it.
class TFrameSource {
 public:
  // The length is in bytes. Raw input needs a real length to cut the stream by; identify passes -1
  // for hex lines, where no length is set beforehand.
  TFrameSource(std::istream& in, bool binary, int length, bool allowErasures)
      : input_(in), binary_(binary), length_(length), allowErasures_(allowErasures) {
    // The test also keeps -1 from turning into a huge size_t.
    if (length > 0) frame_.Bytes.reserve(static_cast<std::size_t>(length));
  }

  enum class TNext { Frame, Bad, End };

  // The next frame into Frame(), or what is wrong with it into Error().
  TNext Next() {
    if (binary_) {
      // Read fills the whole span it is given, so the buffer must have the full frame length
      // before each call. This path leaves the frame's erasures untouched: raw frames bring none.
      frame_.Bytes.resize(static_cast<std::size_t>(length_));
      const std::size_t got = input_.Read(frame_.Bytes);
      if (got == 0) return TNext::End;
      // Counted before the length check, so that a partial frame has a number of its own: with
      // 255-byte frames, 600 bytes give frames 1 and 2 and a partial frame 3 of 90 bytes.
      ++number_;
      if (got < frame_.Bytes.size()) {
        error_ = "partial frame: " + std::to_string(got) + " bytes of " + std::to_string(length_);
        return TNext::Bad;
      }
      return TNext::Frame;
    }
    std::string_view line;
    while (input_.NextLine(line)) {
      ++number_;
      if (IsSkippedLine(line)) continue;
      km::codes::TTextError error;
      if (km::codes::ParseFrameLineInto(line, length_, allowErasures_, frame_, error))
        return TNext::Frame;
      error_ = TextErrorOf(error);
      return TNext::Bad;
    }
    return TNext::End;
  }

  // Refers to a buffer that the next call of Next() overwrites; it holds a usable frame only after
  // TNext::Frame. Copy the bytes to keep or change them.
  const km::codes::TTextFrame& Frame() const { return frame_; }
  const std::string& Error() const { return error_; }
  std::uint64_t Number() const { return number_; }
  std::string Place() const { return NamePlace(binary_, number_); }
  std::string PlaceOf(std::uint64_t number) const { return NamePlace(binary_, number); }
  // Next() has no result of its own for a read error, so this has to be asked after the loop;
  // Finish does it.
  bool ReadFailed() const { return input_.Failed(); }

 private:
  TInputBuffer input_;
  bool binary_;
  int length_;
  bool allowErasures_;
  km::codes::TTextFrame frame_;
  std::string error_;
  std::uint64_t number_ = 0;
};

// What a run did, for its summary line and exit status.
struct TTally {
  std::uint64_t frames = 0;  // frames done
  std::uint64_t good = 0;    // decode: corrected or a codeword; identify: some code fits
  std::uint64_t skipped = 0;
  // Numbers start at 1, so 0 means that nothing was written yet. This is a line or frame number
  // and can exceed the count in frames when lines were skipped.
  std::uint64_t lastWritten = 0;  // the number of the last frame whose records were written
  bool stopped = false;
  std::string stopError;  // the error line of the frame that stopped the run
};

// The records of one run in one format: a header, one record per frame (or candidate), and an
// end that in JSON closes the document whether the run finished or stopped.
class TRecordFormat {
 public:
  // The header and list name are kept as views, so the text behind them must outlive this object;
  // the callers here pass constants.
  TRecordFormat(TCodecFormat format, std::string_view header, std::string_view jsonList)
      : format_(format), header_(header), jsonList_(jsonList) {}

  // Opens the document in JSON and writes the header line in CSV. A table gets nothing here, its
  // header comes from TableHeader. A preamble that isn't empty must end with its own comma, as
  // JsonCode's does.
  void Begin(std::string& text, std::string_view jsonPreamble) const {
    if (format_ == TCodecFormat::Json) {
      text.append("{").append(jsonPreamble).append("\"").append(jsonList_).append("\":[");
    } else if (format_ == TCodecFormat::Csv) {
      text.append(header_);
    }
  }
  // Starts a record; fields follow through Field and Text, then EndRecord.
  void StartRecord(std::string& text) {
    // The separator goes before a record, not after it, so a run that stops at any point leaves no
    // trailing comma. Only JSON counts its records.
    if (format_ == TCodecFormat::Json) text.append(records_++ == 0 ? "\n{" : ",\n{");
    field_ = 0;
  }
  // The width matters for tables only; the name is written in JSON only.
  void Field(std::string& text, std::string_view name, long long value, std::size_t width) {
    Separate(text, name);
    if (format_ == TCodecFormat::Table)
      AppendPaddedNumber(text, value, width);
    else
      AppendNumber(text, value);
  }
  // CSV values are written as they are, without quoting, so a value passed here must hold no
  // comma, quote or newline. AppendCsvField is the quoting counterpart used for profiles.
  void Text(std::string& text, std::string_view name, std::string_view value, std::size_t width) {
    Separate(text, name);
    if (format_ == TCodecFormat::Json)
      AppendJsonString(text, value);
    else if (format_ == TCodecFormat::Table)
      AppendPadded(text, value, width);
    else
      text.append(value);
  }
  // A field whose text is appended by the caller (JSON quotes around it).
  void OpenText(std::string& text, std::string_view name) {
    // Nothing the caller appends after this is escaped or padded, which suits hex bytes in a last
    // column. Each OpenText needs its CloseText, or the JSON string stays open.
    Separate(text, name);
    if (format_ == TCodecFormat::Json) text.push_back('"');
  }
  void CloseText(std::string& text) const {
    if (format_ == TCodecFormat::Json) text.push_back('"');
  }
  // JSON gets no newline here, since the next StartRecord or End begins with one.
  void EndRecord(std::string& text) const {
    text.append(format_ == TCodecFormat::Json ? "}" : "\n");
  }
  // The table's header: the names padded as their columns.
  void TableHeader(std::string& text,
                   std::span<const std::pair<std::string_view, std::size_t>> columns) const {
    if (format_ != TCodecFormat::Table) return;
    for (std::size_t i = 0; i < columns.size(); ++i) {
      if (i > 0) text.append("  ");
      // The last name is left unpadded, as its column has no width to fill. The two blanks between
      // names match those Separate puts between fields.
      if (i + 1 == columns.size())
        text.append(columns[i].first);
      else
        AppendPadded(text, columns[i].first, columns[i].second);
    }
    text.push_back('\n');
  }

  // Closes the list and adds the summary object, in JSON only. The place is used only when the run
  // stopped, and then names the frame that stopped it.
  void End(std::string& text, std::string_view jsonSummary, const TTally& tally,
           std::string_view place) const {
    if (format_ != TCodecFormat::Json) return;
    // Without records the list closes on the same line, giving [] rather than an empty line
    // between the brackets.
    text.append(records_ == 0 ? "]" : "\n]");
    text.append(",\"summary\":{").append(jsonSummary).append("}");
    if (tally.stopped) {
      text.append(",\"stopped\":{\"at\":");
      AppendJsonString(text, place);
      text.append(",\"last_written\":");
      AppendNumber(text, static_cast<long long>(tally.lastWritten));
      text.append(",\"error\":");
      AppendJsonString(text, tally.stopError);
      text.append("}");
    }
    text.append("}\n");
  }

 private:
  // Called first by every field. JSON writes a comma and the quoted name, CSV a comma, a table two
  // blanks; the first field of a record gets no separator, which is why StartRecord resets field_.
  void Separate(std::string& text, std::string_view name) {
    if (format_ == TCodecFormat::Json) {
      if (field_ > 0) text.push_back(',');
      text.push_back('"');
      text.append(name).append("\":");
    } else if (field_ > 0 && format_ == TCodecFormat::Csv) {
      text.push_back(',');
    } else if (field_ > 0) {
      text.append(2, ' ');
    }
    ++field_;
  }

  TCodecFormat format_;
  std::string_view header_;
  std::string_view jsonList_;
  std::uint64_t records_ = 0;
  int field_ = 0;
};

// Reports a bad frame: with --keep-going on the error stream, and the run goes on; otherwise the
// run stops there. Returns whether it goes on.
bool OnBadFrame(const TCodecOptions& options, const TFrameSource& source, TTally& tally,
                std::ostream& err) {
  // Must be built before the source moves on, because the place and error belong to its latest
  // frame.
  const std::string line = ErrorLine(source.Place(), source.Error());
  err << line << '\n';
  if (options.KeepGoing) {
    // Skipped frames are not counted as frames done, but they still turn the exit status into
    // kExitBadInput.
    ++tally.skipped;
    return true;
  }
  tally.stopped = true;
  tally.stopError = line;
  return false;
}

// Steps to the next good frame, reporting the bad ones on the way; false at the end of the input
// or when a bad frame stops the run.
bool NextFrame(const TCodecOptions& options, TFrameSource& source, TTally& tally,
               std::ostream& err) {
  for (;;) {
    switch (source.Next()) {
      case TFrameSource::TNext::Frame:
        return true;
      case TFrameSource::TNext::End:
        return false;
      case TFrameSource::TNext::Bad:
        if (!OnBadFrame(options, source, tally, err)) return false;
        // Leaves the switch only; the loop then reads the next frame.
        break;
    }
  }
}

// The summary's end: the skipped frames, and where a stopped run stopped.
std::string SummaryTail(const TTally& tally, const TFrameSource& source) {
  std::string tail;
  if (tally.skipped > 0) tail += ", " + std::to_string(tally.skipped) + " bad skipped";
  if (tally.stopped) {
    tail += "; stopped at " + source.Place() +
            (tally.lastWritten == 0 ? std::string(", nothing written")
                                    : ", the last written " + source.PlaceOf(tally.lastWritten));
  }
  return tail;
}

// The worst outcome wins: a stream failure (3) over a bad or skipped frame (2) over frames that
// failed (1). A run with --keep-going that skipped one frame and failed to decode another
// therefore returns 2.
int ExitStatus(const TTally& tally, bool streamFailed, bool allGood) {
  if (streamFailed) return kExitFileError;
  if (tally.stopped || tally.skipped > 0) return kExitBadInput;
  return allGood ? kExitOk : kExitFramesFailed;
}

// Returns true if reading or writing failed. Both are checked and reported, so one failure doesn't
// hide the other.
bool Finish(TOutputBuffer& output, std::ostream& out, std::ostream& err,
            const TFrameSource& source) {
  // The order counts: the buffer hands its text to out, out passes it on, and only then do the
  // failure checks below cover the last records too.
  output.Flush();
  out.flush();
  bool failed = false;
  if (source.ReadFailed()) {
    err << texts::kProgramName << ": " << texts::kCannotRead << "the input\n";
    failed = true;
  }
  if (output.Failed() || out.fail()) {
    err << texts::kProgramName << ": " << texts::kCannotWrite << "the output\n";
    failed = true;
  }
  return failed;
}

// How a run of frames names its good and its other frames: in the JSON summary and in the
// summary line on the error stream.
struct TOutcomeNames {
  std::string_view goodKey;
  std::string_view otherKey;
  std::string_view good;
  std::string_view other;
};

// Ends a run that writes records per frame: the summary record, the output written out, the
// summary line; returns the exit status.
int EndFrameRun(TRecordFormat& format, TOutputBuffer& output, std::ostream& out, std::ostream& err,
                const TFrameSource& source, const TTally& tally, const TOutcomeNames& names) {
  // The second count is derived, so good must rise by at most one per frame, or the unsigned
  // difference would wrap. 10 frames with 8 good give 8 and 2; skipped frames are outside both.
  const std::string summary = "\"frames\":" + std::to_string(tally.frames) + ",\"" +
                              std::string(names.goodKey) + "\":" + std::to_string(tally.good) +
                              ",\"" + std::string(names.otherKey) +
                              "\":" + std::to_string(tally.frames - tally.good) +
                              ",\"skipped\":" + std::to_string(tally.skipped);
  // Has to come before Finish, which flushes the buffer this text is added to.
  format.End(output.Text(), summary, tally, source.Place());
  const bool failed = Finish(output, out, err, source);
  err << texts::kProgramName << ": " << tally.frames << " frames, " << tally.good << ' '
      << names.good << ", " << tally.frames - tally.good << ' ' << names.other
      << SummaryTail(tally, source) << '\n';
  return ExitStatus(tally, failed, tally.good == tally.frames);
}

// Reads the information bytes of a block and writes the whole block. With N 255, K 223 and depth 5
// that is 1115 bytes in and 1275 out per frame.
int RunEncode(const TCodecOptions& options, std::istream& in, std::ostream& out,
              std::ostream& err) {
  const TCodeParameters& code = options.Code;
  km::codes::TBlockCodec codec(code);
  TFrameSource source(in, options.Binary, code.BlockInfoLen(), false);
  TOutputBuffer output(out);
  std::vector<std::uint8_t> block(static_cast<std::size_t>(code.BlockLen()));
  TTally tally;
  while (NextFrame(options, source, tally, err)) {
    const int status = codec.Encode(source.Frame().Bytes, block);
    if (status != TMLXENGINE::kEncoded) {
      // A refusal stops the run even with --keep-going. The status is checked before anything is
      // appended, so the output gets no part of this block.
      tally.stopped = true;
      tally.stopError = ErrorLine(
          source.Place(), "the encoder refused the code (status " + std::to_string(status) + ")");
      err << tally.stopError << '\n';
      break;
    }
    std::string& text = output.Text();
    if (options.Binary) {
      text.append(reinterpret_cast<const char*>(block.data()), block.size());
    } else {
      km::codes::AppendFrameLine(text, block);
      text.push_back('\n');
    }
    output.EndRecord();
    ++tally.frames;
    tally.lastWritten = source.Number();
  }
  const bool failed = Finish(output, out, err, source);
  // A run without trouble prints no summary line, unlike decode and identify.
  if (tally.stopped || tally.skipped > 0) {
    err << texts::kProgramName << ": " << tally.frames << " blocks encoded"
        << SummaryTail(tally, source) << '\n';
  }
  // Encoding has no frames that fail one by one, so kExitFramesFailed can't come from here.
  return ExitStatus(tally, failed, true);
}

// Ends with a comma because TRecordFormat::Begin puts the name of the record list right behind it.
std::string JsonCode(const TCodeParameters& code) {
  std::string text = "\"code\":";
  AppendJsonString(text, km::codes::DescribeCode(code));
  return text.append(",");
}

// Decode --trace: the records of every codeword's trace instead of the block's record, with the
// same summary line and exit status.
int RunTraceDecode(const TCodecOptions& options, std::istream& in, std::ostream& out,
                   std::ostream& err) {
  const TCodeParameters& code = options.Code;
  km::codes::TBlockCodec codec(code);
  TFrameSource source(in, options.Binary, code.BlockLen(), true);
  TOutputBuffer output(out);
  // The summary's format: a table's header and end write nothing around the trace's lines.
  TRecordFormat noRecords(TCodecFormat::Table, "", "");
  TTally tally;
  while (NextFrame(options, source, tally, err)) {
    const auto& frame = source.Frame();
    bool good = true;
    // Goes on after a failed codeword, so the trace of each codeword in the block is written; the
    // frame counts as good only if all of them decode.
    for (int c = 0; c < code.Interleave; ++c) {
      const km::trace::TDecodeTrace trace = codec.TraceCodeword(frame.Bytes, c, frame.Erasures);
      good = good &&
             (trace.Status == TMLXENGINE::kCorrected || trace.Status == TMLXENGINE::kZeroSyndrome);
      // The index -1 says that the block is a single codeword, which has no codeword number to
      // show.
      AppendTraceRecord(output.Text(), source.Number(), code.Interleave > 1 ? c : -1, trace);
    }
    // Called once per frame, after the lines of all its codewords.
    output.EndRecord();
    ++tally.frames;
    tally.good += good ? 1 : 0;
    tally.lastWritten = source.Number();
  }
  return EndFrameRun(noRecords, output, out, err, source, tally,
                     {"corrected", "failed", "corrected", "failed"});
}

// Writes one record per block, whatever the interleaving depth; --trace branches off before the
// format is looked at.
int RunDecode(const TCodecOptions& options, std::istream& in, std::ostream& out,
              std::ostream& err) {
  if (options.Trace) return RunTraceDecode(options, in, out, err);
  const TCodeParameters& code = options.Code;
  km::codes::TBlockCodec codec(code);
  const auto blockLen = static_cast<std::size_t>(code.BlockLen());
  TFrameSource source(in, options.Binary, code.BlockLen(), true);
  TOutputBuffer output(out);
  TRecordFormat format(options.Format, texts::kDecodeHeader, "frames");
  // Names and widths of the columns. The order is repeated in kDecodeHeader and in the field calls
  // below, so the three must change together. Width 0 leaves the last column free.
  static constexpr std::array<std::pair<std::string_view, std::size_t>, 5> kColumns = {
      {{"frame", 8}, {"status", 6}, {"errors", 6}, {"erasures", 8}, {"corrected", 0}}};
  format.Begin(output.Text(), JsonCode(code));
  format.TableHeader(output.Text(), kColumns);
  std::vector<std::uint8_t> block(blockLen);
  km::codes::TBlockResult result;
  TTally tally;
  while (NextFrame(options, source, tally, err)) {
    const auto& frame = source.Frame();
    // Decode works in place, so it gets a copy and the received bytes stay available for a failed
    // frame. The copy takes blockLen bytes, so the frame must have exactly the length given to the
    // source.
    std::memcpy(block.data(), frame.Bytes.data(), blockLen);
    codec.Decode(block, frame.Erasures, result);
    const bool corrected = result.Corrected();
    std::string& text = output.Text();
    format.StartRecord(text);
    format.Field(text, "frame", static_cast<long long>(source.Number()), kColumns[0].second);
    format.Field(text, "status", result.Status(), kColumns[1].second);
    format.Field(text, "errors", result.Errors(), kColumns[2].second);
    format.Field(text, "erasures", result.Erasures(), kColumns[3].second);
    format.OpenText(text, "corrected");
    km::codes::AppendFrameLine(text, corrected ? std::span<const std::uint8_t>(block)
                                               : std::span<const std::uint8_t>(frame.Bytes));
    format.CloseText(text);
    format.EndRecord(text);
    output.EndRecord();
    ++tally.frames;
    tally.good += corrected ? 1 : 0;
    tally.lastWritten = source.Number();
  }
  return EndFrameRun(format, output, out, err, source, tally,
                     {"corrected", "failed", "corrected", "failed"});
}

// Writes three digits, enough for a polynomial of degree 8: shifts 8, 4 and 0 take 1, 1 and D out
// of 0x11D.
std::string HexPolynomial(unsigned polynomial) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string text = "0x";
  for (int shift = 8; shift >= 0; shift -= 4)
    text.push_back(kDigits[(polynomial >> shift) & 0xF]);
  return text;
}

// Each frame is identified by itself. A frame gives one record per code that fits, all with the
// same frame number, and no record at all if none fits.
int RunIdentify(const TCodecOptions& options, std::istream& in, std::ostream& out,
                std::ostream& err) {
  TFrameSource source(in, options.Binary, options.Binary ? options.IdentifyFrameLen : -1, false);
  TOutputBuffer output(out);
  TRecordFormat format(options.Format, texts::kIdentifyHeader, "candidates");
  static constexpr std::array<std::pair<std::string_view, std::size_t>, 9> kColumns = {
      {{"frame", 8},
       {"poly", 5},
       {"prim", 4},
       {"fcr", 3},
       {"n", 3},
       {"k", 3},
       {"basis", 10},
       {"errors", 6},
       {"profile", 0}}};
  format.Begin(output.Text(), "");
  format.TableHeader(output.Text(), kColumns);
  // IdentifyCode takes a list of frames; this list of one is reused, and its single entry
  // replaced, for each frame.
  std::vector<std::vector<std::uint8_t>> frames(1);
  TTally tally;
  while (NextFrame(options, source, tally, err)) {
    frames[0] = source.Frame().Bytes;
    const auto candidates = km::codes::IdentifyCode(frames);
    std::string& text = output.Text();
    for (const auto& candidate : candidates) {
      const TCodeParameters& code = candidate.Code;
      format.StartRecord(text);
      format.Field(text, "frame", static_cast<long long>(source.Number()), kColumns[0].second);
      format.Text(text, "poly", HexPolynomial(code.Polynomial), kColumns[1].second);
      format.Field(text, "prim", code.RootStep, kColumns[2].second);
      format.Field(text, "fcr", code.FirstRoot, kColumns[3].second);
      format.Field(text, "n", code.N, kColumns[4].second);
      format.Field(text, "k", code.K, kColumns[5].second);
      format.Text(text, "basis", code.DualBasis ? "dual" : "polynomial", kColumns[6].second);
      format.Field(text, "errors", candidate.Errors, kColumns[7].second);
      // A code that matches no profile has a null name here, which must not reach a string_view.
      format.Text(text, "profile", candidate.Profile ? candidate.Profile : "", kColumns[8].second);
      format.EndRecord(text);
    }
    output.EndRecord();
    ++tally.frames;
    // Counts the frame once however many codes fit, so good never exceeds frames.
    tally.good += candidates.empty() ? 0 : 1;
    tally.lastWritten = source.Number();
  }
  return EndFrameRun(format, output, out, err, source, tally,
                     {"identified", "unidentified", "identified", "fit no code"});
}

// Separates by blanks, not commas: depths 1, 2 and 4 give "1 2 4", which needs no quotes in CSV.
std::string DepthList(std::span<const int> depths) {
  std::string list;
  for (const int depth : depths)
    list.append(list.empty() ? "" : " ").append(std::to_string(depth));
  return list;
}

// Quotes a value only if it holds a comma, a quote or a newline, and doubles the quotes inside: a
// "b" becomes "a ""b""".
void AppendCsvField(std::string& text, std::string_view value) {
  if (value.find_first_of(",\"\n") == std::string_view::npos) {
    text.append(value);
    return;
  }
  text.push_back('"');
  for (const char c : value) {
    if (c == '"') text.push_back('"');
    text.push_back(c);
  }
  text.push_back('"');
}

// Needs neither input nor tally and returns only kExitOk or kExitFileError. CSV fields follow the
// order of kProfilesHeader; JSON gives the depths as a list of numbers.
int RunProfiles(const TCodecOptions& options, std::ostream& out, std::ostream& err) {
  const auto profiles = km::codes::Profiles();
  std::string text;
  if (options.Format == TCodecFormat::Csv) {
    text.append(texts::kProfilesHeader);
    for (const auto& profile : profiles) {
      AppendCsvField(text, profile.Name);
      text.push_back(',');
      AppendCsvField(text, profile.Title);
      text.push_back(',');
      AppendCsvField(text, km::codes::DescribeCode(profile.Code));
      text.push_back(',');
      AppendCsvField(text, DepthList(profile.Depths));
      text.push_back(',');
      AppendCsvField(text, profile.Source);
      text.push_back('\n');
    }
  } else if (options.Format == TCodecFormat::Json) {
    text.append("{\"profiles\":[");
    for (std::size_t i = 0; i < profiles.size(); ++i) {
      const auto& profile = profiles[i];
      text.append(i == 0 ? "\n{\"name\":" : ",\n{\"name\":");
      AppendJsonString(text, profile.Name);
      text.append(",\"title\":");
      AppendJsonString(text, profile.Title);
      text.append(",\"code\":");
      AppendJsonString(text, km::codes::DescribeCode(profile.Code));
      text.append(",\"depths\":[");
      for (std::size_t d = 0; d < profile.Depths.size(); ++d) {
        if (d > 0) text.push_back(',');
        AppendNumber(text, profile.Depths[d]);
      }
      text.append("],\"source\":");
      AppendJsonString(text, profile.Source);
      text.append("}");
    }
    text.append(profiles.empty() ? "]}\n" : "\n]}\n");
  } else {
    // The table format is no grid here: each profile takes four lines, its name and then,
    // indented, its title, its code with the depths, and its source.
    for (const auto& profile : profiles) {
      text.append(profile.Name).append("\n  ").append(profile.Title).append("\n  ");
      text.append(km::codes::DescribeCode(profile.Code)).append(", depths ");
      text.append(DepthList(profile.Depths)).append("\n  ").append(profile.Source).append("\n");
    }
  }
  out << text;
  out.flush();
  if (out.fail()) {
    err << texts::kProgramName << ": " << texts::kCannotWrite << "the output\n";
    return kExitFileError;
  }
  return kExitOk;
}

}  // namespace

// The streams stay the caller's; each command flushes out before it returns.
int RunCodec(TCodecAction action, const TCodecOptions& options, std::istream& in, std::ostream& out,
             std::ostream& err) {
  switch (action) {
    case TCodecAction::Encode:
      return RunEncode(options, in, out, err);
    case TCodecAction::Decode:
      return RunDecode(options, in, out, err);
    case TCodecAction::Identify:
      return RunIdentify(options, in, out, err);
    case TCodecAction::Profiles:
      return RunProfiles(options, out, err);
    // Help, Version and Error have no run of their own; passing one here writes nothing and
    // returns the status of a wrong command line.
    default:
      return kExitBadInput;
  }
}

}  // namespace km::codec
