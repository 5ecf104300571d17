#pragma once

namespace lunvik {

// Raises the process's soft limit of open files to its hard limit. A desktop session's soft limit (1024) is meant for
// programs that never need many; several recorders downloading at once hold more, and the hard limit is the system's
// own bound for this user. A failure leaves the limit as it was.
void raiseDescriptorLimit();

}  // namespace lunvik
