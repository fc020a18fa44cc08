#pragma once
// TDLGAttrFrm ("DLG Attributes"): the attribute table editor, a grid of
// up to 1000 rows of major, minor range, colour (shown as a swatch), width,
// style and description, saved as a tab-delimited ".atd" file.

#include "viewer/ui/saveddocumentdialog.h"

#include <cstdint>
#include <functional>

class QAction;
class QTableWidget;

namespace viewer {

class TDLGAttrFrm : public SavedDocumentDialog {
    Q_OBJECT
public:
    explicit TDLGAttrFrm(QWidget* parent = nullptr);

    // False when the file cannot be opened (the message has been shown).
    bool LoadTable(const QString& path);
    bool SaveTable(const QString& path);
    bool SaveClick() override;
    bool SaveAsClick();
    void NewClick();
    void OpenClick();
    void CopyClick();
    void CutClick();
    void PasteClick();
    // A click on a data cell; in the Color column it opens the colour dialog.
    void CellClicked(int row, int column);

    const QString& fileName() const { return m_fileName; }
    bool modified() const { return m_modified; }

    std::function<bool(std::uint32_t& color)> pickColor;

    QTableWidget* AttrGrid = nullptr;
    QAction* New1 = nullptr;
    QAction* Open1 = nullptr;
    QAction* Save1 = nullptr;
    QAction* SaveAs1 = nullptr;
    QAction* Exit1 = nullptr;
    QAction* Cut1 = nullptr;
    QAction* Copy1 = nullptr;
    QAction* Paste1 = nullptr;

protected:
    bool documentModified() const override { return m_modified; }
    QString saveQuestion() const override;
    platform::MessageKind saveQuestionKind() const override;

private:
    void clearRows();
    void setCaption();
    QString selectedText() const;

    QString m_fileName;
    bool m_modified = false;
    bool m_loading = false;
};

// Shows the editor modally on the table at path.
void ShowDlgAttributeEditor(const QString& path, QWidget* parent = nullptr);

}  // namespace viewer
