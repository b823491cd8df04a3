// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Ctrl-C (SIGINT), SIGTERM and a closed terminal (SIGHUP) while a run has
// files on disk that are not yet its result. Killed at that moment, the
// run would leave staged files, moved-aside files or half a set in place;
// instead the signal is noted, the run stops at its next step or write,
// takes everything back as any failure does, and then ends by the signal.
// At any other moment the signal ends the program at once, as usual.

// Installs the handlers (the replay tool, at its start). Without it the
// signals keep their usual effect and StopSignal() stays 0.
void CatchStopSignals();

// While held (counted), a stop signal is noted instead of ending the
// program. StagedFiles holds it from its first file on disk until the
// run's files are kept or taken back.
void HoldStopSignals();
void ReleaseStopSignals();

// 0, or the first stop signal noted.
int StopSignal();

// A descriptor that becomes readable once a stop signal is noted, for a
// write that waits (poll(2) it beside the file); -1 without the handlers.
int StopSignalDescriptor();

// The message for a run stopped by `signal`.
const char* StopSignalName(int signal);

// Ends the program by `signal`, as it would have ended without the
// handlers, so that a shell sees what stopped it.
[[noreturn]] void EndByStopSignal(int signal);
