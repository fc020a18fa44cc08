#pragma once
// The system information window opened from the about box: four read-only
// boxes of facts about this machine (kit/systeminfo.h).

#include <QDialog>

#include <array>

class QGroupBox;
class QPlainTextEdit;
class QWidget;

namespace kit {

class TSysInfoForm : public QDialog {
    Q_OBJECT
public:
    explicit TSysInfoForm(QWidget* parent = nullptr);

    QGroupBox* box(int i) const { return m_boxes[size_t(i)]; }
    QPlainTextEdit* text(int i) const { return m_texts[size_t(i)]; }

    // Reads the facts again into the boxes.
    void fill();

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void layoutBoxes();

    std::array<QGroupBox*, 4> m_boxes{};
    std::array<QPlainTextEdit*, 4> m_texts{};
    QWidget* m_buttonPanel;
};

}  // namespace kit
