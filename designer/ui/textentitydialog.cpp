/*
 * Builds the form shared by the static and edit text dialogs. editText adds a name row and
 * switches captions and tips. load fills the widgets from a TextSetup, and setup reads them back,
 * so a caller loads, runs and then reads setup. The font never appears in a widget: it stays in
 * m_font and changes only through the Font button. OK accepts only after the integer, text and
 * file-text checks all pass.
 */
#include "designer/ui/textentitydialog.h"

#include "designer/ui/dialogsupport.h"
#include "kit/ui/tintegeredit.h"
#include "platform/prompter.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace designer {

TextEntityDialog::TextEntityDialog(bool editText, int helpContext, QWidget* parent)
    : QDialog(parent), m_editText(editText)
{
    // By default this is the designer's font dialog, parented to this one. Tests may replace it.
    chooseFont = [this](DesignFont& f) { return ChooseDesignFont(f, this); };
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    layout->addLayout(form);
    if (editText) {
        m_nameEdit = new QLineEdit(this);
        // Names are limited to 20 characters and texts to 60.
        m_nameEdit->setMaxLength(20);
        m_nameEdit->setToolTip(tr("Id for this entity."));
        form->addRow(tr("Name:"), m_nameEdit);
        trimOnLeave(m_nameEdit);
    }
    m_textEdit = new QLineEdit(this);
    m_textEdit->setMaxLength(60);
    m_textEdit->setToolTip(editText ? tr("Text to be used unless replaced in the data file.") : tr("Text to be displayed."));
    form->addRow(editText ? tr("Default text:") : tr("Text:"), m_textEdit);
    trimOnLeave(m_textEdit);

    m_angleEdit = new kit::TIntegerEdit(this);
    // The angle is limited to -90..90 degrees.
    m_angleEdit->SetMinValue(-90);
    m_angleEdit->SetMaxValue(90);
    m_angleEdit->setToolTip(tr("Angle measured from the horizontal."));
    Button1 = new QPushButton(tr("&Font"), this);
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    auto* angleRow = new QHBoxLayout;
    angleRow->addWidget(m_angleEdit);
    angleRow->addWidget(Button1);
    form->addRow(tr("Angle:"), angleRow);

    Edit1 = new kit::TIntegerEdit(this);
    // X runs over 0..99999 and Y over 0..1000.
    Edit1->SetMinValue(0);
    Edit1->SetMaxValue(99999);
    Edit1->setToolTip(editText ? tr("Left edge of the text.") : tr("Left edge of text."));
    Edit2 = new kit::TIntegerEdit(this);
    Edit2->SetMinValue(0);
    Edit2->SetMaxValue(1000);
    Edit2->setToolTip(editText ? tr("Top edge of the text.") : tr("Top of text."));
    form->addRow(tr("X:"), Edit1);
    form->addRow(tr("Y:"), Edit2);

    layout->addWidget(new QLabel(tr("#p = Current page number."), this));
    layout->addWidget(new QLabel(tr("#t = Total number of pages"), this));

    auto* buttons = new QHBoxLayout;
    OKBtn = new QPushButton(tr("OK"), this);
    CancelBtn = new QPushButton(tr("Cancel"), this);
    HelpBtn = new QPushButton(tr("Help"), this);
    OKBtn->setDefault(true);
    buttons->addStretch(1);
    buttons->addWidget(OKBtn);
    buttons->addWidget(CancelBtn);
    buttons->addWidget(HelpBtn);
    layout->addLayout(buttons);
    connect(OKBtn, &QPushButton::clicked, this, [this] { OKBtnClick(); });
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(HelpBtn, &QPushButton::clicked, this, [helpContext] { ShowHelpContext(helpContext); });
    // The size is fixed, both as a window hint and through the layout constraint.
    setWindowFlag(Qt::MSWindowsFixedSizeDialogHint);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void TextEntityDialog::trimOnLeave(QLineEdit* edit)
{
    connect(edit, &QLineEdit::editingFinished, edit, [edit] {
        // The caret is clamped to the trimmed length: "  ab " with the caret at 5 becomes "ab"
        // with the caret at 2. The text is only reset when trimming changed it.
        const int caret = edit->cursorPosition();
        const QString trimmed = edit->text().trimmed();
        if (trimmed != edit->text()) {
            edit->setText(trimmed);
            edit->setCursorPosition(std::min(caret, int(trimmed.size())));
        }
    });
}

void TextEntityDialog::load(const TextSetup& setup)
{
    Edit1->SetValue(setup.x);
    Edit2->SetValue(setup.y);
    m_textEdit->setText(setup.text);
    if (m_nameEdit)
        m_nameEdit->setText(setup.name);
    m_angleEdit->SetValue(setup.angle);
    m_font = setup.font;
    // Focus starts on the text, which is the field most often edited.
    m_textEdit->setFocus();
}

TextSetup TextEntityDialog::setup() const
{
    TextSetup s;
    s.x = Edit1->Value();
    s.y = Edit2->Value();
    // Trimmed again here so the result does not depend on the edit having been left first.
    s.text = m_textEdit->text().trimmed();
    if (m_nameEdit)
        s.name = m_nameEdit->text().trimmed();
    s.angle = m_angleEdit->Value();
    s.font = m_font;
    return s;
}

void TextEntityDialog::Button1Click()
{
    DesignFont f = m_font;
    // The font changes only when the chooser reports OK. Cancel, or an unset chooser, keeps the
    // old font.
    if (chooseFont && chooseFont(f))
        m_font = f;
}

void TextEntityDialog::OKBtnClick()
{
    // Checks run in order, and the first failure keeps the dialog open. A bad text moves focus to
    // the name for edit texts and to the text for static texts.
    if (!CheckIntegerValues(*this))
        return;
    const QString problem = CheckTextSetup(setup(), m_editText);
    if (!problem.isEmpty()) {
        platform::prompter().warning(problem);
        (m_editText ? m_nameEdit : m_textEdit)->setFocus();
        return;
    }
    if (!CheckFileTexts({m_nameEdit, m_textEdit}))
        return;
    accept();
}

}  // namespace designer
