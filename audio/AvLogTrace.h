// libavcodec logs through one process-wide callback; the audio core sends those lines to the
// trace sink instead of stderr.
#pragma once

// Installs the callback (once per process; later calls do nothing).
void RouteAvLogToTrace();
