// Pictures of the windows for the documentation: plays the worked transmission (abc, t = 2,
// b = 0, byte 1 changed to 37, decoded) through the controls and saves each window as a PNG; then
// a transmission with erasures (four bytes erased, three of them lost, and two errors, decoded)
// for the main window, the three decoder windows that show erasures and the decoding's steps;
// last a frame sent over the noisy channel and decoded by a soft decoder, with the window of its
// candidates.
#pragma once

class QString;

namespace km::ui {

struct TProgramWindows;

// False when a picture could not be written.
bool SaveScreenshots(const TProgramWindows& windows, const QString& directory);

}  // namespace km::ui
