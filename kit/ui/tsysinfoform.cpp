/*
 * Shows system information as one read-only, unwrapped text box per section, each inside a titled
 * group box, with a centred OK button on a panel below. The boxes and the panel are positioned by
 * hand on every resize instead of through a layout. Each time the dialog is shown, it centres
 * itself on its screen and refills the boxes from GatherSystemInfo.
 */
#include "kit/ui/tsysinfoform.h"

#include "kit/systeminfo.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace kit {

TSysInfoForm::TSysInfoForm(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("SysInfoForm"));
    setWindowTitle(tr("System Information"));
    setSizeGripEnabled(true);
    // m_boxes and m_texts are indexed together, so each text box belongs to the group box with the
    // same index.
    for (size_t i = 0; i < m_boxes.size(); ++i) {
        m_boxes[i] = new QGroupBox(this);
        m_texts[i] = new QPlainTextEdit(m_boxes[i]);
        m_texts[i]->setReadOnly(true);
        m_texts[i]->setLineWrapMode(QPlainTextEdit::NoWrap);
        auto* inner = new QVBoxLayout(m_boxes[i]);
        inner->addWidget(m_texts[i]);
    }
    m_buttonPanel = new QWidget(this);
    auto* row = new QHBoxLayout(m_buttonPanel);
    row->addStretch(1);
    auto* ok = new QPushButton(tr("&Ok"), m_buttonPanel);
    ok->setObjectName(QStringLiteral("OkBtn"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    row->addWidget(ok);
    row->addStretch(1);
    resize(560, 600);
}

void TSysInfoForm::fill()
{
    const auto sections = GatherSystemInfo();
    // Sections are written into the boxes by their position, so GatherSystemInfo must return no
    // more sections than there are boxes.
    for (size_t i = 0; i < sections.size(); ++i) {
        m_boxes[i]->setTitle(sections[i].caption);
        m_texts[i]->setPlainText(sections[i].text);
    }
}

void TSysInfoForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (QScreen* s = screen())
        move(s->availableGeometry().center() - rect().center());
    // Filling happens on every show, so a dialog shown again displays fresh information.
    fill();
}

void TSysInfoForm::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    layoutBoxes();
}

// Each box takes a quarter of the height above the button panel.
void TSysInfoForm::layoutBoxes()
{
    const int panel = m_buttonPanel->sizeHint().height();
    // The height divided by 4 is clamped at 0. For example, a height of 600 and a 40-pixel panel
    // give 140, so box i starts at i × 140 + 2 and is 136 pixels high.
    const int quarter = std::max(0, (height() - panel) / 4);
    for (size_t i = 0; i < m_boxes.size(); ++i)
        m_boxes[i]->setGeometry(4, int(i) * quarter + 2, width() - 8, quarter - 4);
    // The panel fills the full width at the bottom, just under the boxes.
    m_buttonPanel->setGeometry(0, height() - panel, width(), panel);
}

}  // namespace kit
