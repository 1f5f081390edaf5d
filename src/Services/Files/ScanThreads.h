#pragma once

class QThreadPool;

namespace tovrel::ScanThreads {

// The threads every scan's parallel work shares: one per processor this process may run on but one (and
// at least one), so the window keeps a processor to draw with however many scans run at once. A task that
// runs on this pool and maps or walks on it counts among its threads; maps and walks never wait for one of
// them to come free, so its tasks may use it even when it has a single thread.
QThreadPool &pool();

} // namespace tovrel::ScanThreads
