#include "designer/ui/thdrpatterndlg.h"

#include "designer/design/designstate.h"
#include "designer/design/headeritemsetup.h"
#include "designer/design/twdcomp.h"
#include "designer/paint/headerlibraryitems.h"
#include "designer/paint/penbrush.h"
#include "designer/ui/dialogsupport.h"
#include "graphics/drawlibrary.h"
#include "graphics/ui/tpatterndlg.h"
#include "kit/ui/tintegeredit.h"
#include "platform/paintercanvas.h"

#include <QCheckBox>
#include <QEvent>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>
#include <exception>

THdrPatternDlg::THdrPatternDlg(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(tr("Header Pattern Setup"));
    auto* layout = new QVBoxLayout(this);
    auto* row = new QHBoxLayout;
    auto* form = new QFormLayout;
    Edit1 = designer::NewIntegerEdit(this, 0, 99999);
    Edit2 = designer::NewIntegerEdit(this, 0, 1000);
    Edit3 = designer::NewIntegerEdit(this, 0, 99999);
    Edit4 = designer::NewIntegerEdit(this, 0, 1000);
    form->addRow(tr("Left:"), Edit1);
    form->addRow(tr("Top:"), Edit2);
    form->addRow(tr("Right:"), Edit3);
    form->addRow(tr("Bottom:"), Edit4);
    PatFrameCb = new QCheckBox(tr("&Frame"), this);
    form->addRow(PatFrameCb);
    row->addLayout(form);
    auto* pick = new QVBoxLayout;
    PatternImg = new QLabel(this);
    PatternImg->setFixedSize(96, 96);
    PatternImg->setCursor(Qt::PointingHandCursor);
    PatternImg->installEventFilter(this);
    PatternBtn = new QPushButton(tr("&Select a Pattern"), this);
    pick->addWidget(PatternImg);
    pick->addWidget(PatternBtn);
    row->addLayout(pick);
    layout->addLayout(row);
    OKBtn = designer::AddDialogButtons(*this, *layout, 35).ok;
    layout->setSizeConstraint(QLayout::SetFixedSize);
    m_preview = QImage(PatternImg->size(), QImage::Format_RGB32);
    m_preview.fill(Qt::white);
    connect(PatternBtn, &QPushButton::clicked, this, &THdrPatternDlg::PatternBtnClick);
    connect(PatFrameCb, &QCheckBox::toggled, this, &THdrPatternDlg::PatFrameCbClick);
}

bool THdrPatternDlg::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == PatternImg && event->type() == QEvent::MouseButtonPress) {
        PatternBtnClick();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void THdrPatternDlg::PatternBtnClick()
{
    std::int16_t pattern = Pattern;
    double density = Density;
    platform::ColorRef color = Color;
    if (!gfx::PickPattern(designer::PatternLibraryFor(LibraryFile), pattern, density, 0, 0, m_preview.width() - 1,
                          m_preview.height() - 1, ColorMode != 0, nullptr, color))
        return;
    Pattern = pattern;
    Density = density;
    Color = color;
    DrawPreview();
}

void THdrPatternDlg::PatFrameCbClick()
{
    Frame = PatFrameCb->isChecked() ? 1 : 0;
    DrawPreview();
}

void THdrPatternDlg::DrawPreview()
{
    m_preview.fill(Qt::white);
    {
        platform::PainterCanvas c(&m_preview);
        const int r = m_preview.width() - 1, b = m_preview.height() - 1;
        const QString library = designer::PatternLibraryFor(LibraryFile);
        try {
            if (QFileInfo(library).isFile())
                gfx::DrawLibraryPattern(library, c, Pattern, Density, Color, ColorMode != 0, 0, 0, r, b, false, false);
        } catch (const std::exception&) {
            // A library that cannot be read leaves the preview blank; the
            // picker says what is wrong with it when opened.
        }
        if (Frame) {
            designer::SetPen(c, 1, 0, 0x000000);
            designer::ClearBrush(c);
            c.rectangle(0, 0, r, b);
        }
    }
    PatternImg->setPixmap(QPixmap::fromImage(m_preview));
}

bool RunHeaderPatternDlg(designer::TWDComp& box, designer::DesignState& state, QWidget* parent)
{
    THdrPatternDlg d(parent);
    const designer::HeaderPatternSetup s = designer::HeaderPatternSetupOf(box);
    d.Edit1->SetValue(s.left);
    d.Edit2->SetValue(s.top);
    d.Edit3->SetValue(s.right);
    d.Edit4->SetValue(s.bottom);
    d.Frame = s.frame ? 1 : 0;
    d.PatFrameCb->setChecked(s.frame);
    d.Pattern = s.pattern;
    d.Density = s.density;
    d.Color = s.color;
    d.ColorMode = s.whiteBackground ? 1 : 0;
    d.LibraryFile = designer::TWyvanerDef::Text(state.DesignerDef.Settings.patternLibrary);
    d.DrawPreview();
    // Only OK keeps the changes; the close box counts as Cancel.
    if (designer::ExecDialog(d) != QDialog::Accepted)
        return true;
    designer::HeaderPatternSetup out{d.Edit1->Value(), d.Edit2->Value(), d.Edit3->Value(), d.Edit4->Value(),
                                     d.PatFrameCb->isChecked(), d.Pattern, d.Density, d.Color, s.whiteBackground};
    designer::ApplyHeaderPattern(box, out);
    return false;
}
