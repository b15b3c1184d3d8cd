// ALSA and JACK print their complaints to stderr: on a machine without a sound card or
// sound server, merely looking for devices fills the console. Their messages go to the
// trace instead.
#pragma once

// Installs the handlers once per process (later calls do nothing). The libraries are
// looked up at run time, so a missing one is simply left alone.
void RouteSoundLibraryMessagesToTrace();
