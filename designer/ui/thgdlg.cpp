/*
 * Value grid dialog with a major and a minor interval group, each holding a division count, a pen
 * style list and a colour grid. On a logarithmic column the count rows are hidden and never
 * checked. RunValueGridDlg copies the grid in, runs the dialog, and writes every field back only
 * on OK. It returns true when OK was pressed, not when the user cancelled.
 */
#include "designer/ui/thgdlg.h"

#include "designer/ui/dialogsupport.h"
#include "platform/ui/colorgrid.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <limits>

namespace designer {

namespace {

QLineEdit* divisionEdit(QWidget* parent)
{
    auto* e = new QLineEdit(parent);
    // Trims blanks when the edit is left.
    QObject::connect(e, &QLineEdit::editingFinished, e, [e] { e->setText(e->text().trimmed()); });
    return e;
}

QGroupBox* intervalGroup(QWidget* parent, const QString& title, QLineEdit* edit, QComboBox* style,
                         platform::ColorGrid* colour, bool linear)
{
    auto* g = new QGroupBox(title, parent);
    auto* form = new QFormLayout(g);
    form->addRow(QObject::tr("Divisions:"), edit);
    form->addRow(QObject::tr("Style:"), style);
    form->addRow(QObject::tr("Colour:"), colour);
    // A logarithmic column is divided at its decades: the counts are hidden
    // and the rest moves up.
    form->setRowVisible(0, linear);
    return g;
}

}  // namespace

THGDlg::THGDlg(bool linear, int helpContext, QWidget* parent) : QDialog(parent), m_linear(linear)
{
    setWindowTitle(tr("Value Grid Setup"));
    auto* layout = new QVBoxLayout(this);
    Edit1 = divisionEdit(this);
    Edit1->setToolTip(tr("Number of major divisions across the column."));
    Edit2 = divisionEdit(this);
    Edit2->setToolTip(tr("Number of minor divisions across the column."));
    ComboBox1 = NewPenStyleList(this);
    ComboBox2 = NewPenStyleList(this);
    ColorGrid1 = new platform::ColorGrid(this);
    ColorGrid2 = new platform::ColorGrid(this);
    auto* row = new QHBoxLayout;
    row->addWidget(intervalGroup(this, tr("Major Interval"), Edit1, ComboBox1, ColorGrid1, linear));
    row->addWidget(intervalGroup(this, tr("Minor Interval"), Edit2, ComboBox2, ColorGrid2, linear));
    layout->addLayout(row);
    OKBtn = AddDialogButtons(*this, *layout, helpContext).ok;
    // Removes every connection from OK to this dialog, including the one made by AddDialogButtons,
    // so that OK passes through the count check first.
    disconnect(OKBtn, nullptr, this, nullptr);
    connect(OKBtn, &QPushButton::clicked, this, &THGDlg::OKBtnClick);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void THGDlg::OKBtnClick()
{
    // On logarithmic columns the fields keep the values preset by RunValueGridDlg, so the stored
    // counts go back unchanged.
    if (m_linear) {
        // Counts are stored in 16 bits; a negative count draws nothing and
        // is refused like any other bad entry.
        for (auto [edit, value] : {std::pair{Edit1, &majorDivisions}, std::pair{Edit2, &minorDivisions}}) {
            const QString text = edit->text().trimmed();
            bool ok = false;
            const int v = text.toInt(&ok);
            // " 12 " passes as 12. "-1", "40000" (above 32767) and "1.5" are refused: the field is
            // refocused and selected, and the dialog stays open.
            if (!ok || v < 0 || v > std::numeric_limits<std::int16_t>::max()) {
                ShowEntryError(edit->text());
                edit->setFocus();
                edit->selectAll();
                return;
            }
            *value = v;
        }
    }
    accept();
}

bool RunValueGridDlg(designfile::TValueGrid& grid, bool linear, int helpContext, QWidget* parent)
{
    THGDlg d(linear, helpContext, parent);
    d.Edit1->setText(QString::number(grid.majorDivisions));
    d.Edit2->setText(QString::number(grid.minorDivisions));
    // Preset so that a logarithmic run, which skips parsing, writes the original counts back.
    d.majorDivisions = grid.majorDivisions;
    d.minorDivisions = grid.minorDivisions;
    // Pen styles above 4 show as index 4: a stored 7 appears as 4, and on OK the grid receives 4.
    d.ComboBox1->setCurrentIndex(std::min<int>(grid.majorPenStyle, 4));
    d.ComboBox2->setCurrentIndex(std::min<int>(grid.minorPenStyle, 4));
    d.ColorGrid1->setSelectedColor(std::uint32_t(grid.majorColor));
    d.ColorGrid2->setSelectedColor(std::uint32_t(grid.minorColor));
    // Anything but Accepted, the close box included, leaves the grid untouched.
    if (ExecDialog(d) != QDialog::Accepted)
        return false;
    grid.majorDivisions = std::int16_t(d.majorDivisions);
    grid.minorDivisions = std::int16_t(d.minorDivisions);
    grid.majorPenStyle = std::uint8_t(d.ComboBox1->currentIndex());
    grid.minorPenStyle = std::uint8_t(d.ComboBox2->currentIndex());
    grid.majorColor = std::int32_t(d.ColorGrid1->selectedColor());
    grid.minorColor = std::int32_t(d.ColorGrid2->selectedColor());
    return true;
}

}  // namespace designer
