// The state of the one transmission played on the workbench: the text's bytes, the frame as the
// encoder sent it, as it stands in the distortion medium and as the decoder corrected it, with
// the parameters the frame was encoded with. No Qt: the main window only reads and renders it.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <string>

#include "EngineTypes.h"

class TMLXENGINE;

namespace km::workbench {

// An integer drawn uniformly from 0 to m-1; the program passes the process-wide random source.
using RandomIntFn = std::function<std::uint32_t(std::uint32_t m)>;

// Invariants: the first MediumFrameLen bytes form the frame (InfoLen() information bytes, then
// MediumCheckLen check bytes); SentFrame and MediumFrame are zero beyond it; DistortedBytes always
// counts the positions below MediumFrameLen where MediumFrame and SentFrame differ; only positions
// below MediumFrameLen are marked as erased, and ErasedBytes counts them.
struct TTransmission {
  std::uint8_t MediumB = 1;
  int MediumCheckLen = 2;
  int MediumFrameLen = 2;
  int DistortCount = 1;
  int ShownErrorLen = 0;
  int DistortedBytes = 0;
  TInfoBlock InfoBlock{};
  TFrameBytes SentFrame{};
  TFrameBytes MediumFrame{};
  TFrameBytes DecodeFrame{};
  TFrameBytes FoundErrors{};
  std::array<std::uint8_t, 256> PositionPool{};
  // Bytes of the medium frame that the receiver knows to be unreliable; the decoder is told them.
  std::array<bool, 256> ErasureMarks{};
  int ErasedBytes = 0;
  // Of the last decoding: how many erasures it was given, and the errors and erasures it corrected
  // (on 200, and on 203 every erasure: the frame is taken as it stands; otherwise 0).
  int DecodedErasures = 0;
  int CorrectedErrors = 0;
  int CorrectedErasures = 0;

  int InfoLen() const { return MediumFrameLen - MediumCheckLen; }
  // The coefficient that frame byte idx carries: the first byte is the highest one.
  int CoefficientIndex(int idx) const { return MediumFrameLen - 1 - idx; }
  int ErrorCoefficientIndex(int idx) const { return ShownErrorLen - 1 - idx; }
  bool CanSelectFrameCell(int idx) const { return idx >= 0 && idx < MediumFrameLen; }
  bool CanSelectErrorCell(int idx) const { return idx >= 0 && idx < ShownErrorLen; }
  // A byte of a frame in the medium: a successful encoding gives n >= 3, the reset state n = 2,
  // whose two selectable cells hold no byte to erase.
  bool CanEraseFrameCell(int idx) const { return MediumFrameLen > 2 && CanSelectFrameCell(idx); }

  // No frame in the medium: b 1, 2t 2, n 2, both frames zero, no byte erased. DistortCount and
  // the decoder's side keep their values.
  void Reset();

  // Resets, then encodes info (at most 254 bytes are taken) with checkLen check bytes and first
  // root alpha^b. On 100 the frame enters the medium undistorted and the parameters are taken
  // over; on any other status the state stays reset. Returns the engine's status.
  int Encode(TMLXENGINE& engine, std::span<const std::uint8_t> info, int checkLen, std::uint8_t b,
             std::string& msg);

  // XORs w distinct random positions of the medium frame with random values from 1 to 255: all w
  // positions are drawn (from the end of PositionPool) before all w values. False, with nothing
  // changed, when w exceeds the frame length.
  bool DistortAtRandom(int w, const RandomIntFn& randomInt);
  // The i-th position (0 <= i < DistortCount) that the last random distortion changed.
  int DistortedPosition(int i) const { return PositionPool[MediumFrameLen - 1 - i]; }

  // Puts a byte typed into the medium at frame position idx (idx < MediumFrameLen); a mark on it
  // stays.
  void SetMediumByte(int idx, std::uint8_t value);

  bool IsErased(int idx) const { return ErasureMarks[idx]; }
  // Marks frame position idx (idx < MediumFrameLen) as erased, or takes its mark away.
  void ToggleErasure(int idx);
  // Marks f more positions, distinct and uniform among the unmarked ones, and replaces their bytes
  // by random values from 0 to 255, as bytes lost in the channel: all f positions are drawn
  // before all f values. False, with nothing changed, unless 1 <= f <= the unmarked positions.
  bool EraseAtRandom(int f, const RandomIntFn& randomInt);
  // The marked frame positions in ascending order; returns how many.
  int ErasurePositions(std::array<int, 256>& out) const;
  // The marked positions as the decoder's locators j = n-1-p (the powers x^j), ascending, with 255
  // after them; returns how many.
  int ErasureLocators(TPolynom& out) const;

  void RecountDistortion();

  // Decodes a copy of the medium frame with the frame's own 2t and b and the marked erasures into
  // DecodeFrame and FoundErrors; ShownErrorLen becomes n on a corrected frame, else 0. Returns
  // the status.
  int Decode(TMLXENGINE& engine, std::string& msg);
  // Nonzero bytes among the first n of FoundErrors.
  int FoundErrorCount() const;
};

// Which results of a decoding exist for its status: the restored text, the syndrome window, the
// locator window, the error-value window and the error-polynomial window.
bool HasRestoredText(int status);
bool FeedsSyndrome(int status);
bool FeedsLocators(int status);
bool FeedsErrorValues(int status);
bool FeedsErrorPolynom(int status);

// The same for the results of a decoding given `erasures` erased bytes: the modified syndromes
// (syndrome window), the erasure locator with the erased positions, the errata locator with its
// roots (locator window), and the errata evaluator, derivative and values (value window). With
// erasures the errata evaluator and derivative stand in for the errors' own, which the error-value
// window then leaves empty; the errors' values are still shown.
bool FeedsModifiedSyndrome(int status, int erasures);
bool FeedsErasureLocator(int status, int erasures);
bool FeedsErrataLocator(int status, int erasures);
bool FeedsErrataValues(int status, int erasures);
bool FeedsErrorEvaluator(int status, int erasures);
// Whether the status line adds the corrected errors and erasures to the decoder's message.
bool ReportsCorrectedCounts(int status, int erasures);

// The maker's logo appears when t equals the hour + 1 and (w - 2) div 2 (truncating toward zero)
// equals the minute of the local time.
bool RevealsMakerLogo(int t, int w, int hour, int minute);

}  // namespace km::workbench
