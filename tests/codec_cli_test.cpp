// The codec program's command line and runs, on strings: which lines it takes, what it writes for
// frames clean, damaged, erased and bad, and that a stopped run leaves whole records behind.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "CodecOptions.h"
#include "CodecRun.h"

namespace km::codec {
namespace {

struct TRun {
  int Exit = -1;
  std::string Out;
  std::string Err;
};

TRun RunProgram(const std::vector<std::string>& args, const std::string& input) {
  const TCodecCommand command = ParseCodecCommand(args);
  EXPECT_NE(command.Action, TCodecAction::Error) << command.Error;
  std::istringstream in(input);
  std::ostringstream out;
  std::ostringstream err;
  TRun run;
  run.Exit = RunCodec(command.Action, command.Options, in, out, err);
  run.Out = out.str();
  run.Err = err.str();
  return run;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream stream(text);
  for (std::string line; std::getline(stream, line);)
    lines.push_back(line);
  return lines;
}

std::vector<std::string> Split(const std::string& line, char separator) {
  std::vector<std::string> fields;
  std::istringstream stream(line);
  for (std::string field; std::getline(stream, field, separator);)
    fields.push_back(field);
  return fields;
}

std::vector<std::uint8_t> Hex(const std::string& text) {
  std::vector<std::uint8_t> bytes;
  std::istringstream stream(text);
  for (std::string byte; stream >> byte;)
    bytes.push_back(static_cast<std::uint8_t>(std::stoul(byte, nullptr, 16)));
  return bytes;
}

std::string HexLine(const std::vector<std::uint8_t>& bytes) {
  std::string line;
  char digits[4];
  for (const auto b : bytes) {
    std::snprintf(digits, sizeof digits, "%02X", b);
    line.append(line.empty() ? "" : " ").append(digits);
  }
  return line;
}

// GF(2^8) modulo `poly`, bit by bit, and the received word's value at beta^(b+i): the textbook
// definition of a codeword, independent of the engine's tables.
std::uint8_t Multiply(std::uint8_t a, std::uint8_t b, unsigned poly) {
  unsigned product = 0;
  unsigned x = a;
  for (int bit = 0; bit < 8; ++bit) {
    if (b >> bit & 1) product ^= x;
    x <<= 1;
    if (x & 0x100) x ^= poly;
  }
  return static_cast<std::uint8_t>(product);
}

std::uint8_t Power(std::uint8_t a, int e, unsigned poly) {
  std::uint8_t r = 1;
  for (int i = 0; i < e; ++i)
    r = Multiply(r, a, poly);
  return r;
}

bool IsCodeword(const std::vector<std::uint8_t>& word, unsigned poly, int step, int b, int check) {
  for (int i = 0; i < check; ++i) {
    const std::uint8_t root = Power(2, (step * (b + i)) % 255, poly);
    std::uint8_t value = 0;
    for (const auto byte : word)
      value = static_cast<std::uint8_t>(Multiply(value, root, poly) ^ byte);
    if (value != 0) return false;
  }
  return true;
}

// ---- options

struct TGoodArgs {
  std::vector<std::string> Args;
  TCodecAction Action;
  km::codes::TCodeParameters Code;
  TCodecFormat Format;
};

km::codes::TCodeParameters CodeOf(int n, int k, unsigned poly = 0x11D, int step = 1, int b = 1,
                                  bool dual = false, int interleave = 1, int punctured = 0) {
  km::codes::TCodeParameters code;
  code.N = n;
  code.K = k;
  code.Polynomial = poly;
  code.RootStep = step;
  code.FirstRoot = b;
  code.DualBasis = dual;
  code.Interleave = interleave;
  code.Punctured = punctured;
  return code;
}

TEST(CodecOptions, ReadsGoodLines) {
  const std::vector<TGoodArgs> cases = {
      {{"encode", "--n", "15", "--k", "11"},
       TCodecAction::Encode,
       CodeOf(15, 11),
       TCodecFormat::Csv},
      {{"decode", "--n=255", "--k=223", "--poly", "0x187", "--prim", "11", "--fcr", "112",
        "--dual-basis", "--interleave", "5", "--format", "json"},
       TCodecAction::Decode,
       CodeOf(255, 223, 0x187, 11, 112, true, 5),
       TCodecFormat::Json},
      {{"decode", "--poly", "11d", "--n", "20", "--k", "10", "--fcr", "0", "--format", "table"},
       TCodecAction::Decode,
       CodeOf(20, 10, 0x11D, 1, 0),
       TCodecFormat::Table},
      {{"decode", "--profile", "CCSDS-223", "--interleave", "8"},
       TCodecAction::Decode,
       CodeOf(255, 223, 0x187, 11, 112, true, 8),
       TCodecFormat::Csv},
      {{"encode", "--profile", "dvb"},
       TCodecAction::Encode,
       CodeOf(204, 188, 0x11D, 1, 0),
       TCodecFormat::Csv},
      {{"profiles"}, TCodecAction::Profiles, {}, TCodecFormat::Table},
      {{"identify", "--format", "csv"}, TCodecAction::Identify, {}, TCodecFormat::Csv},
      {{"decode", "--nonsense", "--help"}, TCodecAction::Help, {}, TCodecFormat::Csv},
      {{"--version"}, TCodecAction::Version, {}, TCodecFormat::Csv},
  };
  for (const auto& c : cases) {
    const auto command = ParseCodecCommand(c.Args);
    SCOPED_TRACE(c.Args.size() > 1 ? c.Args[0] + " " + c.Args[1] : c.Args[0]);
    ASSERT_EQ(command.Action, c.Action) << command.Error;
    EXPECT_EQ(command.Options.Format, c.Format);
    if (c.Action == TCodecAction::Encode || c.Action == TCodecAction::Decode) {
      EXPECT_EQ(command.Options.Code, c.Code) << command.Options.Code.N;
    }
  }
}

TEST(CodecOptions, ReadsFilesAndSwitches) {
  const auto command = ParseCodecCommand(
      {"identify", "--in", "a.bin", "--out=b.csv", "--binary", "--n", "32", "--keep-going"});
  ASSERT_EQ(command.Action, TCodecAction::Identify) << command.Error;
  EXPECT_EQ(command.Options.InPath, "a.bin");
  EXPECT_EQ(command.Options.OutPath, "b.csv");
  EXPECT_TRUE(command.Options.Binary);
  EXPECT_TRUE(command.Options.KeepGoing);
  EXPECT_EQ(command.Options.IdentifyFrameLen, 32);
}

struct TBadArgs {
  std::vector<std::string> Args;
  const char* Error;  // the whole line after the program's name
};

TEST(CodecOptions, RefusesBadLinesNamingTheOption) {
  const std::vector<TBadArgs> cases = {
      {{}, "a command is needed: encode, decode, identify or profiles (see --help)"},
      {{"--n", "15"},
       "--n: a command is needed: encode, decode, identify or profiles (see --help)"},
      {{"transcode"}, "transcode: unknown command (encode, decode, identify or profiles)"},
      {{"encode", "--k", "11"}, "--n: required (or --profile)"},
      {{"encode", "--n", "15"}, "--k: required (or --profile)"},
      {{"encode", "--n", "15", "--k", "15"}, "--k 15: must be less than --n 15"},
      {{"encode", "--n", "256", "--k", "11"}, "--n 256: expected an integer 2..255"},
      {{"encode", "--n", "15", "--k", "x"}, "--k x: expected an integer 1..254"},
      {{"encode", "--n", "15", "--k", "11", "--poly", "0x11B"},
       "The polynomial 0x11B is not primitive"},
      {{"encode", "--n", "15", "--k", "11", "--poly", "0x87"},
       "--poly 0x87: expected a polynomial of degree 8 in hex, 0x100..0x1FF"},
      {{"encode", "--n", "15", "--k", "11", "--poly", "0x"},
       "--poly 0x: expected a polynomial of degree 8 in hex, 0x100..0x1FF"},
      {{"encode", "--n", "15", "--k", "11", "--prim", "15"},
       "The root step 15 must lie in [1..254] and share no factor with 255"},
      {{"encode", "--n", "15", "--k", "11", "--fcr", "255"},
       "--fcr 255: expected an integer 0..254"},
      {{"encode", "--n", "15", "--k", "11", "--interleave", "9"},
       "The interleaving depth 9 must be 1 to 8 or 16"},
      {{"encode", "--profile", "ccsds-999"},
       "--profile ccsds-999: unknown profile (see the profiles command)"},
      {{"encode", "--profile", "dvb", "--fcr", "1"},
       "--fcr: the profile fixes the code: only --interleave may be given beside --profile"},
      {{"encode", "--profile", "ccsds-223", "--interleave", "6"},
       "--interleave 6: the profile's standard allows the depths 1,2,3,4,5,8"},
      {{"encode", "--n", "15", "--k", "11", "--format", "json"},
       "--format: not an option of encode"},
      {{"profiles", "--in", "x"}, "--in: not an option of profiles"},
      {{"decode", "--n", "15", "--k", "11", "--format", "xml"},
       "--format xml: expected csv, json or table"},
      {{"decode", "--n", "15", "--k", "11", "--keep-going=yes"}, "--keep-going: takes no value"},
      {{"decode", "--n", "15", "--k", "11", "--in"}, "--in: a value is needed"},
      {{"decode", "--n", "15", "--k", "11", "--in", ""}, "--in: expected a file name"},
      {{"decode", "--n", "15", "--k", "11", "frames.txt"},
       "frames.txt: unexpected argument (see --help)"},
      {{"decode", "--frobnicate"}, "--frobnicate: unknown option (see --help)"},
      {{"identify", "--binary"}, "--binary: raw frames need their length: give --n N"},
      {{"identify", "--n", "15"}, "--n 15: identify takes --n only with --binary"},
      {{"encode", "--n", "15", "--k", "11", "--trace"}, "--trace: not an option of encode"},
      {{"decode", "--n", "15", "--k", "11", "--trace", "--format", "json"},
       "--format: --trace writes JSON lines of its own: leave --format out"},
  };
  for (const auto& c : cases) {
    const auto command = ParseCodecCommand(c.Args);
    EXPECT_EQ(command.Action, TCodecAction::Error) << c.Error;
    EXPECT_EQ(command.Error, std::string("kestrum-mirolex-codec: ") + c.Error);
  }
}

// ---- runs

const std::vector<std::string> kDefault15 = {"--n", "15", "--k", "11"};

std::vector<std::string> With(std::string command, std::vector<std::string> code,
                              std::vector<std::string> more = {}) {
  code.insert(code.begin(), command);
  code.insert(code.end(), more.begin(), more.end());
  return code;
}

std::string RandomInfoLines(int lines, int length, unsigned seed) {
  std::mt19937 random(seed);
  std::string text;
  for (int l = 0; l < lines; ++l) {
    std::vector<std::uint8_t> info(static_cast<std::size_t>(length));
    for (auto& b : info)
      b = static_cast<std::uint8_t>(random());
    text += HexLine(info) + "\n";
  }
  return text;
}

TEST(CodecRun, EncodesTheDefaultCodeIntoCodewordsOfItsDefinition) {
  const std::string info =
      RandomInfoLines(5, 11, 1) + "# a comment\n\n00 00 00 00 00 00 00 00 00 00 01\n";
  const TRun run = RunProgram(With("encode", kDefault15), info);
  ASSERT_EQ(run.Exit, kExitOk) << run.Err;
  const auto lines = Lines(run.Out);
  const auto infoLines = Lines(info);
  ASSERT_EQ(lines.size(), 6u);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const auto word = Hex(lines[i]);
    ASSERT_EQ(word.size(), 15u);
    EXPECT_TRUE(IsCodeword(word, 0x11D, 1, 1, 4)) << lines[i];
    const auto expectedInfo = Hex(infoLines[i < 5 ? i : 7]);
    EXPECT_EQ(std::vector<std::uint8_t>(word.begin(), word.begin() + 11), expectedInfo);
  }
}

TEST(CodecRun, EncodesAProfileWithItsOwnFirstRoot) {
  const TRun run = RunProgram({"encode", "--profile", "dvb"}, RandomInfoLines(3, 188, 2));
  ASSERT_EQ(run.Exit, kExitOk) << run.Err;
  for (const auto& line : Lines(run.Out))
    EXPECT_TRUE(IsCodeword(Hex(line), 0x11D, 1, 0, 16));
}

TEST(CodecRun, EncodesAnotherFieldAndStep) {
  const TRun run = RunProgram(
      With("encode", {"--n", "40", "--k", "30", "--poly", "0x187", "--prim", "11", "--fcr", "112"}),
      RandomInfoLines(3, 30, 3));
  ASSERT_EQ(run.Exit, kExitOk) << run.Err;
  for (const auto& line : Lines(run.Out))
    EXPECT_TRUE(IsCodeword(Hex(line), 0x187, 11, 112, 10));
}

// Encodes the lines, puts `errors` errors into each block at every seventh byte, which spreads them
// evenly over the codewords of an interleaved block,
// decodes, and checks every record: corrected, counted, and back to the block sent.
void ExpectRoundTrip(const std::vector<std::string>& code, int infoLen, int errors) {
  SCOPED_TRACE(code[0] + " " + code[1] + ", " + std::to_string(errors) + " errors");
  const std::string info = RandomInfoLines(4, infoLen, 7);
  const TRun encoded = RunProgram(With("encode", code), info);
  ASSERT_EQ(encoded.Exit, kExitOk) << encoded.Err;
  const auto blocks = Lines(encoded.Out);
  ASSERT_EQ(blocks.size(), 4u);
  std::string received;
  for (const auto& block : blocks) {
    auto bytes = Hex(block);
    for (int e = 0; e < errors; ++e)
      bytes[static_cast<std::size_t>(e) * 7 % bytes.size()] ^= 0x5A;
    received += HexLine(bytes) + "\n";
  }
  const TRun decoded = RunProgram(With("decode", code), received);
  ASSERT_EQ(decoded.Exit, kExitOk) << decoded.Err;
  const auto records = Lines(decoded.Out);
  ASSERT_EQ(records.size(), 5u);
  EXPECT_EQ(records[0], "frame,status,errors,erasures,corrected");
  for (std::size_t i = 0; i < blocks.size(); ++i) {
    const auto fields = Split(records[i + 1], ',');
    ASSERT_EQ(fields.size(), 5u) << records[i + 1];
    EXPECT_EQ(fields[0], std::to_string(i + 1));
    EXPECT_EQ(fields[1], errors == 0 ? "203" : "200");
    EXPECT_EQ(fields[2], std::to_string(errors));
    EXPECT_EQ(fields[3], "0");
    EXPECT_EQ(fields[4], blocks[i]);
  }
  EXPECT_EQ(decoded.Err, "kestrum-mirolex-codec: 4 frames, 4 corrected, 0 failed\n");
}

TEST(CodecRun, DecodesWhatItEncodedThroughErrors) {
  ExpectRoundTrip(kDefault15, 11, 0);
  ExpectRoundTrip(kDefault15, 11, 2);
  ExpectRoundTrip({"--profile", "dvb"}, 188, 8);
  ExpectRoundTrip({"--n", "60", "--k", "40", "--fcr", "0", "--interleave", "3"}, 120, 18);
}

TEST(CodecRun, DecodesAnInterleavedDualBasisCcsdsBlock) {
  // Positions 0, 7, 14, ... of a depth-5 block fall into each codeword in turn, 16 errors each.
  ExpectRoundTrip({"--profile", "ccsds-223", "--interleave", "5"}, 5 * 223, 80);
}

TEST(CodecRun, TakesErasuresFromTheLine) {
  const TRun encoded = RunProgram(With("encode", kDefault15), "01 02 03 04 05 06 07 08 09 0A 0B\n");
  auto bytes = Hex(Lines(encoded.Out)[0]);
  const std::string sent = HexLine(bytes);
  bytes[2] = 0;
  bytes[9] ^= 0xFF;
  bytes[14] ^= 0x01;
  // Three erasures (one of them right) and one error is more than 2t = 4 allows: 2e + f = 5.
  const TRun tooMany = RunProgram(With("decode", kDefault15), HexLine(bytes) + " | 2,9,0\n");
  EXPECT_EQ(tooMany.Exit, kExitFramesFailed);
  // Three erased, no unknown errors.
  const TRun decoded = RunProgram(With("decode", kDefault15), HexLine(bytes) + " | 14,2,9\n");
  ASSERT_EQ(decoded.Exit, kExitOk) << decoded.Err;
  EXPECT_EQ(Lines(decoded.Out)[1], "1,200,0,3," + sent);
}

TEST(CodecRun, ReportsAFailedFrameAsReceived) {
  const TRun encoded = RunProgram(With("encode", kDefault15), "01 02 03 04 05 06 07 08 09 0A 0B\n");
  auto bytes = Hex(Lines(encoded.Out)[0]);
  for (int p : {0, 4, 8})
    bytes[p] ^= 0x33;  // three errors, t = 2
  const std::string received = HexLine(bytes);
  const TRun decoded = RunProgram(With("decode", kDefault15), received + "\n");
  EXPECT_EQ(decoded.Exit, kExitFramesFailed);
  const auto fields = Split(Lines(decoded.Out)[1], ',');
  ASSERT_EQ(fields.size(), 5u);
  const int status = std::stoi(fields[1]);
  EXPECT_TRUE(status >= 204 && status <= 207) << status;
  EXPECT_EQ(fields[4], received);
  EXPECT_EQ(decoded.Err, "kestrum-mirolex-codec: 1 frames, 0 corrected, 1 failed\n");
}

// Three good frames with a bad line third: each bad case stops the run there (exit 2) with the
// two records before it whole, or with --keep-going is reported, skipped, and the rest decoded.
TEST(CodecRun, ABadLineStopsTheRunOrIsSkipped) {
  const std::string good =
      Lines(RunProgram(With("encode", kDefault15), "01 02 03 04 05 06 07 08 09 0A 0B\n").Out)[0];
  struct TCase {
    std::string Line;
    std::string Error;
  };
  const std::vector<TCase> cases = {
      {"01 02", "line 3: 2 bytes, expected 15"},
      {good + " 0G", "line 3: column 47: unexpected character 'G'"},
      {good + " | 15", "line 3: column 48: erased position 15 outside 0..14"},
      {good + " | 1,1", "line 3: column 50: erased position 1 given twice"},
      {good + " |", "line 3: column 46: no erased positions after the bar"},
  };
  for (const auto& c : cases) {
    const std::string input = good + "\n" + good + "\n" + c.Line + "\n" + good + "\n";
    const TRun stopped = RunProgram(With("decode", kDefault15), input);
    EXPECT_EQ(stopped.Exit, kExitBadInput) << c.Line;
    EXPECT_EQ(Lines(stopped.Out).size(), 3u) << stopped.Out;
    EXPECT_EQ(stopped.Err, "kestrum-mirolex-codec: " + c.Error +
                               "\nkestrum-mirolex-codec: 2 frames, 2 corrected, 0 failed; "
                               "stopped at line 3, the last written line 2\n");
    const TRun kept = RunProgram(With("decode", kDefault15, {"--keep-going"}), input);
    EXPECT_EQ(kept.Exit, kExitBadInput) << c.Line;
    const auto records = Lines(kept.Out);
    ASSERT_EQ(records.size(), 4u) << kept.Out;
    EXPECT_EQ(records[3].substr(0, 6), "4,203,");
    EXPECT_EQ(kept.Err, "kestrum-mirolex-codec: " + c.Error +
                            "\nkestrum-mirolex-codec: 3 frames, 3 corrected, 0 failed, 1 bad "
                            "skipped\n");
  }
}

TEST(CodecRun, ABadInformationLineStopsTheEncoding) {
  const TRun run =
      RunProgram(With("encode", kDefault15), "01 02 03 04 05 06 07 08 09 0A 0B\n01 | 2\n");
  EXPECT_EQ(run.Exit, kExitBadInput);
  EXPECT_EQ(Lines(run.Out).size(), 1u);
  EXPECT_EQ(
      run.Err,
      "kestrum-mirolex-codec: line 2: column 4: erasures are not allowed here\n"
      "kestrum-mirolex-codec: 1 blocks encoded; stopped at line 2, the last written line 1\n");
}

TEST(CodecRun, RawFramesRoundTripAndAPartialOneIsNamed) {
  std::string info;
  for (int i = 0; i < 22; ++i)
    info.push_back(static_cast<char>(i * 37));
  const TRun encoded = RunProgram(With("encode", kDefault15, {"--binary"}), info);
  ASSERT_EQ(encoded.Exit, kExitOk) << encoded.Err;
  ASSERT_EQ(encoded.Out.size(), 30u);
  std::string received = encoded.Out;
  received[16] ^= 0x11;
  const TRun decoded = RunProgram(With("decode", kDefault15, {"--binary"}), received + "xy");
  EXPECT_EQ(decoded.Exit, kExitBadInput);
  const auto records = Lines(decoded.Out);
  ASSERT_EQ(records.size(), 3u);
  EXPECT_EQ(records[2].substr(0, 9), "2,200,1,0");
  std::vector<std::uint8_t> second(encoded.Out.begin() + 15, encoded.Out.end());
  EXPECT_EQ(Split(records[2], ',')[4], HexLine(second));
  EXPECT_NE(decoded.Err.find("frame 3: partial frame: 2 bytes of 15"), std::string::npos)
      << decoded.Err;
}

// A strict JSON reader, enough to say whether a document is one value and nothing else.
class TJsonChecker {
 public:
  explicit TJsonChecker(const std::string& text) : s_(text) {}
  bool Valid() {
    Blank();
    if (!Value()) return false;
    Blank();
    return i_ == s_.size();
  }

 private:
  void Blank() {
    while (i_ < s_.size() && std::isspace(static_cast<unsigned char>(s_[i_])))
      ++i_;
  }
  bool Eat(char c) {
    Blank();
    if (i_ < s_.size() && s_[i_] == c) return ++i_, true;
    return false;
  }
  bool String() {
    if (!Eat('"')) return false;
    while (i_ < s_.size() && s_[i_] != '"') {
      if (static_cast<unsigned char>(s_[i_]) < 0x20) return false;
      i_ += s_[i_] == '\\' ? 2 : 1;
    }
    return Eat('"');
  }
  bool Value() {
    Blank();
    if (i_ >= s_.size()) return false;
    if (s_[i_] == '"') return String();
    if (Eat('{')) {
      if (Eat('}')) return true;
      do {
        if (!String() || !Eat(':') || !Value()) return false;
      } while (Eat(','));
      return Eat('}');
    }
    if (Eat('[')) {
      if (Eat(']')) return true;
      do {
        if (!Value()) return false;
      } while (Eat(','));
      return Eat(']');
    }
    for (const std::string_view word : {"true", "false"}) {
      if (s_.compare(i_, word.size(), word) == 0) return i_ += word.size(), true;
    }
    const std::size_t start = i_;
    while (i_ < s_.size() && (std::isdigit(static_cast<unsigned char>(s_[i_])) || s_[i_] == '-'))
      ++i_;
    return i_ > start;
  }
  const std::string& s_;
  std::size_t i_ = 0;
};

TEST(CodecRun, JsonStaysValidWhenTheRunStops) {
  const std::string good =
      Lines(RunProgram(With("encode", kDefault15), "01 02 03 04 05 06 07 08 09 0A 0B\n").Out)[0];
  for (const std::string& input :
       {good + "\n" + good + "\n", std::string("# nothing\n"), good + "\n\"0G\\\n" + good + "\n"}) {
    const TRun run = RunProgram(With("decode", kDefault15, {"--format", "json"}), input);
    EXPECT_TRUE(TJsonChecker(run.Out).Valid()) << run.Out;
  }
  const TRun stopped =
      RunProgram(With("decode", kDefault15, {"--format", "json"}), good + "\n\"0G\\\n");
  EXPECT_NE(stopped.Out.find("\"stopped\":{\"at\":\"line 2\",\"last_written\":1,"),
            std::string::npos)
      << stopped.Out;
  EXPECT_NE(stopped.Out.find("\"summary\":{\"frames\":1,\"corrected\":1,\"failed\":0"),
            std::string::npos);
  const TRun profiles = RunProgram({"profiles", "--format", "json"}, "");
  EXPECT_TRUE(TJsonChecker(profiles.Out).Valid()) << profiles.Out;
}

// A block of two interleaved codewords, the first with errors at block bytes 2 and 10 (its
// bytes 1 and 5, positions 13 and 9), the second clean; then three errors in the first, beyond
// t = 2. One JSON line per codeword, the roots and Forney's bytes those of the errors.
TEST(CodecRun, TraceWritesEveryCodewordsStepsAsJsonLines) {
  const std::vector<std::string> code = {"--n", "15", "--k", "11", "--interleave", "2"};
  const std::string info = RandomInfoLines(1, 22, 11);
  const TRun encoded = RunProgram(With("encode", code), info);
  ASSERT_EQ(encoded.Exit, kExitOk) << encoded.Err;
  const auto sent = Hex(Lines(encoded.Out)[0]);
  auto received = sent;
  received[2] ^= 0x11;
  received[10] ^= 0xC4;
  const TRun traced = RunProgram(With("decode", code, {"--trace"}), HexLine(received) + "\n");
  ASSERT_EQ(traced.Exit, kExitOk) << traced.Err;
  const auto lines = Lines(traced.Out);
  ASSERT_EQ(lines.size(), 2u) << traced.Out;
  for (const auto& line : lines) {
    EXPECT_TRUE(TJsonChecker(line).Valid()) << line;
    EXPECT_TRUE(std::all_of(line.begin(), line.end(), [](char c) { return c > 0; })) << line;
  }
  const std::string& first = lines[0];
  EXPECT_EQ(first.rfind("{\"frame\":1,\"codeword\":0,", 0), 0u) << first;
  EXPECT_NE(first.find("\"roots\":[9,13]"), std::string::npos) << first;
  const auto expectValue = [&](int position, int index) {
    const std::string term = "{\"position\":" + std::to_string(position);
    const std::size_t at = first.find(term);
    ASSERT_NE(at, std::string::npos) << first;
    const std::string tail = first.substr(at, first.find('}', at) - at);
    EXPECT_NE(tail.find("\"value\":" + std::to_string(received[index] ^ sent[index])),
              std::string::npos)
        << tail;
    EXPECT_NE(tail.find("\"before\":" + std::to_string(received[index]) +
                        ",\"after\":" + std::to_string(sent[index])),
              std::string::npos)
        << tail;
  };
  expectValue(13, 2);
  expectValue(9, 10);
  EXPECT_NE(first.find("\"euclid_agrees\":true"), std::string::npos);
  EXPECT_NE(first.find("\"status\":200,\"verdict\":\"Corrected: 2 errors and 0 erasures.\"}"),
            std::string::npos)
      << first;
  EXPECT_NE(lines[1].find("\"codeword\":1,"), std::string::npos);
  EXPECT_NE(lines[1].find("\"status\":203,"), std::string::npos) << lines[1];

  received[6] ^= 0x01;
  const TRun failed = RunProgram(With("decode", code, {"--trace"}), HexLine(received) + "\n");
  EXPECT_EQ(failed.Exit, kExitFramesFailed);
  const std::string beyond = Lines(failed.Out)[0];
  EXPECT_TRUE(TJsonChecker(beyond).Valid()) << beyond;
  EXPECT_EQ(beyond.find("\"status\":200"), std::string::npos) << beyond;
  // This block's locator of degree 2 has no roots in the field.
  EXPECT_NE(beyond.find("\"status\":205,\"verdict\":\"The locator has degree 2 but only 0 "
                        "distinct roots in the field"),
            std::string::npos)
      << beyond;
  EXPECT_EQ(failed.Err, "kestrum-mirolex-codec: 1 frames, 0 corrected, 1 failed\n");

  const TRun refused = RunProgram(With("decode", kDefault15, {"--trace"}),
                                  HexLine(sent).substr(0, 44) + " | 0,1,2,3,4\n");
  EXPECT_NE(refused.Out.find("\"status\":210,\"verdict\":\"Decoder: The number of erasures must "
                             "lie in [0..4]\"}"),
            std::string::npos)
      << refused.Out;
}

TEST(CodecRun, TableCarriesTheSameValues) {
  const std::string good =
      Lines(RunProgram(With("encode", kDefault15), "01 02 03 04 05 06 07 08 09 0A 0B\n").Out)[0];
  const TRun run = RunProgram(With("decode", kDefault15, {"--format", "table"}), good + "\n");
  ASSERT_EQ(run.Exit, kExitOk);
  const auto lines = Lines(run.Out);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], "   frame  status  errors  erasures  corrected");
  EXPECT_EQ(lines[1], "       1     203       0         0  " + good);
}

TEST(CodecRun, IdentifiesTheCodeOfAnEncodedFrame) {
  const std::string info = RandomInfoLines(1, 188, 11);
  const TRun encoded = RunProgram({"encode", "--profile", "dvb"}, info);
  ASSERT_TRUE(IsCodeword(Hex(Lines(encoded.Out)[0]), 0x11D, 1, 0, 16));
  const TRun run = RunProgram({"identify"}, "# frames\n" + encoded.Out);
  ASSERT_EQ(run.Exit, kExitOk) << run.Err;
  const auto records = Lines(run.Out);
  ASSERT_GE(records.size(), 2u);
  EXPECT_EQ(records[0], "frame,poly,prim,fcr,n,k,basis,errors,profile");
  EXPECT_EQ(records[1], "2,0x11D,1,0,204,188,polynomial,0,dvb");
  EXPECT_EQ(run.Err, "kestrum-mirolex-codec: 1 frames, 1 identified, 0 fit no code\n");
}

}  // namespace
}  // namespace km::codec
