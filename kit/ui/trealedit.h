#pragma once
// TRealEdit: the single-line edit through which every dialog takes real
// numbers. Refuses keystrokes that would stop the text being a number,
// shows thousands separators and always a decimal part, and gives the
// program the text without separators.

#include "kit/ui/tnumberedit.h"

#include <optional>

namespace kit {

class TRealEdit : public TNumberEdit {
    Q_OBJECT
    Q_PROPERTY(QString Value READ Value WRITE SetValue)
    Q_PROPERTY(bool EditorEnabled READ EditorEnabled WRITE SetEditorEnabled)

public:
    explicit TRealEdit(QWidget* parent = nullptr);

    QString Value() const;
    // Shown from its first character, as a box shows a text given to it: a
    // number wider than the box keeps its leading digits in view.
    void SetValue(const QString& text);
    double numericValue() const;
    // v written with the plain float-to-text conversion (FloatToStr); a
    // value read from a six-byte real is given as SetValue(Real6ToStr(v)).
    void setNumericValue(double v);

    virtual bool IsValidChar(QChar ch) const;
    virtual bool IsValidText(const QString& text) const;

    // Reads the value as OK does: a text that is no number (also an empty
    // one) is put right as on leaving the box, and false. False too,
    // without a word, while the "0.0" put in is new to the user: for the
    // click whose press put it right, and for every press that follows
    // within the system's double-click interval of the last one refused or
    // of the putting right, until the user changes the text or leaves the
    // box. A double-click, a burst of clicks or Enter pressed twice thus
    // never goes on with a value the user has not seen.
    bool confirmValue() override;

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;

private:
    bool holdsNumber() const;
    // "0.0" in place of the text, the focus back, the text selected, a beep.
    void putRight();

    // Whether a press refused at time now still belongs to the burst that
    // met the "0.0": within the double-click interval of the last refusal.
    bool stillNew(qint64 now) const;

    // Put right when a press on a button took the focus, and the user has
    // not been in the box since.
    bool m_putRightOnLeaving = false;
    // When the box was put right or last refused a press, while the user
    // has neither changed the text nor left the box since.
    std::optional<qint64> m_newSince;
};

}  // namespace kit
