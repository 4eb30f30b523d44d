// Every text the codec program prints: help, error lines, the output's column names.
#pragma once

#include <array>
#include <string_view>
#include <utility>

#include "DecodeTraceTexts.h"
#include "EngineMessages.h"

namespace km::codec::texts {

// Keeps the program's wording in one place as constants known at compile time. Several texts are
// fragments: those ending in a blank are completed by what is appended to them, while the column
// headers carry their own newline and are written as they stand. The error texts have no newline,
// as the code that prints a line adds it. The table at the end pairs the trace's verdict templates
// and the decoder's refusals with English ones, keeping placeholders such as %1 and %2. This name
// opens the error and summary lines and is spelled out again in kHelp, so a new name must be set
// in both.
inline constexpr std::string_view kProgramName = "kestrum-mirolex-codec";

// One literal with its final newline included. It repeats facts kept elsewhere: the column lists
// of the three header constants below, the exit statuses of CodecRun.h, the --trace fields and the
// option names and ranges. Nothing ties them together at compile time, so a change in one place
// needs the same change here. The lengths in brackets are for interleaved blocks: with N 255, K
// 223 and I 5, encode reads 1115 bytes per line and writes 1275.
inline constexpr std::string_view kHelp =
    "Usage: kestrum-mirolex-codec encode   CODE [--in FILE] [--out FILE] [--binary]\n"
    "       kestrum-mirolex-codec decode   CODE [--in FILE] [--out FILE] [--binary]\n"
    "                                      [--format csv|json|table | --trace] [--keep-going]\n"
    "       kestrum-mirolex-codec identify [--in FILE] [--out FILE] [--binary --n N]\n"
    "                                      [--format csv|json|table] [--keep-going]\n"
    "       kestrum-mirolex-codec profiles [--out FILE] [--format csv|json|table]\n"
    "Encodes and decodes frames of a Reed-Solomon code over GF(2^8), finds which code a frame\n"
    "belongs to, lists the codes of the standards.\n"
    "\n"
    "CODE: --profile NAME [--interleave I]   a code of the standards (see `profiles`); I one of\n"
    "                                        the depths its standard allows (default its first)\n"
    "  or: --n N --k K [--poly P] [--prim S] [--fcr B] [--dual-basis] [--interleave I]\n"
    "  --n N            bytes per codeword, 2..255\n"
    "  --k K            information bytes per codeword, 1..N-1 (N - K check bytes)\n"
    "  --poly P         the field polynomial in hex, 0x optional, primitive (default 0x11D)\n"
    "  --prim S         root step: the generator's roots are beta^B.. with beta = alpha^S,\n"
    "                   S sharing no factor with 255 (default 1)\n"
    "  --fcr B          first root, 0..254 (default 1, as in the workbench's windows)\n"
    "  --dual-basis     bytes travel in Berlekamp's dual basis (as in CCSDS)\n"
    "  --interleave I   codewords per block, 1..8 or 16, interleaved byte by byte (default 1)\n"
    "\n"
    "Frames are hex lines: bytes separated by blanks, commas or nothing, 0x allowed, e.g.\n"
    "\"0A 1B 2C\" or \"0a1b2c\"; blank lines and lines starting with # are skipped. A block of an\n"
    "interleaved code is one line of I*N bytes (encode: I*K).\n"
    "  encode           reads K (I*K) information bytes per line, writes the block of N (I*N)\n"
    "                   bytes per line\n"
    "  decode           reads N (I*N) bytes per line, optionally followed by the erased block\n"
    "                   positions, 0-based, after a bar: \"0A 1B ... | 3,7,9\"; writes one record\n"
    "                   per frame: frame,status,errors,erasures,corrected (frame: the line\n"
    "                   number, or the frame's number with --binary; status: the decoder's\n"
    "                   200..210, of an interleaved block the first failing codeword's;\n"
    "                   corrected: the block after a correction, as received otherwise), and a\n"
    "                   summary line on standard error\n"
    "  identify         writes every code each frame is a codeword of (or decodes in, with the\n"
    "                   errors it corrects): frame,poly,prim,fcr,n,k,basis,errors,profile\n"
    "  profiles         lists the codes of the standards: name,title,code,depths,source\n"
    "\n"
    "  --in FILE        read from FILE (default standard input)\n"
    "  --out FILE       write to FILE (default standard output)\n"
    "  --binary         frames as raw bytes back to back instead of hex lines: encode reads\n"
    "                   and writes raw blocks; decode reads raw blocks and still writes its\n"
    "                   records; identify reads raw frames of --n N bytes\n"
    "  --format FORMAT  csv (default; with a header line), json or table\n"
    "  --keep-going     a bad frame is reported on standard error and skipped instead of\n"
    "                   stopping the run\n"
    "  --trace          decode: instead of the records, every codeword's decoding step by\n"
    "                   step, one JSON object per line (not with --format): frame (and codeword,\n"
    "                   0-based, in an interleaved block), erasures (the codeword's erased\n"
    "                   bytes, its punctured check bytes after the sent ones), syndromes S1..,\n"
    "                   erasure_locator and modified_syndromes (with erasures), bm (one object\n"
    "                   per Berlekamp-Massey iteration r: discrepancy, length_before, length,\n"
    "                   locator, correction B(x), length_changed), locator, errata_locator,\n"
    "                   euclid (per step: quotient, remainder, auxiliary), euclid_locator,\n"
    "                   euclid_agrees, euclid_factor, roots (positions j: the power x^j, byte\n"
    "                   N-1-j of the codeword), evaluator, values (per root: position, x,\n"
    "                   evaluator, derivative, value, before, after, erased), status, verdict.\n"
    "                   Polynomials are coefficient lists by ascending powers, field elements\n"
    "                   integers, all in the polynomial basis even with --dual-basis\n"
    "  --help, --version\n"
    "\n"
    "Every record written is whole. A run stopped by a bad frame names the frame and the last\n"
    "one written on standard error; its JSON output stays valid and holds the same in\n"
    "\"stopped\".\n"
    "\n"
    "Exit status: 0 every frame done (decode: corrected or already a codeword), 1 decode: some\n"
    "frame failed to decode (identify: some frame fits no code), 2 a wrong command line or a\n"
    "bad frame (with --keep-going, after the run), 3 a file that cannot be read or written.\n";

// Lists the commands by name, as do kMissingCommand and kHelp; a new command has to be added to
// all three.
inline constexpr std::string_view kUnknownCommand =
    "unknown command (encode, decode, identify or profiles)";
// Differs from kUnknownCommand in that no command was given at all, hence the pointer to the help.
inline constexpr std::string_view kMissingCommand =
    "a command is needed: encode, decode, identify or profiles (see --help)";
inline constexpr std::string_view kUnknownOption = "unknown option (see --help)";
// The blank at the end is needed: the name of the command completes the text.
inline constexpr std::string_view kNotForCommand = "not an option of ";
inline constexpr std::string_view kMissingValue = "a value is needed";
// Fits switches such as --binary, which TCodecOptions holds as a plain bool with no room for a
// value.
inline constexpr std::string_view kNoValue = "takes no value";
inline constexpr std::string_view kStrayArgument = "unexpected argument (see --help)";
// Ends in a blank so that the allowed range can follow directly.
inline constexpr std::string_view kExpectedInteger = "expected an integer ";
// Degree 8 means that bit 8 is the highest one set, which gives exactly 0x100..0x1FF; the default
// 0x11D lies inside. The help also asks for a primitive polynomial, which this text doesn't
// mention.
inline constexpr std::string_view kExpectedPolynomial =
    "expected a polynomial of degree 8 in hex, 0x100..0x1FF";
// The three names stand for the values of TCodecFormat; a new format belongs here and in kHelp as
// well.
inline constexpr std::string_view kExpectedFormat = "expected csv, json or table";
inline constexpr std::string_view kExpectedPath = "expected a file name";
// RunDecode turns to the trace before it reads the format, so a format given beside --trace would
// have no effect.
inline constexpr std::string_view kTraceHasItsFormat =
    "--trace writes JSON lines of its own: leave --format out";
inline constexpr std::string_view kUnknownProfile = "unknown profile (see the profiles command)";
// A profile already sets N, K, the polynomial, the roots and the basis; the depth is the one
// choice left open.
inline constexpr std::string_view kProfileFixesCode =
    "the profile fixes the code: only --interleave may be given beside --profile";
// Completed by the list of depths, hence the blank at the end.
inline constexpr std::string_view kProfileDepths = "the profile's standard allows the depths ";
inline constexpr std::string_view kMissingOption = "required";
// Completed by the value of N, as in "must be less than --n 255". K equal to N would leave no
// check bytes.
inline constexpr std::string_view kKLessThanN = "must be less than --n ";
// Raw bytes have no line ends to show where a frame stops, so the length must come from the
// command line.
inline constexpr std::string_view kBinaryIdentifyNeedsN =
    "raw frames need their length: give --n N";
// The counterpart of the rule above: a hex line ends its own frame, and RunIdentify uses the
// length only for raw input.
inline constexpr std::string_view kNOnlyForBinary = "identify takes --n only with --binary";

// Completed by what was being read; Finish appends "the input". The blank at the end belongs to
// the text.
inline constexpr std::string_view kCannotRead = "cannot read ";
// Used in the same way for output, by Finish and by RunProfiles.
inline constexpr std::string_view kCannotWrite = "cannot write ";

// Written unchanged by TRecordFormat::Begin, so the newline must stay. The names and their order
// must match the fields RunDecode writes, because a CSV record itself carries no names.
inline constexpr std::string_view kDecodeHeader = "frame,status,errors,erasures,corrected\n";
// Nine columns in the order of RunIdentify's fields. A frame that fits several codes repeats its
// number in the first one.
inline constexpr std::string_view kIdentifyHeader =
    "frame,poly,prim,fcr,n,k,basis,errors,profile\n";
// Written by RunProfiles itself, not through TRecordFormat; its five names follow the order of the
// AppendCsvField calls there.
inline constexpr std::string_view kProfilesHeader = "name,title,code,depths,source\n";

// The decoding trace's verdicts (DecodeTraceTexts.h) and the decoder's refusals in English,
// by their Russian templates; the numbers go in at the same placeholders.
inline constexpr std::array<std::pair<std::string_view, std::string_view>, 16> kTraceVerdicts = {{
    {km::trace::texts::kCorrected, "Corrected: %1 errors and %2 erasures."},
    {km::trace::texts::kClean,
     "Every syndrome is zero: the frame received is a codeword and stays as it is."},
    {km::trace::texts::kCleanWithErasures,
     "Every syndrome is zero: the frame received is a codeword and stays as it is; the erased "
     "bytes (%1) are taken as they came."},
    {km::trace::texts::kLengthTooLong,
     "The register length L = %1 exceeds (2t - f) / 2 = %2, the most errors the remaining "
     "redundancy corrects: more errors happened than the code corrects."},
    {km::trace::texts::kDegreeShort,
     "The locator's degree (%1) falls short of the register length L = %2: the locator does not "
     "point at the errors, more errors happened than the code corrects."},
    {km::trace::texts::kTooFewRoots,
     "The locator has degree %1 but only %2 distinct roots in the field: the errors cannot be "
     "located."},
    {km::trace::texts::kTooFewRootsWithErasures,
     "The locator has degree %1 but only %2 distinct roots in the field outside the erased "
     "positions: the errors cannot be located."},
    {km::trace::texts::kRootOutside,
     "The locator has a root at position %1, outside the shortened frame: no error can lie "
     "there, so more errors happened than the code corrects."},
    {km::trace::texts::kVerificationFailed,
     "The corrected frame fails the check: its syndrome S%1 is not zero, so it is no codeword "
     "and the correction is rejected."},
    {km::trace::texts::kWrongCodeword,
     "But it is not the frame sent: the decoder reached another codeword, %1 bytes away from the "
     "one sent."},
    {km::trace::texts::kSentCodeword, "It is the frame sent."},
    {km::messages::kDecodeCheckRange, "Decoder: The check block size must lie in [1.."},
    {km::messages::kDecodeFrameRange, "Decoder: The frame size must lie in [1.."},
    {km::messages::kDecodeErasureRange, "Decoder: Erasure positions must lie in [0.."},
    {km::messages::kDecodeErasureRepeated, "Decoder: The same erasure position is given twice."},
    {km::messages::kDecodeErasureCount, "Decoder: The number of erasures must lie in [0.."},
}};

}  // namespace km::codec::texts
