#pragma once
// The colour dialog on colours kept as 0x00BBGGRR values.

#include <cstdint>

class QWidget;

namespace viewer {

// Starts with color; true and the choice in color on OK.
bool ChooseColor(std::uint32_t& color, QWidget* parent = nullptr);

}  // namespace viewer
