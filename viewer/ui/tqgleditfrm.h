#pragma once
// TQGLEditFrm: the AGL editor, a plain text editor whose Add menu puts
// command skeletons on a line of their own at the caret. The pickers it
// runs (symbol, colour, line type) are replaceable so tests answer them.

#include "viewer/ui/saveddocumentdialog.h"

#include <cstdint>
#include <functional>

class QAction;
class QPlainTextEdit;

namespace viewer {

class TQGLEditFrm : public SavedDocumentDialog {
    Q_OBJECT
public:
    explicit TQGLEditFrm(QWidget* parent = nullptr);

    // Loads path (caption "AGL Editor: " + path), or starts a new file: an
    // empty one under path when no file has that name yet.
    void start(const QString& path);
    const QString& fileName() const { return m_fileName; }

    void NewClick();
    void OpenClick();
    // False when the file was not written (cancelled or failed).
    bool SaveClick() override;
    bool SaveAsClick();
    void CloseClick();
    void AddLabelClick();
    void AddSymbolClick();
    void AddPolylineClick();
    void AddPolygonClick();
    void AddColorClick();
    void AddLineTypeClick();

    // The text goes in at the caret on a line of its own.
    void insertCommand(const QString& item);

    std::function<bool(int& symbol)> pickSymbol;
    std::function<bool(std::uint32_t& color)> pickColor;
    std::function<bool(std::uint8_t& style, int& width)> pickLineType;

    QPlainTextEdit* Editor = nullptr;
    QAction* New1 = nullptr;
    QAction* Open1 = nullptr;
    QAction* Save1 = nullptr;
    QAction* SaveAs1 = nullptr;
    QAction* Close1 = nullptr;
    QAction* Label1 = nullptr;
    QAction* Symbol1 = nullptr;
    QAction* Polyline1 = nullptr;
    QAction* Polygon1 = nullptr;
    QAction* Color1 = nullptr;
    QAction* LineType1 = nullptr;

protected:
    bool documentModified() const override;
    QString saveQuestion() const override;

private:
    bool writeTo(const QString& path);
    void load(const QString& path);

    QString m_fileName;
    int m_lastSymbol = 2;
    std::uint32_t m_lastColor = 0;
    std::uint8_t m_lastStyle = 0;
    int m_lastWidth = 1;
    bool m_closing = false;
};

// Runs the editor on path (empty: a new file); path becomes the file the
// editor ended with.
bool ShowAglEditor(QString& path, QWidget* parent = nullptr);

}  // namespace viewer
