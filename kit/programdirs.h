#pragma once
// Where the program lives and works. Set once at start-up (InitTricks),
// read everywhere. Folder texts end with "/".

#include <QString>
#include <functional>

namespace kit {

// Folder of the running executable.
const QString& ProgramDir();
// Folder of the settings file and the fixed-name libraries; the program
// folder. Work files go to TempDir.
const QString& WorkDir();
// The executable's file name without folder and extension.
const QString& ExeBaseName();

// Computes ProgramDir and ExeBaseName from the running executable, and
// makes the program folder the work folder. Tools call it first, so that
// they find the error table and the libraries from any current folder.
void SetProgramDirs();
// The same from a given executable path.
void SetProgramDirsFrom(const QString& exePath);
// Points the kit at another program folder (tests, tools): ProgramDir and
// WorkDir become folder, ExeBaseName becomes exeBaseName.
void SetProgramFolder(const QString& folder, const QString& exeBaseName);

// "KERNAV98.EXE" -> "KERNAV98"; a name without extension stays whole.
QString BaseNameOf(const QString& fileName);

// Start-up of either program, before the first window: folders, then the
// program-wide settings, then the window part (status window, hint
// settings) when one is installed. Later calls do nothing.
void InitTricks();
// InitTricks after the folders: the settings and the window part, for the
// program folder set now (tests start a program in a folder of their own).
// A settings file that cannot be written leaves the run on the defaults in
// memory, said once; the window part runs all the same.
void StartTricks();
// The window part of InitTricks; installed by the programs (kit_ui), left
// out by tools and tests.
void SetTricksUiStart(std::function<void()> start);

// True when the file can be opened for reading.
bool FileCanOpen(const QString& fileName);

// The folder of this run's work files, with a trailing "/": a private
// folder inside the platform's temporary folder, removed with its files
// when the program ends, also when it is stopped by SIGTERM, SIGINT or
// SIGHUP. (A file size limit stops no program: they ignore SIGXFSZ, so a
// write past the limit fails as on a full disk, and the run ends as usual.)
// Never the program folder, which an installed program may not write to
// and which every run of the programs shares. The shared temporary folder
// itself only when no private folder can be made there.
QString TempDir();

// TempDir + the prefix's first four characters + the lowest number from 1
// whose name is free + ".tmp". Nothing is created; no other process makes
// files in TempDir, so the name stays free until this run uses it.
QString MakeTempFileName(const QString& prefix);

// MakeTempFileName's name, with the file made there at once, empty: for a
// work file that is written long after its name is chosen, so that nothing
// else of this run takes the name meanwhile. The name alone where the
// folder takes no file; whoever writes it then says why.
QString ClaimTempFileName(const QString& prefix);

}  // namespace kit
