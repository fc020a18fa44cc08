#pragma once
// The window part of the kit's start-up: the status window and the hint
// settings. Programs call InstallTricksUi() before InitTricks().

#include <QString>
#include <cstdint>
#include <functional>

namespace kit {

class TAppSettings;

void InstallTricksUi();

// Hints (tool tips) shown only when delayMs is not 0, after delayMs
// milliseconds, on the given Windows colour (0x00BBGGRR).
void ApplyHintSettings(std::int32_t delayMs, std::uint32_t windowsColor);

// Whether hints are shown now.
bool HintsEnabled();

// Every hint of the application passes the kit first: while hints are off
// none is shown, whoever else wants to show it. A handler set here (the
// viewer's) runs before each hint that is shown: it gets the widget's hint
// text and returns the text to show. An empty handler shows hints as they are.
using HintTextHandler = std::function<QString(const QString& hint)>;
void SetHintTextHandler(HintTextHandler handler);

}  // namespace kit
