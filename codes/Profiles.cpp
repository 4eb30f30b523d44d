// The standards' codes, each as the document it names defines it. A shortened code is the
// mother code with its first information bytes taken as zero and not sent, so only n and k show it.
#include "Profiles.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace km::codes {
namespace {

// Holds a constant table of named code descriptions and the two ways to search it, by name and by
// parameters. Small constexpr builders fill in what the codes of one family share, so a table row
// gives only lengths or an error count. Each row also points to one of the depth arrays here, and
// the parameter search accepts a code only at a depth in that array. Both searches scan in table
// order and return a pointer into the table, which lives as long as the program, or null.
constexpr std::array<int, 1> kSingle{1};
constexpr std::array<int, 6> kCcsdsDepths{1, 2, 3, 4, 5, 8};
// The only depth of its row, so the same code at depth 1 does not match that profile.
constexpr std::array<int, 1> kOtuDepth{16};

// A code of the default field, step 1, first root b.
constexpr TCodeParameters Plain(int n, int k, int b = 0, int interleave = 1) {
  return TCodeParameters{.Polynomial = 0x11D,
                         .RootStep = 1,
                         .FirstRoot = b,
                         .N = n,
                         .K = k,
                         .Punctured = 0,
                         .DualBasis = false,
                         .Interleave = interleave};
}

// CCSDS: g(x) = prod (x - alpha^(11 j)), j = 128 - E .. 127 + E, over x^8 + x^7 + x^2 + x + 1,
// in the dual basis.
constexpr TCodeParameters Ccsds(int errors) {
  // The 2E roots are centred on exponent 127.5: E = 16 gives b = 112, exponents 112 to 143 and k =
  // 223; E = 8 gives b = 120, exponents 120 to 135 and k = 239.
  return TCodeParameters{.Polynomial = 0x187,
                         .RootStep = 11,
                         .FirstRoot = 128 - errors,
                         .N = 255,
                         .K = 255 - 2 * errors,
                         .Punctured = 0,
                         .DualBasis = true,
                         .Interleave = 1};
}

// Data Matrix ECC 200: x^8 + x^5 + x^3 + x^2 + 1, roots alpha^1 .. alpha^(n-k).
constexpr TCodeParameters DataMatrix(int n, int k) {
  // Unlike Plain, the roots start at alpha^1. RS(8,3) has 5 check bytes, so its roots are alpha^1
  // to alpha^5.
  return TCodeParameters{.Polynomial = 0x12D,
                         .RootStep = 1,
                         .FirstRoot = 1,
                         .N = n,
                         .K = k,
                         .Punctured = 0,
                         .DualBasis = false,
                         .Interleave = 1};
}

// IEEE 802.16 OFDM: RS(255,239) shortened to k bytes and punctured to the first n - k of its 16
// check bytes.
constexpr TCodeParameters Wimax(int n, int k) {
  // N and K are the lengths as sent, so n - k counts only the check bytes that remain after
  // puncturing.
  TCodeParameters code = Plain(n, k);
  // RS(32,24) sends 8 check bytes and punctures 8, RS(40,36) sends 4 and punctures 12, RS(64,48)
  // punctures none. n - k must not exceed 16, or the count turns negative.
  code.Punctured = 16 - (n - k);
  return code;
}

constexpr std::string_view kCcsdsSource = "CCSDS 131.0-B-4 §4";
constexpr std::string_view kDvbSource = "ETSI EN 300 421 §4.4.2; ETSI EN 300 744 §4.3.2";
constexpr std::string_view kAtscSource = "ATSC A/53-2 (8-VSB Reed-Solomon encoder)";
constexpr std::string_view kOtuSource = "ITU-T G.709 Annex A";
constexpr std::string_view kQrSource = "ISO/IEC 18004 Table 9";
constexpr std::string_view kCdSource = "IEC 60908 (CIRC)";
constexpr std::string_view kDataMatrixSource = "ISO/IEC 16022 (ECC 200 symbol attributes)";
constexpr std::string_view kWimaxSource = "IEEE 802.16-2004 §8.3.3.2";

// Row order is what Profiles() shows. A new row needs a name that differs from the others in more
// than case, since FindProfile stops at the first match, and its code's interleave must be the
// first entry of its depths. The depths are spans, so they must refer to arrays with static
// storage, as the ones above do.
constexpr std::array kProfiles{
    TProfile{"ccsds-223", "CCSDS RS(255,223) E=16", kCcsdsSource, Ccsds(16), kCcsdsDepths},
    TProfile{"ccsds-239", "CCSDS RS(255,239) E=8", kCcsdsSource, Ccsds(8), kCcsdsDepths},
    TProfile{"dvb", "DVB-S/T RS(204,188)", kDvbSource, Plain(204, 188), kSingle},
    TProfile{"atsc", "ATSC RS(207,187)", kAtscSource, Plain(207, 187), kSingle},
    TProfile{"g709", "ITU-T G.709 RS(255,239) I=16", kOtuSource, Plain(255, 239, 0, 16), kOtuDepth},
    TProfile{"qr-1l", "QR 1-L RS(26,19)", kQrSource, Plain(26, 19), kSingle},
    TProfile{"qr-1m", "QR 1-M RS(26,16)", kQrSource, Plain(26, 16), kSingle},
    TProfile{"qr-1q", "QR 1-Q RS(26,13)", kQrSource, Plain(26, 13), kSingle},
    TProfile{"qr-1h", "QR 1-H RS(26,9)", kQrSource, Plain(26, 9), kSingle},
    TProfile{"qr-2m", "QR 2-M RS(44,28)", kQrSource, Plain(44, 28), kSingle},
    TProfile{"qr-2q", "QR 2-Q RS(44,22)", kQrSource, Plain(44, 22), kSingle},
    TProfile{"qr-2h", "QR 2-H RS(44,16)", kQrSource, Plain(44, 16), kSingle},
    TProfile{"qr-3l", "QR 3-L RS(70,55)", kQrSource, Plain(70, 55), kSingle},
    TProfile{"qr-3q", "QR 3-Q RS(35,17)", kQrSource, Plain(35, 17), kSingle},
    TProfile{"qr-4l", "QR 4-L RS(100,80)", kQrSource, Plain(100, 80), kSingle},
    TProfile{"qr-4q", "QR 4-Q RS(50,24)", kQrSource, Plain(50, 24), kSingle},
    TProfile{"qr-4h", "QR 4-H RS(25,9)", kQrSource, Plain(25, 9), kSingle},
    TProfile{"qr-5m", "QR 5-M RS(67,43)", kQrSource, Plain(67, 43), kSingle},
    TProfile{"qr-8l", "QR 8-L RS(121,97)", kQrSource, Plain(121, 97), kSingle},
    TProfile{"qr-9l", "QR 9-L RS(146,116)", kQrSource, Plain(146, 116), kSingle},
    TProfile{"cd-c1", "CD CIRC C1 RS(32,28)", kCdSource, Plain(32, 28), kSingle},
    TProfile{"cd-c2", "CD CIRC C2 RS(28,24)", kCdSource, Plain(28, 24), kSingle},
    TProfile{"dm-10", "Data Matrix 10x10 RS(8,3)", kDataMatrixSource, DataMatrix(8, 3), kSingle},
    TProfile{"dm-12", "Data Matrix 12x12 RS(12,5)", kDataMatrixSource, DataMatrix(12, 5), kSingle},
    TProfile{"dm-14", "Data Matrix 14x14 RS(18,8)", kDataMatrixSource, DataMatrix(18, 8), kSingle},
    TProfile{"dm-16", "Data Matrix 16x16 RS(24,12)", kDataMatrixSource, DataMatrix(24, 12),
             kSingle},
    TProfile{"dm-18", "Data Matrix 18x18 RS(32,18)", kDataMatrixSource, DataMatrix(32, 18),
             kSingle},
    TProfile{"dm-20", "Data Matrix 20x20 RS(40,22)", kDataMatrixSource, DataMatrix(40, 22),
             kSingle},
    TProfile{"dm-24", "Data Matrix 24x24 RS(60,36)", kDataMatrixSource, DataMatrix(60, 36),
             kSingle},
    TProfile{"wimax-32", "WiMAX RS(32,24)", kWimaxSource, Wimax(32, 24), kSingle},
    TProfile{"wimax-40", "WiMAX RS(40,36)", kWimaxSource, Wimax(40, 36), kSingle},
    TProfile{"wimax-64", "WiMAX RS(64,48)", kWimaxSource, Wimax(64, 48), kSingle},
    TProfile{"wimax-80", "WiMAX RS(80,72)", kWimaxSource, Wimax(80, 72), kSingle},
    TProfile{"wimax-108", "WiMAX RS(108,96)", kWimaxSource, Wimax(108, 96), kSingle},
    TProfile{"wimax-120", "WiMAX RS(120,108)", kWimaxSource, Wimax(120, 108), kSingle},
};

bool SameName(std::string_view a, std::string_view b) {
  // Names of different lengths compare unequal, so a prefix such as "ccsds" finds nothing.
  return std::ranges::equal(a, b, [](char x, char y) {
    // tolower is undefined for negative values other than EOF, which a plain char above 127 can
    // be, hence the casts.
    return std::tolower(static_cast<unsigned char>(x)) ==
           std::tolower(static_cast<unsigned char>(y));
  });
}

}  // namespace

std::span<const TProfile> Profiles() {
  return kProfiles;
}

const TProfile* FindProfile(std::string_view name) {
  for (const TProfile& profile : kProfiles) {
    if (SameName(profile.Name, name)) return &profile;
  }
  return nullptr;
}

const TProfile* ProfileOf(const TCodeParameters& code) {
  for (const TProfile& profile : kProfiles) {
    // The row carries only its first depth, so a copy takes the caller's depth before the
    // comparison; the depth itself is then checked against the row's list. For ccsds-223, depth 5
    // matches but depth 6 gives null, although every other parameter agrees.
    TCodeParameters atDepth = profile.Code;
    atDepth.Interleave = code.Interleave;
    if (atDepth == code &&
        std::ranges::find(profile.Depths, code.Interleave) != profile.Depths.end())
      return &profile;
  }
  return nullptr;
}

}  // namespace km::codes
