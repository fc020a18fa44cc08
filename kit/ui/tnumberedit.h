#pragma once
// TNumberEdit: what the number edits (TIntegerEdit, TRealEdit) share: cut
// and paste only while the editor is enabled, no context menu, selecting
// the text on keyboard focus, keeping the focus on a bad value, reading the
// value for OK, and the minimum height of a one-line edit.

#include <QLineEdit>

#include <functional>

namespace kit {

// Milliseconds on a steady clock, as the number boxes read them to tell the
// presses of a quick burst from one made after the user has looked.
using NumberBoxClock = std::function<qint64()>;
// Puts clock in place of the steady clock; an empty function puts the
// steady clock back. Tests drive the boxes through time with it.
void SetNumberBoxClock(NumberBoxClock clock);
qint64 NumberBoxTime();

class TNumberEdit : public QLineEdit {
    Q_OBJECT

public:
    explicit TNumberEdit(QWidget* parent = nullptr);

    bool EditorEnabled() const { return m_editorEnabled; }
    void SetEditorEnabled(bool on) { m_editorEnabled = on; }

    // Reads the value as OK does before anything is taken from the dialog:
    // false when the box holds no value to go on with, after the box has
    // told the user (once) and taken the focus back.
    virtual bool confirmValue() = 0;

protected:
    // The keys every number edit handles alike: cut, paste, Enter (passed
    // on to the window), keys without a character and Tab. True when e was dealt with; the caller filters the
    // rest.
    bool handleCommonKey(QKeyEvent* e);
    // Takes the focus back and selects the text after a bad value, without
    // checking the value again on the way.
    void refocus();
    bool refocusing() const { return m_refocusing; }
    // Whether keyboard focus selects the whole text.
    virtual bool selectsOnFocus() const { return true; }

    void focusInEvent(QFocusEvent* e) override;
    bool event(QEvent* e) override;
    QSize minimumSizeHint() const override;

private:
    bool m_editorEnabled = true;
    bool m_refocusing = false;
};

// OK's reading of every enabled number box of window, first to last: false
// at the first that holds no value to go on with (it has told the user and
// has the focus). Every OK of a dialog with number boxes asks this first.
bool ConfirmNumberBoxes(QWidget& window);

}  // namespace kit
