/*
 * Edits the names of a multi-curve or multi-histogram page's data columns in a fixed grid of 40
 * rows, with a read-only order number beside each name. EditMultiColumnHeaders splits the page's
 * headers into the fixed columns and the names and fills the grid with setNames. On OK it rebuilds
 * the list from the fixed part and the first columns() names; OKBtnClick sets columns() once
 * checkHeaderRows accepts the grid.
 */
#include "plotter/ui/tmulticolf.h"

#include "plotter/datafile/dialogrules.h"
#include "plotter/ui/dialogparts.h"
#include "platform/prompter.h"

#include <QHeaderView>
#include <QTableWidget>
#include <QVBoxLayout>

namespace plot {

namespace {
constexpr int EditorRows = 40;
}

TMultiColF::TMultiColF(bool histogram, QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Multi-Data Column Editor"));
    auto* layout = new QVBoxLayout(this);
    HeaderGrd = new QTableWidget(EditorRows, 2, this);
    HeaderGrd->setHorizontalHeaderLabels(
        {QStringLiteral("Order"), histogram ? QStringLiteral("Histogram Name") : QStringLiteral("Curve Name")});
    HeaderGrd->verticalHeader()->hide();
    HeaderGrd->horizontalHeader()->setStretchLastSection(true);
    for (int r = 0; r < EditorRows; ++r) {
        auto* order = new QTableWidgetItem(QString::number(r + 1));
        // Enabled but neither editable nor selectable, so only the name column takes input.
        order->setFlags(Qt::ItemIsEnabled);
        HeaderGrd->setItem(r, 0, order);
        HeaderGrd->setItem(r, 1, new QTableWidgetItem);
    }
    layout->addWidget(HeaderGrd, 1);
    plot::addOkCancelHelp(this, layout, 88, [this] { OKBtnClick(); });
    resize(360, 480);
}

void TMultiColF::setNames(const QStringList& names)
{
    // Names past row 40 are dropped, and rows past the end of the list are cleared.
    for (int r = 0; r < EditorRows; ++r)
        HeaderGrd->item(r, 1)->setText(r < names.size() ? names[r] : QString());
}

QStringList TMultiColF::names() const
{
    QStringList out;
    for (int r = 0; r < EditorRows; ++r)
        out << HeaderGrd->item(r, 1)->text();
    return out;
}

void TMultiColF::OKBtnClick()
{
    const plot::HeaderRowsResult r = plot::checkHeaderRows(names());
    // badRow counts from 1, so the cursor goes to row badRow - 1 and the dialog stays open.
    if (r.badRow > 0) {
        platform::prompter().warning(r.message);
        HeaderGrd->setCurrentCell(r.badRow - 1, 1);
        return;
    }
    m_columns = r.columns;
    accept();
}

int fixedColumnCount(const QStringList& headers)
{
    // The match ignores case, so {"depth", "GR"} gives 1; an empty list or any other first header
    // gives 2.
    return !headers.isEmpty() && headers.first().compare(QStringLiteral("Depth"), Qt::CaseInsensitive) == 0 ? 1 : 2;
}

bool EditMultiColumnHeaders(QStringList& headers)
{
    try {
        const int fixed = fixedColumnCount(headers);
        TMultiColF dlg(fixed == 2);
        dlg.setNames(headers.mid(fixed));
        if (dlg.exec() != QDialog::Accepted)
            return false;
        QStringList out = headers.mid(0, fixed);
        // For example, with headers {"Top"} fixed is 2 but mid keeps only one entry, so the fixed
        // names are reset to Top and Base.
        if (fixed == 2 && out.size() < 2)
            out = QStringList{QStringLiteral("Top"), QStringLiteral("Base")};
        const QStringList names = dlg.names();
        for (int i = 0; i < dlg.columns(); ++i)
            out << names[i];
        headers = out;
        return true;
    } catch (const std::exception&) {
        platform::prompter().error(QStringLiteral("Unable to create or display the Multi-Data Column Editor."));
        return false;
    }
}

}  // namespace plot
