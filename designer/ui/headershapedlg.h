#pragma once
// What the header line and the header rectangle dialogs share: four
// coordinates, a line thickness, a pen style and a colour. The dialogs
// differ in their title, the coordinates' captions and hints and the help
// context.

#include <QDialog>
#include <QString>
#include <array>
#include <cstdint>
#include <optional>

class QComboBox;
class QPushButton;
namespace kit {
class TIntegerEdit;
}

namespace platform {
class ColorGrid;
}

namespace designer {

class HeaderShapeDlg : public QDialog {
    Q_OBJECT
public:
    kit::TIntegerEdit* Edit1 = nullptr;
    kit::TIntegerEdit* Edit2 = nullptr;
    kit::TIntegerEdit* Edit3 = nullptr;
    kit::TIntegerEdit* Edit4 = nullptr;
    kit::TIntegerEdit* Edit5 = nullptr;  // thickness
    QComboBox* ComboBox1 = nullptr;
    platform::ColorGrid* ColorGrid1 = nullptr;
    QPushButton* OKBtn = nullptr;

    struct Entries {
        std::array<int, 4> coordinates{};  // in the order of Edit1 to Edit4
        int thickness = 1;
        int penStyle = 0;
        std::uint32_t color = 0;
    };
    // Shows the entries and runs the dialog; what was entered on OK, none
    // when the user cancelled.
    std::optional<Entries> ask(const Entries& entries);

protected:
    struct Setup {
        QString title;
        std::array<QString, 4> captions;  // of Edit1 to Edit4
        QString coordinateHint;
        QString thicknessCaptionHint, thicknessHint;
        int helpContext = 0;
        bool focusFirst = false;  // Edit1 starts with the focus
    };
    HeaderShapeDlg(const Setup& setup, QWidget* parent);

private:
    bool m_focusFirst = false;
};

}  // namespace designer
