// Pictures of the tool windows for the documentation: the calculator with the hint's example, the
// probability calculator after the worked case n = 7, t = 1, p = 0,1, the statistics window after
// a binomial run of a million frames of n = 15, t = 2, p = 0,01 and after runs of RS(255,223) with
// random erasures and on a burst channel behind an interleaver, and the curves window of n = 31,
// t = 4 with its simulated points, on both of its pages, three codes over Eb/N0 and one code on a
// burst channel at four depths of its interleaver.
#pragma once

class QString;

namespace km::ui {

struct TProgramWindows;

// False when a picture could not be written or a run did not end within half a minute.
bool SaveToolScreenshots(const TProgramWindows& windows, const QString& directory);

}  // namespace km::ui
