/*
 * Edits the border annotation options kept in the application settings. The constructor reads each
 * value from its settings offset into a widget or a member. updateControls keeps the text-size
 * radios, the manual range panel and the line-style sample in step with them, and edited() writes
 * everything back into a copy of the settings. OK stores that copy only when every value converts
 * and the set passes borderOptionsProblem. Closing any other way stores it unchecked, and a
 * conversion error there leaves the settings unchanged. Colours are held as 0x00BBGGRR values and
 * shown as button backgrounds.
 */
#include "viewer/ui/tannotationform.h"

#include "viewer/convert/borderannotation.h"
#include "viewer/ui/colorchoice.h"
#include "viewer/ui/tlinetypedialog.h"

#include "base/error.h"
#include "kit/numbertext.h"
#include "platform/prompter.h"

#include <QCheckBox>
#include <QColor>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace viewer {

namespace {

using O = kit::TAppSettings::Offset;

// Unpacks a 0x00BBGGRR colour: red is in the low byte, blue in the third.
QColor fromWindows(std::uint32_t c)
{
    return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
}

}  // namespace

TAnnotationForm::TAnnotationForm(QWidget* parent) : QDialog(parent), m_settings(kit::AppSettings())
{
    setWindowTitle(QStringLiteral("Annotation Options"));
    auto* top = new QVBoxLayout(this);
    auto* body = new QGridLayout;
    top->addLayout(body);

    auto* items = new QGroupBox(QStringLiteral("Items To Be Plotted"));
    auto* il = new QGridLayout(items);
    // Each check box starts from a settings byte, nonzero meaning checked, and any click on it
    // refreshes the dependent controls.
    auto check = [&](const char* name, const char* hint, int at, int row, int col) {
        auto* c = new QCheckBox(QString::fromLatin1(name));
        c->setToolTip(QString::fromLatin1(hint));
        c->setChecked(m_settings.byteAt(at) != 0);
        il->addWidget(c, row, col);
        connect(c, &QCheckBox::clicked, this, &TAnnotationForm::updateControls);
        return c;
    };
    NorthernAxis = check("NorthernAxis", "North Axis: Click here to plot annotated northern axis.", O::BorderNorthAxis, 0, 0);
    WesternAxis = check("WesternAxis", "Western Axis: Click here to plot annotated western axis.", O::BorderWestAxis, 1, 0);
    EasternAxis = check("EasternAxis", "Eastern Axis: Click here to plot annotated eastern axis.", O::BorderEastAxis, 2, 0);
    SouthernAxis = check("SouthernAxis", "Southern Axis: Click here to plot annotated southern axis.", O::BorderSouthAxis, 3, 0);
    HorizontalDividers = check("HorizontalDividers",
                               "Horizontal Dividers: Click here to plot east/west reference lines at major intervals.",
                               O::BorderHorizontalDividers, 0, 1);
    VerticalDividers = check("VerticalDividers",
                             "Vertical Dividers: Click here to plot north/south reference lines at major intervals.",
                             O::BorderVerticalDividers, 1, 1);
    // The colours and the divider pen live in members rather than in widgets; the colour and
    // line-type dialogs change them, and edited() writes them back.
    m_axisColor = m_settings.uint32At(O::BorderAxisColor);
    m_dividerColor = m_settings.uint32At(O::BorderDividerColor);
    m_titleColor = m_settings.uint32At(O::BorderTitleColor);
    m_dividerStyle = m_settings.byteAt(O::BorderDividerPenStyle);
    m_dividerWidth = m_settings.int32At(O::BorderDividerPenWidth);
    auto* colours = new QFormLayout;
    BorderColor = new QPushButton;
    DividerColor = new QPushButton;
    DividerImage = new QPushButton;
    DividerImage->setIconSize(QSize(120, 16));
    colours->addRow(QStringLiteral("Axis Color:"), BorderColor);
    colours->addRow(QStringLiteral("Divider Color:"), DividerColor);
    colours->addRow(QStringLiteral("Line Style:"), DividerImage);
    il->addLayout(colours, 2, 1, 2, 1);
    body->addWidget(items, 0, 0);

    auto* titles = new QGroupBox(QStringLiteral("Axis Titles"));
    auto* tl = new QFormLayout(titles);
    auto title = [&](const char* caption, int at) {
        auto* e = new QLineEdit(m_settings.shortStringAt(at));
        // Typing stops at the capacity of a settings short string, the size setShortStringAt later
        // receives.
        e->setMaxLength(kit::TAppSettings::ShortStringCapacity);
        tl->addRow(QString::fromLatin1(caption), e);
        return e;
    };
    WestTitle = title("West:", O::BorderWestTitle);
    NorthTitle = title("North:", O::BorderNorthTitle);
    EastTitle = title("East:", O::BorderEastTitle);
    SouthTitle = title("South:", O::BorderSouthTitle);
    FontColor = new QPushButton;
    tl->addRow(QStringLiteral("Color:"), FontColor);
    body->addWidget(titles, 0, 1);

    auto* ranges = new QGroupBox(QStringLiteral("Labeling Intervals && Ranges"));
    auto* rl = new QVBoxLayout(ranges);
    // The two radio buttons share the group box, so they exclude each other; the settings byte
    // picks the one that starts checked, nonzero meaning Manual.
    AutomaticIntervals = new QRadioButton(QStringLiteral("&Automatic"));
    AutomaticIntervals->setToolTip(QStringLiteral(":Click here to automatically compute ranges and intervals"));
    ManualIntervals = new QRadioButton(QStringLiteral("&Manual"));
    ManualIntervals->setToolTip(
        QStringLiteral(":Click here to manually specify axis ranges and tick-mark/labeling intervals."));
    (m_settings.byteAt(O::BorderManualIntervals) ? ManualIntervals : AutomaticIntervals)->setChecked(true);
    rl->addWidget(AutomaticIntervals);
    rl->addWidget(ManualIntervals);
    ManualPanel = new QWidget;
    auto* ml = new QGridLayout(ManualPanel);
    auto value = [&](int at, const char* hint, int row, int col) {
        // Each range edit shows its stored real through FloatToStrSep; the text is converted back
        // only in edited().
        auto* e = new QLineEdit(kit::FloatToStrSep(m_settings.real6At(at), 6));
        e->setToolTip(QString::fromLatin1(hint));
        ml->addWidget(e, row, col);
        return e;
    };
    Xmin = value(O::BorderXMin, ":Western border of annotation region.", 0, 0);
    Xmax = value(O::BorderXMax, ":Eastern border of annotation region.", 0, 1);
    Xminor = value(O::BorderXMinor, ":Horizontal spacing between small, unlabeled tick marks.", 0, 2);
    Xmajor = value(O::BorderXMajor, ":Horizontal spacing between large, labeled tick marks.", 0, 3);
    Ymin = value(O::BorderYMin, ":Southern border of annotation region.", 1, 0);
    Ymax = value(O::BorderYMax, ":Northern border of annotation region.", 1, 1);
    Yminor = value(O::BorderYMinor, ":Vertical spacing between small, unlabeled tick marks.", 1, 2);
    Ymajor = value(O::BorderYMajor, ":Vertical spacing between large, labeled tick marks.", 1, 3);
    rl->addWidget(ManualPanel);
    body->addWidget(ranges, 1, 0);

    auto* size = new QGroupBox(QStringLiteral("Text Size"));
    auto* sl = new QHBoxLayout(size);
    SmallText = new QRadioButton(QStringLiteral("&Small"));
    MediumText = new QRadioButton(QStringLiteral("M&edium"));
    LargeText = new QRadioButton(QStringLiteral("&Large"));
    for (QRadioButton* r : {SmallText, MediumText, LargeText}) {
        r->setToolTip(QStringLiteral(":Text sizes are expressed as a percentage of the map width."));
        // Auto-exclusion is off so that all three can be unchecked when TextSize holds another
        // value; updateControls checks the one whose number matches the text.
        r->setAutoExclusive(false);
        sl->addWidget(r);
        connect(r, &QRadioButton::clicked, this, [this, r] {
            // Small, Medium and Large stand for 1, 2 and 3 in TextSize, which is the value stored;
            // the radio only writes that text.
            TextSize->setText(r == SmallText ? QStringLiteral("1") : r == MediumText ? QStringLiteral("2") : QStringLiteral("3"));
            updateControls();
        });
    }
    sl->addWidget(new QLabel(QStringLiteral("Other:")));
    TextSize = new QLineEdit(kit::FloatToStrSep(m_settings.real6At(O::BorderTextSize), 6));
    sl->addWidget(TextSize);
    // Typing clears all three, and updateControls at once checks one again if the trimmed text is
    // exactly 1, 2 or 3; textEdited fires only for user input, not for the setText above.
    connect(TextSize, &QLineEdit::textEdited, this, [this] {
        for (QRadioButton* r : {SmallText, MediumText, LargeText})
            r->setChecked(false);
        updateControls();
    });
    auto* tick = new QGroupBox(QStringLiteral("Tick"));
    auto* kl = new QHBoxLayout(tick);
    InnerTicks = new QRadioButton(QStringLiteral("InnerTicks"));
    InnerTicks->setToolTip(QStringLiteral(":Plot tick that extend from the edges of the diagram towards the center."));
    OuterTicks = new QRadioButton(QStringLiteral("OuterTicks"));
    OuterTicks->setToolTip(QStringLiteral(":Plot axis tick marks that extend from the diagram perimeter outwards."));
    InOutTicks = new QRadioButton(QStringLiteral("InOutTicks"));
    InOutTicks->setToolTip(QStringLiteral(":Plot tick marks that are centered on the diagram perimeter."));
    // Styles 1, 2 and 3 are inner, outer and centred ticks; any other stored value leaves all
    // three unchecked, and edited() then keeps the stored style.
    const int style = m_settings.int32At(O::BorderTickStyle);
    if (style >= 1 && style <= 3)
        (style == 1 ? InnerTicks : style == 2 ? OuterTicks : InOutTicks)->setChecked(true);
    for (QRadioButton* r : {InnerTicks, OuterTicks, InOutTicks})
        kl->addWidget(r);
    auto* right = new QVBoxLayout;
    right->addWidget(size);
    right->addWidget(tick);
    body->addLayout(right, 1, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    CancelBtn = new QPushButton(QStringLiteral("Cancel"));
    OKBtn = new QPushButton(QStringLiteral("OK"));
    HelpBtn = new QPushButton(QStringLiteral("&Help"));
    for (QPushButton* b : {CancelBtn, OKBtn, HelpBtn})
        buttons->addWidget(b);
    top->addLayout(buttons);
    OKBtn->setDefault(true);
    connect(OKBtn, &QPushButton::clicked, this, &TAnnotationForm::OKBtnClick);
    // Cancel goes through reject and so through the overridden done(), which still stores the
    // edits.
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(HelpBtn, &QPushButton::clicked, this, [] {
        platform::prompter().information(QStringLiteral("Help topic 25: Annotation Options."));
    });
    for (QRadioButton* r : {AutomaticIntervals, ManualIntervals})
        connect(r, &QRadioButton::clicked, this, &TAnnotationForm::updateControls);
    // Each button gets the address of its member, so one handler serves all three colours; the
    // button shows the current colour at once and again after each OK in the colour dialog.
    auto colourClick = [this](QPushButton* b, std::uint32_t* c) {
        connect(b, &QPushButton::clicked, this, [this, b, c] {
            if (viewer::ChooseColor(*c, this))
                showColor(b, *c);
        });
        showColor(b, *c);
    };
    colourClick(BorderColor, &m_axisColor);
    colourClick(DividerColor, &m_dividerColor);
    colourClick(FontColor, &m_titleColor);
    connect(DividerImage, &QPushButton::clicked, this, [this] {
        // The sample is redrawn after the line-type dialog whether it was accepted or not.
        viewer::SelectLineType(m_dividerStyle, m_dividerWidth, this);
        updateControls();
    });
    // Brings the radios, the manual panel and the line sample in line with the values just loaded.
    updateControls();
}

void TAnnotationForm::showColor(QPushButton* b, std::uint32_t color)
{
    // The colour becomes the button's style-sheet background, written in #rrggbb form by
    // QColor::name.
    b->setStyleSheet(QStringLiteral("background-color: %1").arg(fromWindows(color).name()));
}

void TAnnotationForm::updateControls()
{
    // Only text that is exactly 1, 2 or 3 after trimming checks the matching size; anything else,
    // such as 2.0, leaves all three unchecked.
    const QString t = TextSize->text().trimmed();
    SmallText->setChecked(t == QLatin1String("1"));
    MediumText->setChecked(t == QLatin1String("2"));
    LargeText->setChecked(t == QLatin1String("3"));
    // The range edits are hidden, not disabled, under Automatic; their values are still written by
    // edited().
    ManualPanel->setVisible(ManualIntervals->isChecked());
    QImage sample(120, 16, QImage::Format_RGB32);
    // The sample is drawn with the current divider pen into a 120 by 16 image, the icon size set
    // on DividerImage.
    viewer::DrawLineTypeSample(m_dividerStyle, m_dividerWidth, 0, sample);
    DividerImage->setIcon(QIcon(QPixmap::fromImage(sample)));
}

kit::TAppSettings TAnnotationForm::edited() const
{
    // Starting from m_settings keeps every offset this dialog does not edit at its old value.
    kit::TAppSettings s = m_settings;
    s.setByteAt(O::BorderNorthAxis, NorthernAxis->isChecked());
    s.setByteAt(O::BorderWestAxis, WesternAxis->isChecked());
    s.setByteAt(O::BorderEastAxis, EasternAxis->isChecked());
    s.setByteAt(O::BorderSouthAxis, SouthernAxis->isChecked());
    s.setByteAt(O::BorderHorizontalDividers, HorizontalDividers->isChecked());
    s.setByteAt(O::BorderVerticalDividers, VerticalDividers->isChecked());
    s.setShortStringAt(O::BorderWestTitle, WestTitle->text());
    s.setShortStringAt(O::BorderNorthTitle, NorthTitle->text());
    s.setShortStringAt(O::BorderEastTitle, EastTitle->text());
    s.setShortStringAt(O::BorderSouthTitle, SouthTitle->text());
    // If any conversion here throws base::Error, the copy is dropped: OKBtnClick shows the message
    // and stays open, and done() keeps the old settings.
    s.setReal6At(O::BorderTextSize, kit::TextToReal(TextSize->text()));
    const std::pair<QLineEdit*, int> values[] = {{Xmin, O::BorderXMin}, {Xmax, O::BorderXMax}, {Xminor, O::BorderXMinor},
                                                 {Xmajor, O::BorderXMajor}, {Ymin, O::BorderYMin}, {Ymax, O::BorderYMax},
                                                 {Yminor, O::BorderYMinor}, {Ymajor, O::BorderYMajor}};
    for (const auto& [e, at] : values)
        s.setReal6At(at, kit::TextToReal(e->text()));
    if (InnerTicks->isChecked())
        s.setInt32At(O::BorderTickStyle, 1);
    else if (OuterTicks->isChecked())
        s.setInt32At(O::BorderTickStyle, 2);
    else if (InOutTicks->isChecked())
        s.setInt32At(O::BorderTickStyle, 3);
    s.setByteAt(O::BorderManualIntervals, ManualIntervals->isChecked());
    // The members, possibly changed by the colour and line-type dialogs, go back to their offsets.
    s.setUint32At(O::BorderAxisColor, m_axisColor);
    s.setUint32At(O::BorderDividerColor, m_dividerColor);
    s.setUint32At(O::BorderTitleColor, m_titleColor);
    s.setByteAt(O::BorderDividerPenStyle, m_dividerStyle);
    s.setInt32At(O::BorderDividerPenWidth, m_dividerWidth);
    return s;
}

void TAnnotationForm::OKBtnClick()
{
    // The settings change only if every value converts and the whole set passes
    // borderOptionsProblem; either failure warns and leaves the dialog open for correction.
    kit::TAppSettings s;
    try {
        s = edited();
    } catch (const base::Error& e) {
        platform::prompter().warning(e.message());
        return;
    }
    // A message in the result is shown and stops the store; an empty result lets the edits
    // through.
    if (const auto problem = viewer::borderOptionsProblem(s)) {
        platform::prompter().warning(*problem);
        return;
    }
    // Stored before accept(), because accept reaches done(Accepted), which skips the unchecked
    // store.
    kit::AppSettings() = s;
    accept();
}

void TAnnotationForm::done(int result)
{
    // Cancel keeps the edits too: the user comes back to them next time.
    // They are checked only before an annotation is drawn with them.
    if (result != QDialog::Accepted) {
        // Cancel, Escape and the window's close button all arrive here with a result other than
        // Accepted.
        try {
            kit::AppSettings() = edited();
        } catch (const base::Error&) {
            // A value beyond what the settings hold: the settings stay as they were.
        }
    }
    // The base call ends the modal run with the same result and hides the dialog.
    QDialog::done(result);
}

bool ShowAnnotationOptions(QWidget* parent)
{
    // The dialog lives on the stack for one modal run; the result is true only when OK stored
    // settings that passed the check.
    TAnnotationForm f(parent);
    return f.exec() == QDialog::Accepted;
}

}  // namespace viewer
