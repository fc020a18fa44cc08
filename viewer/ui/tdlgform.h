#pragma once
// TDlgForm ("DLG"): the USGS DLG import dialog. It shows the default pen of
// lines the attribute table does not define and whether they are drawn,
// the attribute table, and converts the file on OK; its map information
// button writes and shows the header report.

#include <QDialog>
#include <cstdint>
#include <functional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;

namespace viewer {

struct DlgReportPlace;

class TDlgForm : public QDialog {
    Q_OBJECT
public:
    explicit TDlgForm(QWidget* parent = nullptr);

    // Set by the viewer before showing the dialog.
    QString DlgFileName;
    QString OutputName;

    void UpdateControls();
    void DefaultColorClick();
    void AttributeBrowseButtonClick();
    void EditAttrbBtnClick();
    void DlgSummaryBtnClick();
    void OkBtnClick();

    std::uint32_t defaultColor() const { return m_color; }

    // Replaceable for tests: the colour dialog, the table editor, the text view.
    std::function<bool(std::uint32_t& color)> pickColor;
    std::function<void(const QString& table)> editTable;
    std::function<void(const QString& path, const QString& title)> showTextFile;

    QCheckBox* PlotUndefinedEntities = nullptr;
    QGroupBox* DefaultPropertiesGroup = nullptr;
    QPushButton* DefaultColor = nullptr;
    QComboBox* DefaultLine = nullptr;
    QLineEdit* AttributeTableName = nullptr;
    QPushButton* AttributeBrowseButton = nullptr;
    QPushButton* EditAttrbBtn = nullptr;
    QPushButton* OkBtn = nullptr;
    QPushButton* CancelBtn = nullptr;
    QPushButton* HelpBtn = nullptr;
    QPushButton* DlgSummaryBtn = nullptr;

private:
    bool runConversion(const QString& output, bool report, DlgReportPlace* place = nullptr);
    void showColor();

    std::uint32_t m_color = 0;
};

}  // namespace viewer
