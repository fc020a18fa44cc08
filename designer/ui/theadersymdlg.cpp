#include "designer/ui/theadersymdlg.h"

#include "designer/design/designstate.h"
#include "designer/design/headeritemsetup.h"
#include "designer/design/twdcomp.h"
#include "designer/paint/headerlibraryitems.h"
#include "designer/paint/penbrush.h"
#include "designer/ui/dialogsupport.h"
#include "graphics/drawlibrary.h"
#include "graphics/ui/tsymboldialog.h"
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

THeaderSymDlg::THeaderSymDlg(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(tr("Header Symbol Setup"));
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
    SymFrameCb = new QCheckBox(tr("&Frame"), this);
    form->addRow(SymFrameCb);
    row->addLayout(form);
    auto* pick = new QVBoxLayout;
    SymbolImg = new QLabel(this);
    SymbolImg->setFixedSize(96, 96);
    SymbolImg->setCursor(Qt::PointingHandCursor);
    SymbolImg->installEventFilter(this);
    SymbolBtn = new QPushButton(tr("&Select a Symbol"), this);
    pick->addWidget(SymbolImg);
    pick->addWidget(SymbolBtn);
    row->addLayout(pick);
    layout->addLayout(row);
    OKBtn = designer::AddDialogButtons(*this, *layout, 36).ok;
    layout->setSizeConstraint(QLayout::SetFixedSize);
    m_preview = QImage(SymbolImg->size(), QImage::Format_RGB32);
    m_preview.fill(Qt::white);
    connect(SymbolBtn, &QPushButton::clicked, this, &THeaderSymDlg::SymbolBtnClick);
    connect(SymFrameCb, &QCheckBox::toggled, this, &THeaderSymDlg::SymFrameCbClick);
}

bool THeaderSymDlg::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == SymbolImg && event->type() == QEvent::MouseButtonPress) {
        SymbolBtnClick();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void THeaderSymDlg::SymbolBtnClick()
{
    // The colour stays as the entity has it: header symbols pick no colour.
    QString library = designer::SymbolLibraryFor(LibraryFile);
    int symbol = Symbol;
    platform::ColorRef color = Color;
    if (!gfx::SelectSymbol(library, symbol, color, false))
        return;
    Symbol = symbol;
    if (library != designer::SymbolLibraryFor(LibraryFile))
        LibraryFile = library;
    DrawPreview();
}

void THeaderSymDlg::SymFrameCbClick()
{
    Frame = SymFrameCb->isChecked() ? 1 : 0;
    DrawPreview();
}

void THeaderSymDlg::DrawPreview()
{
    m_preview.fill(Qt::white);
    {
        platform::PainterCanvas c(&m_preview);
        const int r = m_preview.width() - 1, b = m_preview.height() - 1;
        // Without any library the preview stays blank; the picker says so.
        const QString library = designer::SymbolLibraryFor(LibraryFile);
        if (QFileInfo(library).isFile())
            gfx::DrawLibrarySymbol(library, Symbol, Color, c, 0, 0, r, b, 20);
        if (Frame) {
            designer::SetPen(c, 1, 0, 0x000000);
            designer::ClearBrush(c);
            c.rectangle(0, 0, r, b);
        }
    }
    SymbolImg->setPixmap(QPixmap::fromImage(m_preview));
}

bool RunHeaderSymbolDlg(designer::TWDComp& box, designer::DesignState& state, QWidget* parent)
{
    auto& settings = state.DesignerDef.Settings;
    THeaderSymDlg d(parent);
    const designer::HeaderSymbolSetup s = designer::HeaderSymbolSetupOf(box);
    d.Edit1->SetValue(s.left);
    d.Edit2->SetValue(s.top);
    d.Edit3->SetValue(s.right);
    d.Edit4->SetValue(s.bottom);
    d.Frame = s.frame ? 1 : 0;
    d.SymFrameCb->setChecked(s.frame);
    d.Symbol = s.symbol;
    d.Color = s.color;
    d.LibraryFile = designer::TWyvanerDef::Text(settings.symbolLibrary);
    d.DrawPreview();
    const int result = designer::ExecDialog(d);
    if (d.LibraryFile != designer::TWyvanerDef::Text(settings.symbolLibrary))
        settings.symbolLibrary = designer::TWyvanerDef::FieldText(d.LibraryFile);
    // Only OK keeps the changes; the close box counts as Cancel.
    if (result != QDialog::Accepted)
        return true;
    designer::ApplyHeaderSymbol(box, {d.Edit1->Value(), d.Edit2->Value(), d.Edit3->Value(), d.Edit4->Value(),
                                      d.SymFrameCb->isChecked(), d.Symbol, d.Color});
    return false;
}
