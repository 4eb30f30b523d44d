// The one way the windows show a modal message box, with a seam through which tests record the
// boxes instead of blocking on them.
#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace km::ui {

enum class TBoxIcon { Error, Warning };

// owner: the window the box stands over, and which is active again when it closes.
using TBoxHandler =
    std::function<void(TBoxIcon icon, const QString& caption, const QString& text, QWidget* owner)>;

// Replaces the way boxes are shown and returns the previous way; an empty handler brings back the
// modal QMessageBox with a single OK button.
TBoxHandler SetMessageBoxHandler(TBoxHandler handler);

// Shows the box over owner, or over the active window when owner is null, and returns when it is
// closed. Called from another thread, it hands the box to the user-interface thread and waits
// there.
void ShowMessageBox(TBoxIcon icon, const QString& caption, const QString& text,
                    QWidget* owner = nullptr);

// Routes the faults of the arithmetic cores (km::RaiseFault) to an error box.
void InstallFaultBoxes();

}  // namespace km::ui
