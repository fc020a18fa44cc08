#pragma once
// Where the program lives and works. Set once at start-up (InitTricks),
// read everywhere. Folder texts end with "/".

#include <QString>
#include <functional>

namespace kit {

// Folder of the running executable.
const QString& ProgramDir();
// Folder of the settings file, the temporary files and the fixed-name
// libraries; the program folder.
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
// The window part of InitTricks; installed by the programs (kit_ui), left
// out by tools and tests.
void SetTricksUiStart(std::function<void()> start);

// True when the file can be opened for reading.
bool FileCanOpen(const QString& fileName);

// WorkDir + the prefix's first four characters + the lowest number from 1
// whose name is free + ".tmp". Nothing is created.
QString MakeTempFileName(const QString& prefix);

// MakeTempFileName's name, with the file made there at once, empty, so that
// another instance of the programs asking meanwhile gets another name: for
// a work file that is written long after its name is chosen. The name alone
// where the folder takes no file; whoever writes it then says why.
QString ClaimTempFileName(const QString& prefix);

}  // namespace kit
