#pragma once
// What every designer dialog shares: how it is shown (replaceable, so that
// tests never wait on a modal dialog), its help button, and the font choice.

#include "designer/design/designstate.h"

#include <QString>
#include <functional>
#include <initializer_list>
#include <tuple>

class QBoxLayout;
class QComboBox;
class QDialog;
class QFormLayout;
class QLineEdit;
class QPushButton;
class QWidget;
namespace kit {
class TIntegerEdit;
class TRealEdit;
}

namespace designer {

// Shows the dialog modally and returns its result. Tests install a
// runner that works the dialog and returns a result instead.
int ExecDialog(QDialog& dialog);
using DialogRunner = std::function<int(QDialog&)>;
// Returns the previous runner; an empty one restores the modal showing.
DialogRunner SetDialogRunner(DialogRunner runner);

// The help of a dialog: no help file ships, and the message says so.
void ShowHelpContext(int context);

// The font dialog without colour, underline or strike-out choices: true
// and the chosen font on OK.
bool ChooseDesignFont(DesignFont& font, QWidget* parent);

// Makes the dialog at least as wide as its caption needs in the title bar,
// so that a small fixed-size dialog never shows a cut caption.
void KeepCaptionWhole(QDialog& dialog, QBoxLayout& layout);

struct DialogButtons {
    QPushButton* ok = nullptr;
    QPushButton* cancel = nullptr;
    QPushButton* help = nullptr;
};
// OK (default, accepts), Cancel (rejects) and Help in a row at the bottom;
// the dialog keeps its caption whole (set the caption first).
DialogButtons AddDialogButtons(QDialog& dialog, QBoxLayout& layout, int helpContext);

// A whole-number edit with its bounds (none when both are equal).
kit::TIntegerEdit* NewIntegerEdit(QWidget* parent, int minValue, int maxValue, const QString& hint = QString());
// The Left, Top, Right and Bottom entries of a header item's edges, added
// to the form in that order.
std::tuple<kit::TIntegerEdit*, kit::TIntegerEdit*, kit::TIntegerEdit*, kit::TIntegerEdit*> AddEdgeEdits(QWidget* parent,
                                                                                   QFormLayout& form);
// The pen style list "Solid", "Dash", "Dot", "DashDot", "DashDotDot" (codes 0..4).
QComboBox* NewPenStyleList(QWidget* parent);

// "Error in entry: " and the text, as an error message.
void ShowEntryError(const QString& text);

// True when every enabled number edit of the dialog holds a value to go on
// with. Otherwise the first that does not tells the user (a whole-number
// edit with the conversion error, a real-number edit puts "0.0" in with a
// beep) and gets the focus back (kit::ConfirmNumberBoxes).
bool CheckIntegerValues(QWidget& dialog);
// True when every edit holds a whole number within its bounds. Otherwise
// the first that does not is refused: a text that is no number with the
// conversion error, a number out of bounds named by ShowEntryError; it gets
// the focus with its text selected, so that nothing out of range is ever
// stored.
bool CheckIntegerEntries(std::initializer_list<kit::TIntegerEdit*> edits);
// The same for real-number edits: a number that a six-byte real holds; a
// text that is no number is put right first (TRealEdit::confirmValue).
bool CheckRealEntries(std::initializer_list<kit::TRealEdit*> edits);

// True when the format file can hold every edit's text as typed. Otherwise
// the first edit holding a character that the file's code page lacks says
// which (a warning), gets the focus with that character selected and keeps
// its text for correcting: saving would have turned it into "?".
bool CheckFileTexts(std::initializer_list<QLineEdit*> edits);

// The name as stored: blanks trimmed, at most 20 characters.
QString EntityNameText(const QString& text);

}  // namespace designer
