// Soft decisions on the workbench: the encoded frame sent over the BPSK/AWGN channel into the
// medium, the reliability of each byte received, and the medium's soft values decoded by a soft
// decoder.
#pragma once

#include <vector>

#include "RandomSource.h"
#include "SoftDecoders.h"
#include "Transmission.h"

class TMLXENGINE;

namespace km::workbench {

// The soft decoders work on one codeword of the engine's own code: a block of the codes layer
// (interleaved, in the dual basis, with unsent check bytes or over another field) is not sent.
bool CanSendSoft(const TTransmission& state);

// Sends the sent frame over the channel at Eb/N0 ebn0Db with the code's rate k/n: the hard
// decisions become the medium frame, every erasure mark goes, and the soft values stay in
// state.Soft. False, with nothing changed, unless CanSendSoft.
bool SendSoft(TTransmission& state, double ebn0Db, TRandomSource& random);

// How far byte p can be trusted, by the probability P = 1 / (1 + e^|L|) that its least reliable
// bit is wrong, on a logarithmic scale: 0 where P = 1/2 (as likely wrong as right), 1 where P is
// 1e-4 or less, log(1/2 / P) / log(1/2 / 1e-4) between. So the bytes that may well be wrong stand
// out whatever the noise, and bytes a decoder would never doubt look alike.
double ReliabilityShare(const TSoftReception& soft, int p);

// Decodes the medium's soft values (state.Soft must hold them) with the decoder `spec`. Found:
// the chosen codeword goes into DecodeFrame, the bytes in which it differs from the hard
// decisions into FoundErrors, and ShownErrorLen and CorrectedErrors count the frame and those
// bytes. Failed: DecodeFrame is the medium frame, FoundErrors zero. With `log`, every candidate
// is appended to it.
km::soft::TSoftResult DecodeSoft(TTransmission& state, TMLXENGINE& engine,
                                 const km::soft::TSoftDecoderSpec& spec,
                                 std::vector<km::soft::TSoftCandidate>* log);

// The word a candidate of a `kind` decoder was decoded from: the hard decisions, and for a Chase
// test vector (Chase and GMD-Chase: the label's k-th character '1' where the k-th least reliable
// byte, ties to the earlier byte, takes its second most likely value) those bytes changed.
TFrameBytes CandidateWord(const km::soft::TSoftFrame& frame, km::soft::TSoftDecoderKind kind,
                          const km::soft::TSoftCandidate& candidate);

}  // namespace km::workbench
