/*
 * Asks for the start, end, interval and number of decimals used to fill a depth or interval
 * column, and hands them back through a FillRequest. RunFillDialog seeds start and end from the
 * request, while the interval starts at 5.0 and decimals at 0. OK first confirms the number boxes
 * and then checks the three values together. Only after the dialog is accepted does RunFillDialog
 * copy the values out.
 */
#include "plotter/ui/tfilldepthfrm.h"

#include "kit/ui/trealedit.h"
#include "plotter/datafile/dialogrules.h"
#include "plotter/ui/dialogparts.h"
#include "platform/prompter.h"

#include <QFormLayout>
#include <QSpinBox>
#include <QVBoxLayout>
#include <cmath>

namespace plot {

TFillDepthFrm::TFillDepthFrm(const QString& word, QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Fill ") + word + QStringLiteral(" Column"));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    StartRe = new kit::TRealEdit(this);
    EndRe = new kit::TRealEdit(this);
    IntervalRe = new kit::TRealEdit(this);
    IntervalRe->SetValue(QStringLiteral("5.0"));
    DecimalsSe = new QSpinBox(this);
    DecimalsSe->setRange(0, 10);
    DecimalsSe->setValue(0);
    form->addRow(QStringLiteral("Starting Value :"), StartRe);
    form->addRow(QStringLiteral("Ending Value :"), EndRe);
    form->addRow(QStringLiteral("Interval :"), IntervalRe);
    form->addRow(QStringLiteral("Decimals :"), DecimalsSe);
    layout->addLayout(form);
    // Help topic 84 is used for "Depth" in any letter case, and 85 for any other word.
    plot::addOkCancelHelp(this, layout, word.compare(QStringLiteral("Depth"), Qt::CaseInsensitive) == 0 ? 84 : 85,
                          [this] { OKBtnClick(); });
}

void TFillDepthFrm::OKBtnClick()
{
    if (!kit::ConfirmNumberBoxes(*this))
        return;
    if (auto problem = plot::checkFill(StartRe->numericValue(), EndRe->numericValue(), IntervalRe->numericValue())) {
        platform::prompter().warning(*problem);
        // The field is chosen from the message text: a problem mentioning "interval" focuses the
        // interval box, and any other problem focuses the start box.
        kit::TRealEdit* field = problem->contains(QStringLiteral("interval")) ? IntervalRe : StartRe;
        field->setFocus();
        field->selectAll();
        return;
    }
    accept();
}

bool RunFillDialog(FillRequest& request, const QString& word)
{
    try {
        TFillDepthFrm dlg(word);
        // %0.0f shows no decimals and rounds, so a start of 12.6 shows as 13.
        dlg.StartRe->SetValue(QString::asprintf("%0.0f", request.start));
        dlg.EndRe->SetValue(QString::asprintf("%0.0f", request.end));
        if (dlg.exec() != QDialog::Accepted)
            return false;
        request.start = dlg.StartRe->numericValue();
        request.end = dlg.EndRe->numericValue();
        // The absolute value keeps the interval positive, so an accepted -2.5 is stored as 2.5.
        request.interval = std::fabs(dlg.IntervalRe->numericValue());
        request.decimals = dlg.DecimalsSe->value();
        return true;
    } catch (const std::exception&) {
        platform::prompter().error(QStringLiteral("Error in Fill Depth Column dialog."));
        return false;
    }
}

}  // namespace plot
