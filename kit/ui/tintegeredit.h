#pragma once
// TIntegerEdit: the single-line edit through which dialogs take whole
// numbers. Accepts only digits, signs and the thousands separator, holds
// its value within MinValue..MaxValue with a beep (no bounds when the two
// are equal) and shows the value with thousands separators.

#include "kit/ui/tnumberedit.h"

#include <cstdint>

namespace kit {

class TIntegerEdit : public TNumberEdit {
    Q_OBJECT
    Q_PROPERTY(int Value READ Value WRITE SetValue)
    Q_PROPERTY(int MinValue READ MinValue WRITE SetMinValue)
    Q_PROPERTY(int MaxValue READ MaxValue WRITE SetMaxValue)
    Q_PROPERTY(bool EditorEnabled READ EditorEnabled WRITE SetEditorEnabled)
    Q_PROPERTY(bool AutoSelect READ AutoSelect WRITE SetAutoSelect)

public:
    explicit TIntegerEdit(QWidget* parent = nullptr);

    // The number shown. A text that is not a whole number (empty, "1-2")
    // throws base::Error "'1-2' is not a valid integer value".
    std::int32_t Value() const;
    // Clamped first (CheckValue), then shown with separators.
    void SetValue(std::int32_t v);

    std::int32_t MinValue() const { return m_min; }
    void SetMinValue(std::int32_t v) { m_min = v; }
    std::int32_t MaxValue() const { return m_max; }
    void SetMaxValue(std::int32_t v) { m_max = v; }
    bool AutoSelect() const { return m_autoSelect; }
    void SetAutoSelect(bool on) { m_autoSelect = on; }

    // v held within the bounds: a value outside shows the bound plainly,
    // selected, with a beep, and the bound is returned.
    std::int32_t CheckValue(std::int32_t v);

    // Reads the value as leaving the box and OK do: a text that is not a
    // whole number shows the conversion error in a message box and the box
    // takes the focus back with the text kept and selected; false then.
    bool confirmValue() override;

    virtual bool IsValidChar(QChar key) const;

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    bool selectsOnFocus() const override { return m_autoSelect; }

private:
    bool bounded() const { return m_min != m_max; }

    std::int32_t m_min = 0;
    std::int32_t m_max = 100;
    bool m_autoSelect = true;
    // Left with a text that is no whole number, and the user not yet told.
    bool m_leftUntold = false;
};

}  // namespace kit
