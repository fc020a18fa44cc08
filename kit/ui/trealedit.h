#pragma once
// TRealEdit: the single-line edit through which every dialog takes real
// numbers. Refuses keystrokes that would stop the text being a number,
// shows thousands separators and always a decimal part, and gives the
// program the text without separators.

#include <QLineEdit>

class TRealEdit : public QLineEdit {
    Q_OBJECT
    Q_PROPERTY(QString Value READ Value WRITE SetValue)
    Q_PROPERTY(bool EditorEnabled READ EditorEnabled WRITE SetEditorEnabled)

public:
    explicit TRealEdit(QWidget* parent = nullptr);

    QString Value() const;
    void SetValue(const QString& text);
    double numericValue() const;
    void setNumericValue(double v);

    bool EditorEnabled() const { return m_editorEnabled; }
    void SetEditorEnabled(bool on) { m_editorEnabled = on; }

    virtual bool IsValidChar(QChar ch) const;
    virtual bool IsValidText(const QString& text) const;

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    bool event(QEvent* e) override;
    QSize minimumSizeHint() const override;

private:
    bool m_editorEnabled = true;
    bool m_refocusing = false;
};
