/*
 * Implements the DXF options dialog. load copies a DxfOptions into the controls, and values reads
 * them back with every text field cut to 79 characters. The four rescale fields and their labels
 * are enabled and coloured by RescaleCBClick whenever the Rescale box toggles. OK accepts only
 * when no rescale field is empty while Rescale is checked and dxfOptionsProblem finds nothing
 * wrong with the values. ShowDxfOptions copies the values back to the caller only on accept.
 */
#include "viewer/ui/tdxfoptsdlg.h"

#include "platform/prompter.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace viewer {

TDXFOptsDlg::TDXFOptsDlg(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("DXF Options"));
    auto* numbers = new QGridLayout;
    RescaleCB = new QCheckBox(QStringLiteral("&Rescale"), this);
    numbers->addWidget(RescaleCB, 0, 0, 1, 2);
    // captions and edits are parallel arrays, so index i pairs label i with field i;
    // RescaleCBClick and OKBtnClick use the same field order.
    const char* captions[4] = {"Horizontal: 1\" =", "Vertical: 1\" =", "X Origin =", "Y Origin ="};
    QLineEdit** edits[4] = {&HorScaleEDIT, &VerScaleEDIT, &XOriginEDIT, &YOriginEDIT};
    // Digits and one decimal point.
    const QRegularExpression number(QStringLiteral("[0-9]*\\.?[0-9]*"));
    // The validator allows only digits with at most one point, such as "12", ".5" or "12."; a
    // minus sign or exponent cannot be typed.
    for (int i = 0; i < 4; ++i) {
        m_labels[i] = new QLabel(QString::fromLatin1(captions[i]), this);
        *edits[i] = new QLineEdit(this);
        (*edits[i])->setMaxLength(79);
        (*edits[i])->setValidator(new QRegularExpressionValidator(number, *edits[i]));
        numbers->addWidget(m_labels[i], i + 1, 0);
        numbers->addWidget(*edits[i], i + 1, 1);
    }
    auto* layerBox = new QGroupBox(QStringLiteral("&Layer Name"), this);
    LayerEDIT = new QLineEdit(layerBox);
    LayerEDIT->setMaxLength(79);
    (new QVBoxLayout(layerBox))->addWidget(LayerEDIT);
    auto* colorBox = new QGroupBox(QStringLiteral("&Pen Color"), this);
    ColorCMB = new QComboBox(colorBox);
    ColorCMB->addItems({QStringLiteral("Black"), QStringLiteral("Red"), QStringLiteral("Yellow"), QStringLiteral("Green"),
                        QStringLiteral("Cyan"), QStringLiteral("Blue"), QStringLiteral("Magenta"), QStringLiteral("White")});
    (new QVBoxLayout(colorBox))->addWidget(ColorCMB);
    auto* threeD = new QGroupBox(QStringLiteral("3D"), this);
    ThreeDCB = new QCheckBox(QStringLiteral("&Include elevations"), threeD);
    (new QVBoxLayout(threeD))->addWidget(ThreeDCB);
    auto* patterns = new QGroupBox(QStringLiteral("Patterns"), this);
    auto* patternLayout = new QVBoxLayout(patterns);
    PatternItems[0] = new QRadioButton(QStringLiteral("Fast (smaller files, use with Strip Logs)."), patterns);
    PatternItems[1] = new QRadioButton(QStringLiteral("Slow (large files, denser patterns)."), patterns);
    patternLayout->addWidget(PatternItems[0]);
    patternLayout->addWidget(PatternItems[1]);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help, this);
    auto* all = new QVBoxLayout(this);
    all->addLayout(numbers);
    all->addWidget(layerBox);
    all->addWidget(colorBox);
    all->addWidget(threeD);
    all->addWidget(patterns);
    all->addWidget(buttons);
    connect(RescaleCB, &QCheckBox::toggled, this, [this] { RescaleCBClick(); });
    connect(buttons, &QDialogButtonBox::accepted, this, [this] { OKBtnClick(); });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(buttons, &QDialogButtonBox::helpRequested, this, [] {
        platform::prompter().information(QStringLiteral("No help file is installed with this program (help topic 12)."));
    });
    // The constructor loads the default DxfOptions(); ShowDxfOptions then loads the caller's
    // values over them.
    load(viewer::DxfOptions());
}

void TDXFOptsDlg::load(const viewer::DxfOptions& o)
{
    RescaleCB->setChecked(o.rescale);
    HorScaleEDIT->setText(o.horizontalScale);
    VerScaleEDIT->setText(o.verticalScale);
    XOriginEDIT->setText(o.xOrigin);
    YOriginEDIT->setText(o.yOrigin);
    LayerEDIT->setText(o.layer);
    // An out-of-range colour index falls back to item 0, Black.
    ColorCMB->setCurrentIndex(o.penColorItem >= 0 && o.penColorItem < ColorCMB->count() ? o.penColorItem : 0);
    ThreeDCB->setChecked(o.includeElevations);
    // Checking one radio button of the pair leaves exactly one of the two checked.
    PatternItems[o.fastPatterns ? 0 : 1]->setChecked(true);
    // Called directly because setChecked emits toggled only when the state changes, and an
    // unchanged box would not otherwise refresh the fields.
    RescaleCBClick();
}

viewer::DxfOptions TDXFOptsDlg::values() const
{
    viewer::DxfOptions o;
    o.rescale = RescaleCB->isChecked();
    o.horizontalScale = HorScaleEDIT->text().left(79);
    o.verticalScale = VerScaleEDIT->text().left(79);
    o.xOrigin = XOriginEDIT->text().left(79);
    o.yOrigin = YOriginEDIT->text().left(79);
    o.layer = LayerEDIT->text().left(79);
    o.penColorItem = ColorCMB->currentIndex();
    o.includeElevations = ThreeDCB->isChecked();
    o.fastPatterns = PatternItems[0]->isChecked();
    return o;
}

void TDXFOptsDlg::RescaleCBClick()
{
    const bool on = RescaleCB->isChecked();
    QLineEdit* edits[4] = {HorScaleEDIT, VerScaleEDIT, XOriginEDIT, YOriginEDIT};
    for (int i = 0; i < 4; ++i) {
        m_labels[i]->setEnabled(on);
        edits[i]->setEnabled(on);
        QPalette p = edits[i]->palette();
        // Text is greyed through the palette as well as by disabling the field.
        p.setColor(QPalette::Text, on ? QColor(0, 0, 0) : QColor(128, 128, 128));
        edits[i]->setPalette(p);
    }
}

void TDXFOptsDlg::OKBtnClick()
{
    // Empty fields matter only while Rescale is checked. The first empty one gets a beep, focus
    // and selection, with no message.
    for (QLineEdit* e : {HorScaleEDIT, VerScaleEDIT, XOriginEDIT, YOriginEDIT}) {
        if (RescaleCB->isChecked() && e->text().isEmpty()) {
            platform::prompter().beep();
            e->setFocus();
            e->selectAll();
            return;
        }
    }
    // The remaining checks come from dxfOptionsProblem; its text is shown as a warning and the
    // dialog stays open.
    if (const std::optional<QString> problem = viewer::dxfOptionsProblem(values())) {
        platform::prompter().warning(*problem);
        return;
    }
    accept();
}

bool ShowDxfOptions(DxfOptions& o, QWidget* parent)
{
    TDXFOptsDlg d(parent);
    d.load(o);
    if (d.exec() != QDialog::Accepted)
        return false;
    // The caller's options are overwritten only when the dialog was accepted.
    o = d.values();
    return true;
}

}  // namespace viewer
