#pragma once

namespace tovrel::test {

// Lets queued work run without waiting for time to pass: finished futures resume the coroutines that
// await them, zero-length timers fire and deferred deletions happen. Several rounds, since a resumed
// coroutine may queue more.
void processQueuedEvents();

} // namespace tovrel::test
