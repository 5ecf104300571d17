#pragma once

namespace lunvik {

// Call before the QApplication is made: where the platform offers more than one display connection, picks the one
// through which the panel can place its own window at the top right.
void preparePanelDisplay();
// After preparePanelDisplay: false where the session's display does not let the panel place itself.
bool panelCanBePlaced();

}  // namespace lunvik
