#pragma once
// The run's own folder for its work files: made on first use inside the
// platform's temporary folder (TMPDIR, else /tmp), readable and writable by
// this user alone, and removed with everything in it when the process ends:
// by returning from main or exit(), and also when SIGTERM, SIGINT, SIGHUP
// or SIGXFSZ (a write past the file size limit) stops it. No other process makes files there, so a name chosen in it is
// this run's alone the moment it is chosen, and an installed program whose
// folder it may not write to still has somewhere to work.
//
// A signal whose disposition was "ignore" when the folder was made stays
// ignored; for the others the folder goes first, then the signal does what
// it did before (normally end the process). Only kill -9 leaves the folder,
// inside the temporary folder, where it bothers no later run.

#include <QString>

namespace platform {

// The folder with a trailing "/". stem names it ("<stem>-XXXXXX"); only the
// first call's stem counts. Made again when something removed it meanwhile.
// Empty when no folder can be made in the temporary folder.
QString runFolder(const QString& stem);

// Removes the folder and everything in it now, as the end of the process
// does; the next runFolder makes a new one. For tests.
void removeRunFolder();

}  // namespace platform
