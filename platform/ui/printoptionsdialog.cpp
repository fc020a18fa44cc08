/*
 * Asks for the page range and number of copies of a print job, starting from a PrintRequest it
 * keeps a copy of. The constructor clamps the request's page bounds to at least 1 and to a
 * non-inverted range. It also links the two spin boxes so the range stays ordered, and switches to
 * the range button whenever either box changes. choice() then reports either the spin boxes' range
 * or the same clamped bounds computed afresh.
 */
#include "platform/ui/printoptionsdialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace platform {

PrintOptionsDialog::PrintOptionsDialog(const PrintRequest& request, QWidget* parent)
    : QDialog(parent), m_request(request)
{
    setWindowTitle(QStringLiteral("Print"));
    auto* layout = new QVBoxLayout(this);

    auto* printerBox = new QGroupBox(QStringLiteral("Printer"), this);
    auto* printerForm = new QFormLayout(printerBox);
    printerForm->addRow(QStringLiteral("Name:"), new QLabel(request.printerName, printerBox));
    layout->addWidget(printerBox);

    // Clamp examples: minPage 0 and maxPage 0 give 1..1, and minPage 3 with maxPage 2 gives 3..3,
    // so a spin box range is never inverted.
    const int first = std::max(1, request.minPage);
    const int last = std::max(first, request.maxPage);
    auto* rangeBox = new QGroupBox(QStringLiteral("Print range"), this);
    auto* rangeLayout = new QVBoxLayout(rangeBox);
    allPages = new QRadioButton(QStringLiteral("&All"), rangeBox);
    // All is the default. Both range buttons share rangeBox as parent, so checking pageRange
    // unchecks it.
    allPages->setChecked(true);
    rangeLayout->addWidget(allPages);
    auto* rangeRow = new QHBoxLayout;
    pageRange = new QRadioButton(QStringLiteral("&Pages"), rangeBox);
    rangeRow->addWidget(pageRange);
    rangeRow->addWidget(new QLabel(QStringLiteral("from:"), rangeBox));
    fromPage = new QSpinBox(rangeBox);
    fromPage->setRange(first, last);
    // These first values are set before the valueChanged connections below exist, so seeding the
    // boxes does not select pageRange.
    fromPage->setValue(first);
    rangeRow->addWidget(fromPage);
    rangeRow->addWidget(new QLabel(QStringLiteral("to:"), rangeBox));
    toPage = new QSpinBox(rangeBox);
    toPage->setRange(first, last);
    toPage->setValue(last);
    rangeRow->addWidget(toPage);
    rangeRow->addStretch();
    rangeLayout->addLayout(rangeRow);
    layout->addWidget(rangeBox);
    // Typing a page number means a range, as in the system's own dialog.
    for (QSpinBox* s : {fromPage, toPage})
        connect(s, &QSpinBox::valueChanged, pageRange, [this] { pageRange->setChecked(true); });
    // The range never turns round.
    connect(fromPage, &QSpinBox::valueChanged, toPage, [this](int v) {
        // Raising from past to drags to along: from 5 with to 3 sets to 5. That setValue fires the
        // handler below, which finds from <= to and stops, so the pair never loops.
        if (toPage->value() < v)
            toPage->setValue(v);
    });
    connect(toPage, &QSpinBox::valueChanged, fromPage, [this](int v) {
        if (fromPage->value() > v)
            fromPage->setValue(v);
    });

    auto* copiesBox = new QGroupBox(QStringLiteral("Copies"), this);
    auto* copiesForm = new QFormLayout(copiesBox);
    copies = new QSpinBox(copiesBox);
    copies->setRange(1, 999);
    // A request of 0 or fewer copies shows 1, and anything above 999 is clamped by the spin box's
    // range.
    copies->setValue(std::max(1, request.copies));
    copiesForm->addRow(QStringLiteral("Number of &copies:"), copies);
    layout->addWidget(copiesBox);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

PrintChoice PrintOptionsDialog::choice() const
{
    PrintChoice c;
    // With All checked, the spin boxes are ignored and the bounds are recomputed with the
    // constructor's clamp, so the result equals the spin boxes' full range.
    if (pageRange->isChecked()) {
        c.fromPage = fromPage->value();
        c.toPage = toPage->value();
    } else {
        c.fromPage = std::max(1, m_request.minPage);
        c.toPage = std::max(c.fromPage, m_request.maxPage);
    }
    // Always within 1..999 because of the spin box's range.
    c.copies = copies->value();
    return c;
}

}  // namespace platform
