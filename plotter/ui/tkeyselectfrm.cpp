/*
 * Shows a tool window that lists the keywords of the settings' keyword file, previews each
 * keyword's pattern from the settings' pattern library, and passes the keyword picked to a
 * callback stored by ShowKeySelector. Showing the window, or any ShowKeySelector overload, runs
 * loadKeys, which fills m_keys and the list once until unload clears them. Every close unloads, so
 * the next showing reads both files again. A row change draws the pattern into m_image. For the
 * percent dialog, lendTo reparents the window to that dialog, and comeHome closes it and gives it
 * back to its first parent when the dialog emits closing.
 */
#include "plotter/ui/tkeyselectfrm.h"

#include "graphics/drawlibrary.h"
#include "graphics/librarystrokes.h"
#include "platform/paintercanvas.h"
#include "platform/prompter.h"
#include "plotter/datafile/logedsettings.h"
#include "plotter/ui/dialogparts.h"
#include "plotter/ui/tkeyeditdlg.h"
#include "plotter/ui/tpatpercfrm.h"

#include <QAbstractItemView>
#include <QCloseEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <exception>

namespace plot {

namespace {
constexpr int ImageW = 120, ImageH = 90;
}

// Qt::Tool makes this a tool window; the preview image is the fixed 120 by 90 size of the label
// that shows it.
TKeySelectFrm::TKeySelectFrm(QWidget* parent) : QWidget(parent, Qt::Tool), m_image(ImageW, ImageH, QImage::Format_RGB32)
{
    setWindowTitle(QStringLiteral("Lithology Selector - ") + plot::LogEdSettings.keywordFile);
    move(plot::LogEdSettings.keywordSelectorLeft, plot::LogEdSettings.keywordSelectorTop);
    resize(300, 360);
    auto* layout = new QHBoxLayout(this);
    KeyViewLb = new QListWidget(this);
    layout->addWidget(KeyViewLb, 1);
    auto* right = new QVBoxLayout;
    PatternImg = new QLabel(this);
    PatternImg->setFixedSize(ImageW, ImageH);
    right->addWidget(PatternImg);
    SelectBtn = new QPushButton(QStringLiteral("&Select"), this);
    EditBtn = new QPushButton(QStringLiteral("Edit Keywords"), this);
    CloseBtn = new QPushButton(QStringLiteral("&Close"), this);
    auto* help = new QPushButton(QStringLiteral("&Help"), this);
    right->addWidget(SelectBtn);
    right->addWidget(EditBtn);
    right->addStretch();
    right->addWidget(CloseBtn);
    right->addWidget(help);
    layout->addLayout(right);
    m_image.fill(Qt::white);
    PatternImg->setPixmap(QPixmap::fromImage(m_image));

    // A row change only redraws the preview, while a double click does the same as Select.
    connect(KeyViewLb, &QListWidget::currentRowChanged, this, [this] { KeyViewLbClick(); });
    connect(KeyViewLb, &QListWidget::itemDoubleClicked, this, [this] { SelectBtnClick(); });
    connect(SelectBtn, &QPushButton::clicked, this, [this] { SelectBtnClick(); });
    connect(CloseBtn, &QPushButton::clicked, this, [this] { CloseBtnClick(); });
    connect(EditBtn, &QPushButton::clicked, this, [this] { EditBtnClick(); });
    connect(help, &QPushButton::clicked, this, [] { plot::showHelpContext(82); });
}

TKeySelectFrm::~TKeySelectFrm()
{
    if (m_lentTo)
        disconnect(m_lentTo, nullptr, this, nullptr);
    m_patterns.Close();
}

// Clears everything loadKeys fills and resets m_loaded, so the next loadKeys reads the files
// again. Clearing the list sends row -1, which KeyViewLbClick ignores.
void TKeySelectFrm::unload()
{
    m_patterns.Close();
    m_keys.clear();
    KeyViewLb->clear();
    m_loaded = false;
}

void TKeySelectFrm::loadKeys()
{
    // Once loaded, showing the window again does not reread the files.
    if (m_loaded)
        return;
    // Drops what a failed earlier attempt may have left behind.
    unload();
    setWindowTitle(QStringLiteral("Lithology Selector - ") + plot::LogEdSettings.keywordFile);
    const QString library = plot::LogEdSettings.patternLibrary;
    const QString keyFile = plot::LogEdSettings.keywordFile;
    // On a missing file the error is shown and m_loaded stays false, so the next showing tries
    // again.
    if (!QFileInfo::exists(library)) {
        platform::prompter().error(QStringLiteral("File [") + library + QStringLiteral("] is missing."));
        return;
    }
    if (!QFileInfo::exists(keyFile)) {
        platform::prompter().error(QStringLiteral("File [") + keyFile + QStringLiteral("] is missing."));
        return;
    }
    // A read error clears the keys read so far, so the list never shows part of a file.
    try {
        for (const plot::TKeyRec& r : plot::readKeyFile(keyFile))
            m_keys.emplace_back(r);
    } catch (const std::exception&) {
        m_keys.clear();
        platform::prompter().error(QStringLiteral("Can't open or read from the keyword file [") + keyFile
                                   + QStringLiteral("]."));
        return;
    }
    // The library is opened only after the keys were read. If it fails, the keys are dropped and
    // the list stays empty.
    if (!m_patterns.Open(library)) {
        m_keys.clear();
        platform::prompter().error(QStringLiteral("Can't open from file [") + library + QStringLiteral("]."));
        return;
    }
    // List rows follow m_keys in order, so a row number indexes m_keys directly in KeyViewLbClick
    // and SelectBtnClick.
    for (const plot::TKey& k : m_keys)
        KeyViewLb->addItem(k.keyword());
    m_loaded = true;
}

void TKeySelectFrm::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // ShowKeySelector calls loadKeys again after show(); that second call returns at once when
    // this one succeeded.
    loadKeys();
}

void TKeySelectFrm::ShowKeySelector(const QString& keyword, QObject* guard, std::function<void(const QString&)> take)
{
    // m_guard becomes null when the target is destroyed, and SelectBtnClick then stops calling
    // m_take.
    m_guard = guard;
    m_take = std::move(take);
    show();
    raise();
    loadKeys();
    // An empty keyword leaves the current row, and its preview, as they were.
    if (keyword.isEmpty())
        return;
    // The first keyword equal to the trimmed text, ignoring case, is selected: " sand " finds
    // "Sand". With no match the selection stays. The explicit KeyViewLbClick redraws even when the
    // row was already current and no signal came.
    for (int i = 0; i < int(m_keys.size()); ++i) {
        if (m_keys[size_t(i)].keyword().compare(keyword.trimmed(), Qt::CaseInsensitive) == 0) {
            KeyViewLb->setCurrentRow(i);
            KeyViewLbClick();
            break;
        }
    }
}

void TKeySelectFrm::ShowKeySelector(const QString& keyword, QAbstractItemView* grid, int mode,
                                    std::function<void()> modified)
{
    // Lithology and Description, or Material, in the grid's columns.
    const int column = mode == 1 ? 2 : 4;
    // The callback outlives this call, so it holds the grid through a QPointer and does nothing
    // once the grid is gone.
    QPointer<QAbstractItemView> view(grid);
    ShowKeySelector(keyword, grid, [view, column, mode, modified](const QString& k) {
        // Writes only when the grid has a valid current cell, into that cell's row.
        if (!view || !view->model() || !view->currentIndex().isValid())
            return;
        const int row = view->currentIndex().row();
        view->model()->setData(view->model()->index(row, column), k);
        // In mode 1 the current cell moves from column 2 to column 3 after the write.
        if (mode == 1)
            view->setCurrentIndex(view->model()->index(row, column + 1));
        if (modified)
            modified();
        // Focus goes back to the grid so typing continues there.
        view->activateWindow();
        view->setFocus();
    });
}

// Lending again to the same dialog changes nothing. A different dialog first gets the window back
// from any earlier one, then remembers the present parent as home.
void TKeySelectFrm::lendTo(TPatPercFrm* dialog)
{
    if (m_lentTo == dialog)
        return;
    comeHome();
    m_home = parentWidget();
    m_lentTo = dialog;
    // The position is saved before setParent and restored after it, so the window stays where it
    // was on screen. The flags are passed on so it stays a tool window.
    const QPoint at = pos();
    setParent(dialog, windowFlags());
    move(at);
    // When the percent dialog closes, the window returns to its home parent.
    connect(dialog, &TPatPercFrm::closing, this, &TKeySelectFrm::comeHome);
}

void TKeySelectFrm::comeHome()
{
    if (!m_lentTo)
        return;
    // The connection is dropped and m_lentTo cleared first, so a second closing signal returns at
    // once.
    disconnect(m_lentTo, nullptr, this, nullptr);
    m_lentTo = nullptr;
    // Closing the percent dialog closes the selector.
    close();
    const QPoint at = pos();
    // If the home parent is gone, the selector becomes a parentless window.
    setParent(m_home, windowFlags());
    move(at);
}

void TKeySelectFrm::ShowKeySelector(const QString& keyword, TPatPercFrm* list)
{
    // Reparented before the inner ShowKeySelector calls show(), because setParent hides a widget
    // and the window must belong to the modal dialog to stay usable.
    lendTo(list);
    QPointer<TPatPercFrm> target(list);
    ShowKeySelector(keyword, list, [target](const QString& k) {
        if (!target)
            return;
        // addKeyword refuses when the list already holds TPatPercFrm::MaxKeywords entries; the
        // user is then warned.
        if (!target->addKeyword(k))
            platform::prompter().warning(QStringLiteral("Can't add [%1], the maximum (%2) has been reached.")
                                             .arg(k)
                                             .arg(TPatPercFrm::MaxKeywords));
    });
}

void TKeySelectFrm::KeyViewLbClick()
{
    const int row = KeyViewLb->currentRow();
    // Row -1 comes from an empty or cleared list.
    if (row < 0 || row >= int(m_keys.size()))
        return;
    drawPattern(m_keys[size_t(row)].rec());
}

// Fills the image white and draws a frame with pen colour 0 and no fill. The keyword's pattern is
// tiled inside the frame only when the library is open, the pattern number is in range and Get
// finds it. Tiles are rec.density × 0.02 × screen ppi pixels: density 50 at 96 ppi gives 96.
void TKeySelectFrm::drawPattern(const plot::TKeyRec& rec)
{
    m_image.fill(Qt::white);
    {
        platform::PainterCanvas canvas(&m_image);
        platform::Pen pen;
        pen.color = 0;
        canvas.setPen(pen);
        platform::Brush brush;
        brush.style = platform::BrushStyle::Null;
        canvas.setBrush(brush);
        canvas.rectangle(0, 0, ImageW, ImageH);
        if (m_patterns.isOpen() && rec.pattern >= 0 && rec.pattern < m_patterns.count()
            && m_patterns.Get(rec.pattern)) {
            pen.color = rec.color;
            canvas.setPen(pen);
            const int ppi = gfx::ScreenPixelsPerInch();
            const double s = rec.density * 0.02 * ppi;
            // The clip keeps the tiles off the one-pixel frame.
            canvas.setClipRect({1, 1, ImageW - 1, ImageH - 1});
            gfx::drawPatternTiles(canvas, gfx::libraryPatternOf(m_patterns.rec()), 0, 0, ImageW, ImageH, s, s, ppi,
                                  ImageW);
            canvas.removeClip();
        }
    }
    // The inner block ends the canvas before the image is turned into the label's pixmap, so all
    // painting is finished by then.
    PatternImg->setPixmap(QPixmap::fromImage(m_image));
}

void TKeySelectFrm::SelectBtnClick()
{
    const int row = KeyViewLb->currentRow();
    // Nothing is passed without a row, a live target and a callback.
    if (row < 0 || row >= int(m_keys.size()) || !m_guard || !m_take)
        return;
    m_take(m_keys[size_t(row)].keyword());
}

void TKeySelectFrm::CloseBtnClick()
{
    // Only the Close button stores the window's position in the settings; other ways of closing do
    // not.
    plot::LogEdSettings.keywordSelectorLeft = x();
    plot::LogEdSettings.keywordSelectorTop = y();
    close();
}

void TKeySelectFrm::closeEvent(QCloseEvent* event)
{
    // Every close, including one from comeHome, unloads the keys and closes the library.
    unload();
    QWidget::closeEvent(event);
}

void TKeySelectFrm::EditBtnClick()
{
    // The keyword editor is modal. After OK the list is read again: unload comes first because
    // loadKeys returns at once while m_loaded is set.
    if (plot::ShowKeywordEditor(this)) {
        unload();
        loadKeys();
    }
}

}  // namespace plot
