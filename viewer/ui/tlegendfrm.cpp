/*
 * Builds the "Append Legend" dialog: a column of eight page buttons, seven of them with on/off
 * boxes, drives a stacked widget of pages for the north arrow, logo, two titles, notes, horizontal
 * bar, width and vertical bar. Every widget starts from m_o, a copy of the general options taken
 * at construction. choices() reads the widgets back into a copy of m_o. Leaving a page and
 * pressing OK both pass through the TRealEdit number checks. OK then validates, writes the legend,
 * and only after that stores the choices. The font button is the exception and writes the font
 * name at once.
 */
#include "viewer/ui/tlegendfrm.h"

#include "viewer/options/tgeneraloptions.h"

#include "base/error.h"
#include "kit/fileutil.h"
#include "kit/ui/trealedit.h"
#include "platform/codecs/bmpio.h"
#include "platform/codepage.h"
#include "platform/prompter.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QFontDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <cmath>

namespace viewer {

namespace {

QString real(double v)
{
    // Uses 15 significant digits in 'g' form, so 0.1 shows as 0.1 and 0.0000001 as 1e-07.
    return QString::number(v, 'g', 15);
}

kit::TRealEdit* realEdit(double v)
{
    auto* e = new kit::TRealEdit;
    e->SetValue(real(v));
    return e;
}

QString fromBytes(const QByteArray& b)
{
    return platform::fromWindows1252(b);
}

QByteArray toBytes(const QString& s, int capacity)
{
    // The cut is in bytes after encoding, so a capacity of 60 keeps the first 60 bytes of a longer
    // title.
    return platform::toWindows1252(s).left(capacity);
}

}  // namespace

// Adds to the page's existing layout a row made of the caption, a number edit set to value, and
// Small/Medium/Large buttons whose preset texts are small, medium and large. A preset click writes
// its text into the edit. Each text change re-checks the buttons so that only the preset whose
// text equals the edit's text is on. On the arrow page, typing "15.0" checks Medium, while "15"
// checks none.
kit::TRealEdit* TLegendFrm::sizeEdit(QWidget* page, const char* caption, double value, const char* small,
                                     const char* medium, const char* large)
{
    auto* box = new QWidget;
    auto* l = new QHBoxLayout(box);
    auto* e = new kit::TRealEdit;
    e->SetValue(real(value));
    l->addWidget(new QLabel(QString::fromLatin1(caption)));
    l->addWidget(e);
    QList<QPair<QRadioButton*, QString>> presets;
    for (auto [name, text] : {std::pair{"Small", small}, {"Medium", medium}, {"Large", large}}) {
        auto* r = new QRadioButton(QString::fromLatin1(name));
        // Auto-exclusion is off so sync can leave all three unchecked when the text matches no
        // preset.
        r->setAutoExclusive(false);
        l->addWidget(r);
        presets.append({r, QString::fromLatin1(text)});
        connect(r, &QRadioButton::clicked, e, [e, t = QString::fromLatin1(text)] { e->SetValue(t); });
    }
    auto sync = [e, presets] {
        for (const auto& [r, t] : presets)
            r->setChecked(e->text() == t);
    };
    connect(e, &QLineEdit::textChanged, e, sync);
    // Run once so the starting value checks its preset before any typing.
    sync();
    page->layout()->addWidget(box);
    return e;
}

TLegendFrm::TLegendFrm(const QString& fileName, const viewer::LegendExtents& extents, QWidget* parent)
    : QDialog(parent), m_file(fileName), m_e(extents), m_o(viewer::GeneralOptions())
{
    setWindowTitle(QStringLiteral("Append Legend"));
    auto* top = new QVBoxLayout(this);
    auto* body = new QHBoxLayout;
    top->addLayout(body);
    auto* column = new QGridLayout;
    body->addLayout(column);
    DialogNb = new QStackedWidget;
    body->addWidget(DialogNb, 1);

    // These parallel arrays are indexed by page: 0 arrow, 1 logo, 2 main title, 3 second title, 4
    // notes, 5 horizontal bar, 6 width, 7 vertical bar. Page 6 has no check box (null in checks, 0
    // in on), so boxes[6] stays null.
    const char* captions[] = {"     &North Arrow", "     &Logo (BMP)", "     &Main Title", "     &SecondTitle",
                              "     No&tes",       "     Scale &Horiz.", "Width",          "     Scale &Vert."};
    const char* checks[] = {"&N", "&L", "&M", "&S", "&T", "&B", nullptr, "&V"};
    const char* pageCaptions[] = {"North Arrow", "Logo", "Main Title", "Title 2", "Memo", "Horizontal Scale bar",
                                  "Width", "Vertical Scale Bar"};
    const std::uint8_t on[] = {m_o.legendNorthArrow, m_o.legendLogo, m_o.legendMainTitle, m_o.legendSecondTitle,
                               m_o.legendNotes, m_o.legendHScaleBar, 0, m_o.legendVScaleBar};
    QList<QCheckBox*> boxes;
    QList<QWidget*> pages;
    for (int i = 0; i < 8; ++i) {
        auto* b = new QPushButton(QString::fromLatin1(captions[i]));
        pageButtons.append(b);
        column->addWidget(b, i, 1);
        b->setAutoDefault(false);
        // A page button goes through showPage, so a page holding a bad number cannot be left this
        // way.
        connect(b, &QPushButton::clicked, this, [this, i] { showPage(i); });
        QCheckBox* c = nullptr;
        if (checks[i]) {
            c = new QCheckBox(QString::fromLatin1(checks[i]));
            c->setChecked(on[i] != 0);
            column->addWidget(c, i, 0);
            // A click refused for a box put right on the page on show
            // changes nothing.
            connect(c, &QCheckBox::clicked, this, [this, i, c] {
                // When clicked fires, the box has already flipped, so a refusal flips it back
                // instead of just returning.
                if (!showPage(i))
                    c->setChecked(!c->isChecked());
            });
        }
        boxes.append(c);
        auto* page = new QWidget;
        auto* pl = new QVBoxLayout(page);
        auto* heading = new QLabel(QString::fromLatin1(pageCaptions[i]));
        QFont f = heading->font();
        f.setBold(true);
        heading->setFont(f);
        pl->addWidget(heading);
        DialogNb->addWidget(page);
        pages.append(page);
    }
    // boxes[6] is skipped because the width page has no check box.
    NorthArrowCb = boxes[0];
    LogoCb = boxes[1];
    MainTitleCb = boxes[2];
    SecondTitleCb = boxes[3];
    NotesCb = boxes[4];
    HScaleBarCb = boxes[5];
    VScaleBarCb = boxes[7];
    FontBtn = new QPushButton(QStringLiteral("&Font"));
    column->addWidget(FontBtn, 8, 1);
    // Row 9 takes the spare height so the buttons stay packed at the top.
    column->setRowStretch(9, 1);

    // North arrow.
    NorthAngleSe = new QSpinBox;
    // The range goes past 0..359 so the arrows can step beyond either end; the handler below wraps
    // the value back.
    NorthAngleSe->setRange(-360, 720);
    NorthAngleSe->setValue(m_o.legendNorthAngle);
    pages[0]->layout()->addWidget(NorthAngleSe);
    ArrowImg = new QLabel;
    ArrowImg->setFixedSize(80, 80);
    pages[0]->layout()->addWidget(ArrowImg);
    ArrowSzRe = sizeEdit(pages[0], "Size ( % of diagram width )", m_o.legendArrowSize, "10.0", "15.0", "30.0");
    connect(NorthAngleSe, &QSpinBox::valueChanged, this, [this](int v) {
        // Stepping down from 0 gives -1, which is reset to 359; stepping up from 359 gives 360,
        // which is reset to 0. The reset fires valueChanged again with the wrapped value.
        if (v >= 360)
            NorthAngleSe->setValue(v - 360);
        else if (v < 0)
            NorthAngleSe->setValue(v + 360);
        drawArrow();
    });
    // Logo.
    LogoEd = new QLineEdit(fromBytes(m_o.legendLogoFile));
    Browse = new QPushButton(QStringLiteral("Browse"));
    pages[1]->layout()->addWidget(LogoEd);
    pages[1]->layout()->addWidget(Browse);
    PreviewImg = new QLabel;
    PreviewImg->setFixedSize(100, 100);
    PreviewImg->setToolTip(QStringLiteral(
        "A preview of the currently selected logo or bitmap. The proportion of height to width is maintained."));
    pages[1]->layout()->addWidget(PreviewImg);
    LogoSzRe = sizeEdit(pages[1], "Logo Size ( % of diagram width )", m_o.legendLogoSize, "10.0", "15.0", "30.0");
    // Each change to the path re-reads the bitmap for the preview.
    connect(LogoEd, &QLineEdit::textChanged, this, [this] { drawLogoPreview(); });
    connect(Browse, &QPushButton::clicked, this, [this] {
        platform::FileDialogRequest req;
        req.title = QStringLiteral("Select a Bitmap");
        req.filter = QStringLiteral("Bitmaps (*.bmp)|*.bmp|All Files (*.*)|*.*");
        req.initialName = LogoEd->text();
        req.mustExist = true;
        // No name, or an empty one, leaves the field unchanged.
        if (const auto name = platform::prompter().openFileName(req); name && !name->isEmpty()) {
            LogoEd->setText(*name);
            // The cursor goes to the end so the file name stays in view in a narrow field.
            LogoEd->setCursorPosition(int(name->size()));
            drawLogoPreview();
        }
    });
    // Titles.
    MainTitleEd = new QLineEdit(fromBytes(m_o.legendMainTitleText));
    // Matches the 60-byte cut that choices() applies to the title.
    MainTitleEd->setMaxLength(60);
    pages[2]->layout()->addWidget(MainTitleEd);
    MainTextSzRe = sizeEdit(pages[2], "Text Height ( % Diagram Width )", m_o.legendMainTitleHeight, "2.0", "4.0", "8.0");
    SecondTitleEd = new QLineEdit(fromBytes(m_o.legendSecondTitleText));
    SecondTitleEd->setMaxLength(60);
    pages[3]->layout()->addWidget(SecondTitleEd);
    TextSz2Re = sizeEdit(pages[3], "Text Height ( % Diagram Width )", m_o.legendSecondTitleHeight, "2.0", "4.0", "8.0");
    // Notes.
    for (int i = 0; i < 7; ++i) {
        auto* e = new QLineEdit(fromBytes(m_o.legendNoteLines[std::size_t(i)]));
        e->setMaxLength(60);
        Notes.append(e);
        pages[4]->layout()->addWidget(e);
    }
    NotesSzRe = sizeEdit(pages[4], "Text Height ( % Diagram Width )", m_o.legendNotesHeight, "1.0", "1.5", "3.0");
    // Horizontal bar.
    auto* hTicks = new QWidget;
    auto* hl = new QHBoxLayout(hTicks);
    HScaleUpRb = new QRadioButton;
    HScaleUpRb->setToolTip(QStringLiteral("Up facing tick marks."));
    HScaleDownRb = new QRadioButton;
    HScaleDownRb->setToolTip(QStringLiteral("Down facing tick marks."));
    HScaleBothRb = new QRadioButton;
    HScaleBothRb->setToolTip(QStringLiteral("Tick marks in both directions."));
    for (QRadioButton* r : {HScaleUpRb, HScaleDownRb, HScaleBothRb})
        hl->addWidget(r);
    (m_o.legendHTickStyle == 2 ? HScaleDownRb : m_o.legendHTickStyle == 3 ? HScaleBothRb : HScaleUpRb)->setChecked(true);
    pages[5]->layout()->addWidget(hTicks);
    auto* hv = new QWidget;
    auto* hf = new QFormLayout(hv);
    MinimumRe = realEdit(m_o.legendHMinimum);
    MaximumRe = realEdit(m_o.legendHMaximum);
    MajorRe = realEdit(m_o.legendHMajor);
    MinorRe = realEdit(m_o.legendHMinor);
    hf->addRow(QStringLiteral("Minimum"), MinimumRe);
    hf->addRow(QStringLiteral("Maximum"), MaximumRe);
    hf->addRow(QStringLiteral("Major"), MajorRe);
    hf->addRow(QStringLiteral("Minor"), MinorRe);
    pages[5]->layout()->addWidget(hv);
    ScaleSzRe = sizeEdit(pages[5], "Text Height ( % Diagram Width )", m_o.legendHLabelHeight, "1.0", "2.0", "4.0");
    // Width.
    AutoWidthRb = new QRadioButton(QStringLiteral("Automatic"));
    PercentageRb = new QRadioButton(QStringLiteral("Percentage"));
    MapUnitsRb = new QRadioButton(QStringLiteral("Diagram units"));
    (m_o.legendWidthMode == 2 ? PercentageRb : m_o.legendWidthMode == 3 ? MapUnitsRb : AutoWidthRb)->setChecked(true);
    PercentWidthSe = new QSpinBox;
    PercentWidthSe->setRange(0, 1000);
    PercentWidthSe->setSingleStep(5);
    PercentWidthSe->setValue(m_o.legendWidthPercent);
    WidthRe = new kit::TRealEdit;
    MapSumMe = new QPlainTextEdit;
    MapSumMe->setReadOnly(true);
    for (QWidget* w : std::initializer_list<QWidget*>{AutoWidthRb, PercentageRb, PercentWidthSe, MapUnitsRb, WidthRe,
                                                      new QLabel(QStringLiteral("Diagram Dimensions")), MapSumMe})
        pages[6]->layout()->addWidget(w);
    // Each percentage change rewrites the width in diagram units; a 2000-unit-wide map at 25%
    // gives 500.
    connect(PercentWidthSe, &QSpinBox::valueChanged, this, &TLegendFrm::PercentWidthSeChange);
    // Percentage focuses the spin box, while Automatic and Diagram units both focus the width
    // edit.
    connect(PercentageRb, &QRadioButton::clicked, PercentWidthSe, qOverload<>(&QWidget::setFocus));
    connect(AutoWidthRb, &QRadioButton::clicked, WidthRe, qOverload<>(&QWidget::setFocus));
    connect(MapUnitsRb, &QRadioButton::clicked, WidthRe, qOverload<>(&QWidget::setFocus));
    // Vertical bar.
    auto* vPos = new QWidget;
    auto* vl = new QHBoxLayout(vPos);
    LeftSideRb = new QRadioButton;
    LeftSideRb->setToolTip(QStringLiteral("A vertical scale bar on the left side of the legend box."));
    CenteredRb = new QRadioButton;
    CenteredRb->setToolTip(QStringLiteral("A centered legend bar."));
    RightSideRb = new QRadioButton;
    RightSideRb->setToolTip(QStringLiteral("A vertical scale on the right side of the legend box."));
    for (QRadioButton* r : {LeftSideRb, CenteredRb, RightSideRb})
        vl->addWidget(r);
    (m_o.legendVPosition == 2 ? CenteredRb : m_o.legendVPosition == 3 ? RightSideRb : LeftSideRb)->setChecked(true);
    pages[7]->layout()->addWidget(vPos);
    auto* vv = new QWidget;
    auto* vf = new QFormLayout(vv);
    TopVScaleRe = realEdit(m_o.legendVTop);
    BottomVScaleRe = realEdit(m_o.legendVBottom);
    MajorVScaleRe = realEdit(m_o.legendVMajor);
    MinorVScaleRe = realEdit(m_o.legendVMinor);
    vf->addRow(QStringLiteral("Top"), TopVScaleRe);
    vf->addRow(QStringLiteral("Bottom"), BottomVScaleRe);
    vf->addRow(QStringLiteral("Major"), MajorVScaleRe);
    vf->addRow(QStringLiteral("Minor"), MinorVScaleRe);
    pages[7]->layout()->addWidget(vv);
    TextSzVScaleRe = sizeEdit(pages[7], "Text Height ( % Diagram Width )", m_o.legendVLabelHeight, "1.0", "2.0", "4.0");
    // The stretch is added after every page's widgets so that they sit at the top.
    for (QWidget* p : pages)
        static_cast<QVBoxLayout*>(p->layout())->addStretch();

    connect(FontBtn, &QPushButton::clicked, this, [this] {
        bool ok = false;
        // The font dialog starts from the current font name and lists only monospaced fonts.
        const QFont f = QFontDialog::getFont(&ok, QFont(fromBytes(m_o.legendFontName)), this, QString(),
                                             QFontDialog::MonospacedFonts);
        if (ok)
            viewer::GeneralOptions().legendFontName = m_o.legendFontName = toBytes(f.family(), 63);
    });

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    OKBtn = new QPushButton(QStringLiteral("OK"));
    OKBtn->setToolTip(QStringLiteral("Create the legend."));
    // Enter in a box creates the legend, as in every other dialog.
    OKBtn->setDefault(true);
    CancelBtn = new QPushButton(QStringLiteral("Cancel"));
    HelpBtn = new QPushButton(QStringLiteral("&Help"));
    for (QPushButton* b : {OKBtn, CancelBtn, HelpBtn})
        buttons->addWidget(b);
    top->addLayout(buttons);
    connect(OKBtn, &QPushButton::clicked, this, &TLegendFrm::OKBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(HelpBtn, &QPushButton::clicked, this,
            [] { platform::prompter().information(QStringLiteral("Help topic 79: Append Legend.")); });

    // The summary shows the extents with six decimals; xmin 100 and xmax 350 give a Map Width of
    // 250.000000.
    MapSumMe->setPlainText(QString::asprintf("Map Width  = %.6f\nMinimum X  = %.6f\nMaximum X  = %.6f\n\n"
                                             "Map Height = %.6f\nMinimum Y  = %.6f\nMaximum Y  = %.6f",
                                             m_e.xmax - m_e.xmin, m_e.xmin, m_e.xmax, m_e.ymax - m_e.ymin, m_e.ymin,
                                             m_e.ymax));
    // These calls set the width edit from the loaded percentage, whatever the width mode, draw the
    // arrow and logo preview, and show page 0 with its button highlighted.
    PercentWidthSeChange();
    drawArrow();
    drawLogoPreview();
    turnTo(0);
}

void TLegendFrm::drawLogoPreview()
{
    QPixmap preview(PreviewImg->size());
    preview.fill(QColor(0x80, 0x80, 0x80));
    const QString file = LogoEd->text();
    QImage logo;
    // Only an existing regular file is read; an empty path, a missing file or a directory leaves
    // the preview grey.
    if (!file.isEmpty() && QFileInfo(file).isFile()) {
        try {
            logo = platform::readBmp(file);
        } catch (const std::exception&) {
            // Not a bitmap: the preview stays empty, the legend says why.
        }
    }
    if (!logo.isNull()) {
        QPainter p(&preview);
        // A 200×50 bitmap in the 100×100 box becomes 100×25 and is placed at (0, 37).
        const QSize fitted = logo.size().scaled(preview.size(), Qt::KeepAspectRatio);
        const QRect place(QPoint((preview.width() - fitted.width()) / 2, (preview.height() - fitted.height()) / 2),
                          fitted);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawImage(place, logo);
    }
    PreviewImg->setPixmap(preview);
}

bool TLegendFrm::showPage(int page)
{
    // Only the page on show is checked, not the target page.
    if (!kit::ConfirmNumberBoxes(*DialogNb->currentWidget()))
        return false;
    turnTo(page);
    return true;
}

void TLegendFrm::turnTo(int page)
{
    DialogNb->setCurrentIndex(page);
    for (int i = 0; i < pageButtons.size(); ++i)
        pageButtons[i]->setStyleSheet(i == page ? QStringLiteral("background-color: palette(highlight); color: palette(highlighted-text)")
                                                : QString());
}

void TLegendFrm::PercentWidthSeChange()
{
    // The 0.01 turns the percentage into a fraction of the map width, so the 0..1000 range allows
    // up to ten map widths.
    WidthRe->SetValue(real((m_e.xmax - m_e.xmin) * PercentWidthSe->value() * 0.01));
}

void TLegendFrm::drawArrow()
{
    QPixmap p(ArrowImg->size());
    p.fill(palette().window().color());
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(QColor(0x80, 0x80, 0x80));
    g.drawRect(0, 0, p.width() - 1, p.height() - 1);
    // The angle is in degrees clockwise from up, and c is the centre of the square image.
    const double c = p.width() / 2.0, a = NorthAngleSe->value() * M_PI / 180;
    g.setPen(Qt::black);
    g.drawEllipse(QRectF(1, 1, p.width() - 2, p.height() - 2));
    // x uses sin and y uses minus cos because screen y grows downward. With the 80-pixel image, c
    // is 40 and 90° puts the tip at (79, 40).
    const QPointF tip(c + (c - 1) * std::sin(a), c - (c - 1) * std::cos(a));
    g.drawLine(QPointF(c, c), tip);
    g.setPen(QPen(Qt::black, 2));
    // Two 10-pixel barbs leave the tip at ±30° from the reverse direction (a + 180°) to form the
    // head.
    for (double side : {-30.0, 30.0}) {
        const double b = a + M_PI + side * M_PI / 180;
        g.drawLine(tip, tip + QPointF(10 * std::sin(b), -10 * std::cos(b)));
    }
    // The painter is ended before the pixmap is handed to the label.
    g.end();
    ArrowImg->setPixmap(p);
}

viewer::TGeneralOptions TLegendFrm::choices() const
{
    // Starting from m_o carries over every option the dialog does not show, including the font
    // name.
    viewer::TGeneralOptions o = m_o;
    auto r = [](const kit::TRealEdit* e) { return e->numericValue(); };
    // The mode is 3 whenever neither Automatic nor Percentage is checked.
    o.legendWidthMode = AutoWidthRb->isChecked() ? 1 : PercentageRb->isChecked() ? 2 : 3;
    o.legendWidthPercent = std::int16_t(PercentWidthSe->value());
    o.legendNorthArrow = NorthArrowCb->isChecked();
    o.legendNorthAngle = std::int16_t(NorthAngleSe->value());
    o.legendArrowSize = r(ArrowSzRe);
    o.legendLogo = LogoCb->isChecked();
    o.legendLogoFile = toBytes(LogoEd->text(), 255);
    o.legendLogoSize = r(LogoSzRe);
    o.legendMainTitle = MainTitleCb->isChecked();
    o.legendMainTitleText = toBytes(MainTitleEd->text(), 60);
    o.legendMainTitleHeight = r(MainTextSzRe);
    o.legendSecondTitle = SecondTitleCb->isChecked();
    o.legendSecondTitleText = toBytes(SecondTitleEd->text(), 60);
    o.legendSecondTitleHeight = r(TextSz2Re);
    o.legendNotes = NotesCb->isChecked();
    for (int i = 0; i < 7; ++i)
        o.legendNoteLines[std::size_t(i)] = toBytes(Notes[i]->text(), 60);
    o.legendNotesHeight = r(NotesSzRe);
    o.legendHScaleBar = HScaleBarCb->isChecked();
    o.legendHTickStyle = HScaleDownRb->isChecked() ? 2 : HScaleBothRb->isChecked() ? 3 : 1;
    o.legendHLabelHeight = r(ScaleSzRe);
    o.legendHMinimum = r(MinimumRe);
    o.legendHMaximum = r(MaximumRe);
    o.legendHMajor = r(MajorRe);
    o.legendHMinor = r(MinorRe);
    o.legendVScaleBar = VScaleBarCb->isChecked();
    o.legendVPosition = CenteredRb->isChecked() ? 2 : RightSideRb->isChecked() ? 3 : 1;
    o.legendVLabelHeight = r(TextSzVScaleRe);
    o.legendVTop = r(TopVScaleRe);
    o.legendVBottom = r(BottomVScaleRe);
    o.legendVMajor = r(MajorVScaleRe);
    o.legendVMinor = r(MinorVScaleRe);
    return o;
}

bool TLegendFrm::confirmNumberBoxes()
{
    if (!kit::ConfirmNumberBoxes(*DialogNb->currentWidget()))
        return false;
    for (int page = 0; page < DialogNb->count(); ++page) {
        for (kit::TRealEdit* box : DialogNb->widget(page)->findChildren<kit::TRealEdit*>()) {
            // Disabled boxes are skipped; a box passes only when it is not empty and IsValidText
            // accepts its Value().
            if (!box->isEnabled() || (!box->text().isEmpty() && box->IsValidText(box->Value())))
                continue;
            // Put right where the user sees it.
            turnTo(page);
            // The first failing box is confirmed on its own page, and later boxes are not
            // examined.
            box->confirmValue();
            return false;
        }
    }
    return true;
}

void TLegendFrm::OKBtnClick()
{
    // The order matters: numbers are checked first, then the options are built, checked for
    // problems and for a file clash, the legend is written, and only then are the choices stored.
    if (!confirmNumberBoxes())
        return;
    const viewer::TGeneralOptions o = choices();
    // The same width value goes to legendProblem and to BuildLegend.
    const double width = viewer::LegendWidth(o, m_e, WidthRe->numericValue());
    if (const auto problem = viewer::legendProblem(o, m_e, width)) {
        platform::prompter().warning(problem->message);
        // A Width problem shows page 6, an HScaleBar problem page 5, and any other problem page 7.
        turnTo(problem->page == viewer::LegendProblem::Width       ? 6
               : problem->page == viewer::LegendProblem::HScaleBar ? 5
                                                                   : 7);
        return;
    }
    // The logo is read while the legend is written: a legend file of its
    // name would put the legend in place of the bitmap.
    if (o.legendLogo) {
        // The check runs only when the logo is on.
        if (const auto clash = kit::OutputClash({{QStringLiteral("the logo"), platform::fromWindows1252(o.legendLogoFile)}},
                                                {{QStringLiteral("the legend file"), m_file}})) {
            platform::prompter().error(*clash);
            turnTo(1);
            return;
        }
    }
    try {
        // A failure here closes the dialog by rejecting it, with the general options left as they
        // were.
        viewer::BuildLegend(m_file, o, m_e, width);
    } catch (const std::exception&) {
        platform::prompter().error(QStringLiteral("Unable to create or show the Legend dialog."));
        reject();
        return;
    }
    // The stored options become o, except for the font name, which keeps the value the general
    // options already hold.
    const QByteArray font = viewer::GeneralOptions().legendFontName;
    viewer::GeneralOptions() = o;
    viewer::GeneralOptions().legendFontName = font;
    accept();
}

bool ShowLegendDialog(const QString& fileName, double xmin, double xmax, double ymin, double ymax, QWidget* parent)
{
    // The extents are passed in the order xmin, xmax, ymin, ymax, and the result is true only when
    // OK wrote the legend.
    TLegendFrm f(fileName, LegendExtents{xmin, xmax, ymin, ymax}, parent);
    return f.exec() == QDialog::Accepted;
}

}  // namespace viewer
