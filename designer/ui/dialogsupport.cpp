/*
 * Shared pieces of the designer's dialogs: running them, choosing a font, the OK, Cancel and Help
 * row, number edits, and the checks run before a dialog's values are taken. ExecDialog uses the
 * runner set by SetDialogRunner in place of exec when one is set. AddDialogButtons wires OK to
 * CheckIntegerValues. Each Check function stops at the first enabled edit that fails, shows why,
 * focuses it and returns false, so the dialog stays open.
 */
#include "designer/ui/dialogsupport.h"

#include "platform/codepage.h"
#include "platform/fonts.h"
#include "platform/prompter.h"
#include "platform/ui/captionwidth.h"

#include "base/real6.h"
#include "kit/integertext.h"
#include "kit/ui/tintegeredit.h"
#include "kit/ui/trealedit.h"

#include <QLineEdit>
#include <QLocale>
#include <cmath>

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QFontDialog>
#include <QPushButton>
#include <QSpacerItem>

namespace designer {

namespace {
DialogRunner& runner()
{
    // A function-local static, built on first use and empty until a runner is set.
    static DialogRunner r;
    return r;
}
}  // namespace

int ExecDialog(QDialog& dialog)
{
    // An empty std::function tests false, so without a runner the dialog runs modally.
    if (runner())
        return runner()(dialog);
    return dialog.exec();
}

DialogRunner SetDialogRunner(DialogRunner r)
{
    // The previous runner is handed back so the caller can put it back.
    DialogRunner previous = std::move(runner());
    runner() = std::move(r);
    return previous;
}

void ShowHelpContext(int context)
{
    platform::prompter().information(
        QStringLiteral("No help file is installed with this program (help topic %1).").arg(context));
}

bool ChooseDesignFont(DesignFont& font, QWidget* parent)
{
    // The dialog shows the font the entity is drawn with (a Windows name
    // such as Arial draws with its metric twin); the record keeps its own
    // name, size and style unless the user picks others.
    QFont initial(platform::substituteFontFamily(font.name));
    initial.setPointSize(std::max(1, int(font.size)));
    // Style bit 1 is bold and bit 2 is italic; the other bits are never changed here.
    initial.setBold(font.style & 1);
    initial.setItalic(font.style & 2);
    QFontDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("FontDialog1"));
    // The non-native dialog has Qt child widgets, which the loop below finds and changes.
    dialog.setOption(QFontDialog::DontUseNativeDialog);
    dialog.setCurrentFont(initial);
    // No effects: underline and strike-out are not offered. The sample's
    // edit takes no height of its own but what its rows leave it, and the
    // effects took those rows: it gets a height that shows its text.
    for (QGroupBox* group : dialog.findChildren<QGroupBox*>()) {
        if (!group->findChildren<QCheckBox*>().isEmpty())
            group->hide();
        else
            for (QLineEdit* sample : group->findChildren<QLineEdit*>())
                sample->setMinimumHeight(5 * dialog.fontMetrics().height());
    }
    // The font is taken after setCurrentFont, so each field below is written back only when the
    // user changed it. A record named Arial, shown as its substitute, keeps "Arial" unless another
    // family is picked.
    const QFont opened = dialog.currentFont();
    if (ExecDialog(dialog) != QDialog::Accepted)
        return false;
    const QFont chosen = dialog.currentFont();
    // The record keeps the font's name in the file's code page: a name it
    // cannot hold would come back as another font's.
    if (const QString refusal = platform::codePageRefusal(chosen.family()); !refusal.isEmpty()) {
        platform::prompter().warning(refusal);
        return false;
    }
    if (chosen.family().compare(opened.family(), Qt::CaseInsensitive) != 0)
        font.name = chosen.family().left(32);
    // pointSize is -1 for a font set in pixels, so such a choice leaves the size as it was.
    if (chosen.pointSize() > 0 && chosen.pointSize() != opened.pointSize())
        font.size = chosen.pointSize();
    // Underline and strike-out stay as they were.
    if (chosen.bold() != opened.bold())
        font.style = std::uint8_t((font.style & ~1) | (chosen.bold() ? 1 : 0));
    if (chosen.italic() != opened.italic())
        font.style = std::uint8_t((font.style & ~2) | (chosen.italic() ? 2 : 0));
    return true;
}

void KeepCaptionWhole(QDialog& dialog, QBoxLayout& layout)
{
    // A spacer as wide as the caption keeps the dialog at least that wide.
    const int width = platform::CaptionWidth(dialog, dialog.windowTitle());
    layout.addItem(new QSpacerItem(width, 0, QSizePolicy::Fixed, QSizePolicy::Minimum));
}

DialogButtons AddDialogButtons(QDialog& dialog, QBoxLayout& layout, int helpContext)
{
    DialogButtons b;
    auto* row = new QHBoxLayout;
    b.ok = new QPushButton(QObject::tr("&OK"), &dialog);
    b.cancel = new QPushButton(QObject::tr("&Cancel"), &dialog);
    b.help = new QPushButton(QObject::tr("Help"), &dialog);
    b.ok->setDefault(true);
    row->addStretch(1);
    row->addWidget(b.ok);
    row->addWidget(b.cancel);
    row->addWidget(b.help);
    layout.addLayout(row);
    KeepCaptionWhole(dialog, layout);
    // OK reads every whole-number box first: one that holds no number
    // keeps the dialog open.
    QObject::connect(b.ok, &QPushButton::clicked, &dialog, [&dialog] {
        // The dialog is captured by reference and is also the connection's context, so the
        // connection ends with the dialog.
        if (CheckIntegerValues(dialog))
            dialog.accept();
    });
    QObject::connect(b.cancel, &QPushButton::clicked, &dialog, &QDialog::reject);
    QObject::connect(b.help, &QPushButton::clicked, &dialog, [helpContext] { ShowHelpContext(helpContext); });
    return b;
}

kit::TIntegerEdit* NewIntegerEdit(QWidget* parent, int minValue, int maxValue, const QString& hint)
{
    auto* e = new kit::TIntegerEdit(parent);
    e->SetMinValue(minValue);
    e->SetMaxValue(maxValue);
    if (!hint.isEmpty())
        e->setToolTip(hint);
    return e;
}

std::tuple<kit::TIntegerEdit*, kit::TIntegerEdit*, kit::TIntegerEdit*, kit::TIntegerEdit*> AddEdgeEdits(QWidget* parent, QFormLayout& form)
{
    // Left and right take 0 to 99999; top and bottom take 0 to 1000.
    auto* left = NewIntegerEdit(parent, 0, 99999);
    auto* top = NewIntegerEdit(parent, 0, 1000);
    auto* right = NewIntegerEdit(parent, 0, 99999);
    auto* bottom = NewIntegerEdit(parent, 0, 1000);
    form.addRow(QObject::tr("Left:"), left);
    form.addRow(QObject::tr("Top:"), top);
    form.addRow(QObject::tr("Right:"), right);
    form.addRow(QObject::tr("Bottom:"), bottom);
    return {left, top, right, bottom};
}

QComboBox* NewPenStyleList(QWidget* parent)
{
    auto* c = new QComboBox(parent);
    // The list index is the style number: 0 Solid through 4 DashDotDot.
    c->addItems({QStringLiteral("Solid"), QStringLiteral("Dash"), QStringLiteral("Dot"), QStringLiteral("DashDot"),
                 QStringLiteral("DashDotDot")});
    return c;
}

void ShowEntryError(const QString& text)
{
    // The message box has a single button; the dialog stays open behind it.
    platform::prompter().message(platform::MessageKind::Error, QString(), QStringLiteral("Error in entry: ") + text,
                                 platform::Buttons::Retry);
}

namespace {
void refuse(QLineEdit* edit)
{
    // The bad text is shown, then focused and fully selected so it can be retyped.
    ShowEntryError(edit->text());
    edit->setFocus();
    edit->selectAll();
}
}  // namespace

bool CheckIntegerValues(QWidget& dialog)
{
    return kit::ConfirmNumberBoxes(dialog);
}

bool CheckIntegerEntries(std::initializer_list<kit::TIntegerEdit*> edits)
{
    for (kit::TIntegerEdit* e : edits) {
        // Null and disabled edits are skipped.
        if (!e || !e->isEnabled())
            continue;
        // A failed confirmValue ends the check at once, without refuse.
        if (!e->confirmValue())
            return false;
        const std::optional<std::int32_t> v = kit::parseIntegerText(e->text());
        // Equal minimum and maximum mean no bounds: with both 0, any text that parses passes.
        const bool bounded = e->MinValue() != e->MaxValue();
        if (!v || (bounded && (*v < e->MinValue() || *v > e->MaxValue()))) {
            refuse(e);
            return false;
        }
    }
    return true;
}

bool CheckRealEntries(std::initializer_list<kit::TRealEdit*> edits)
{
    for (kit::TRealEdit* e : edits) {
        if (!e || !e->isEnabled())
            continue;
        if (!e->confirmValue())
            return false;
        bool ok = false;
        // The C locale reads '.' as the decimal point. The value must parse, be finite and fit a
        // Real6.
        const double v = QLocale::c().toDouble(e->Value(), &ok);
        if (!ok || !std::isfinite(v) || !base::fitsReal6(v)) {
            refuse(e);
            return false;
        }
    }
    return true;
}

bool CheckFileTexts(std::initializer_list<QLineEdit*> edits)
{
    for (QLineEdit* e : edits) {
        if (!e || !e->isEnabled())
            continue;
        const QString text = e->text();
        const QString refusal = platform::codePageRefusal(text);
        if (refusal.isEmpty())
            continue;
        platform::prompter().warning(refusal);
        e->setFocus();
        // Selects the span of the text that the two Windows-1252 functions point to.
        e->setSelection(int(platform::indexOfNonWindows1252(text)), int(platform::lengthOfNonWindows1252(text)));
        return false;
    }
    return true;
}

QString EntityNameText(const QString& text)
{
    // Spaces are trimmed before the 20-character cut, so a name of only spaces becomes empty.
    return text.trimmed().left(20);
}

}  // namespace designer
