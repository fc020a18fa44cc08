#pragma once
// The window part of the kit's start-up: the status window and the hint
// settings. Programs call InstallTricksUi() before InitTricks().

#include <cstdint>

namespace kit {

class TAppSettings;

void InstallTricksUi();

// Hints (tool tips) shown only when delayMs is not 0, after delayMs
// milliseconds, on the given Windows colour (0x00BBGGRR).
void ApplyHintSettings(std::int32_t delayMs, std::uint32_t windowsColor);

// Whether hints are shown now.
bool HintsEnabled();

}  // namespace kit
