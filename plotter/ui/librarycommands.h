#pragma once
// The data editor's Tools commands on the keyword file and the pattern and
// symbol libraries of the settings.

class QWidget;

namespace plot {

// The keyword editor, modal.
void KeyWordEditor1Click(QWidget* parent);
// The pattern or symbol library dialog on the settings' library; a library
// chosen there becomes the settings' library.
void EditPatterns1Click();
void EditSymbols1Click();

}  // namespace plot
