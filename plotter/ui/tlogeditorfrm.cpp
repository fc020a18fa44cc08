#include "plotter/ui/tlogeditorfrm.h"

#include "base/error.h"
#include "kit/programdirs.h"
#include "platform/exceptionreport.h"
#include "platform/prompter.h"
#include "plotter/datafile/datafile.h"
#include "plotter/datafile/interactivefiles.h"
#include "plotter/datafile/logedsettings.h"
#include "graphics/ui/tlogformatopendlg.h"
#include "plotter/ui/tdepthdlg.h"
#include "plotter/ui/tentnamefrm.h"
#include "plotter/ui/toptionsfrm.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace plot {

DataGridModel::DataGridModel(DataDocument& doc, int pageIndex, QObject* parent)
    : QAbstractTableModel(parent), m_doc(doc), m_page(pageIndex)
{
}

int DataGridModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_doc.page(m_page).grid().rowCount();
}

int DataGridModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_doc.page(m_page).grid().columnCount();
}

QVariant DataGridModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    return m_doc.page(m_page).grid().cell(index.row() + 1, index.column());
}

QVariant DataGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Vertical)
        return section + 1;
    return m_doc.page(m_page).grid().headers().value(section);
}

Qt::ItemFlags DataGridModel::flags(const QModelIndex& index) const
{
    return QAbstractTableModel::flags(index) | Qt::ItemIsEditable;
}

bool DataGridModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || role != Qt::EditRole)
        return false;
    const QString text = value.toString();
    const QString refusal = m_doc.cellRefusal(m_page, index.column(), text);
    if (!refusal.isEmpty()) {
        platform::prompter().error(refusal);
        return false;
    }
    if (m_doc.page(m_page).grid().cell(index.row() + 1, index.column()) == text)
        return true;
    m_doc.setCell(m_page, index.row() + 1, index.column(), text);
    emit dataChanged(index, index);
    emit cellEdited();
    return true;
}

}  // namespace plot

namespace {

const QString Untitled = QStringLiteral("untitled");
const QString DataFilter = QStringLiteral("Data Files (*.dat)|*.dat|All Files (*.*)|*.*");
constexpr int HistoryCount = 4;

bool fileExists(const QString& name)
{
    return !name.isEmpty() && QFileInfo(name).isFile();
}

}  // namespace

TLogEditorFrm::TLogEditorFrm(QWidget* parent) : QMainWindow(parent), m_fileName(Untitled)
{
    setObjectName(QStringLiteral("TLogEditorFrm"));
    const plot::LogEdRect& r = plot::LogEdSettings.editorRect;
    if (r.width > 0 && r.height > 0)
        setGeometry(r.left, r.top, r.width, r.height);
    else
        resize(800, 600);

    m_dialogs.depth = [](int helpContext) { return RunDepthDialog(helpContext); };
    m_dialogs.options = [](int page) { return RunOptionsDialog(page); };
    m_dialogs.entityName = [](QString& name, const QString& caption) { return AskEntityName(name, caption); };
    m_dialogs.formatFile = [](QString& fileName, int helpContext) {
        return OpenFormatFileDialog(fileName, helpContext, plot::LogEdSettings.formatFile);
    };
    buildMenus();
    buildToolBar();

    TabPC = new QTabWidget(this);
    TabPC->setObjectName(QStringLiteral("TabPC"));
    TabPC->setUsesScrollButtons(plot::LogEdSettings.scrollingTabs);
    setCentralWidget(TabPC);
    connect(TabPC, &QTabWidget::currentChanged, this, [this](int i) { onTabChanged(i); });

    for (int i = 0; i < 5; ++i) {
        auto* label = new QLabel(this);
        label->setFrameShape(QFrame::Panel);
        label->setFrameShadow(QFrame::Sunken);
        statusBar()->addWidget(label, i == 4 ? 1 : 0);
        m_panels.push_back(label);
    }
    m_panels[3]->setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("MMODIFIEDM")));
    // A double click on the status bar opens the options.
    statusBar()->installEventFilter(this);
    for (QLabel* label : m_panels)
        label->installEventFilter(this);

    m_doc.setTerminator(plot::LogEdSettings.terminator);
    RebuildPages();
    UpdateHistoryMenu();
    UpdateCaptionAndStatus();
}

TLogEditorFrm::~TLogEditorFrm()
{
    // However the program ends (a close, or the event loop told to quit),
    // the compile's working files go with the window that made them.
    plot::RemoveInteractiveFiles();
}

QTableView* TLogEditorFrm::gridView(int pageIndex) const
{
    return pageIndex >= 0 && pageIndex < int(m_views.size()) ? m_views[size_t(pageIndex)] : nullptr;
}

void TLogEditorFrm::RebuildPages()
{
    m_rebuilding = true;
    while (TabPC->count() > 0) {
        QWidget* w = TabPC->widget(0);
        TabPC->removeTab(0);
        delete w;
    }
    m_views.clear();
    CommentsMem = nullptr;
    for (int i = 0; i < m_doc.pageCount(); ++i) {
        const plot::DataPage& page = m_doc.page(i);
        auto* view = new QTableView;
        auto* model = new plot::DataGridModel(m_doc, i, view);
        view->setModel(model);
        view->setObjectName(page.identifier());
        view->horizontalHeader()->setDefaultSectionSize(80);
        connect(model, &plot::DataGridModel::cellEdited, this, [this] { markModified(); });
        connect(view->selectionModel(), &QItemSelectionModel::currentChanged, this,
                [this](const QModelIndex&, const QModelIndex&) { UpdateCaptionAndStatus(); });
        m_views.push_back(view);
        if (page.kind() == plot::PageKind::Setup) {
            auto* holder = new QWidget;
            auto* layout = new QVBoxLayout(holder);
            view->setMaximumHeight(view->horizontalHeader()->sizeHint().height()
                                   + 2 * view->verticalHeader()->defaultSectionSize());
            layout->addWidget(view);
            layout->addWidget(new QLabel(tr("Comments"), holder));
            CommentsMem = new QPlainTextEdit(holder);
            CommentsMem->setObjectName(QStringLiteral("CommentsMem"));
            CommentsMem->setPlainText(m_doc.comments().join(QLatin1Char('\n')));
            connect(CommentsMem, &QPlainTextEdit::textChanged, this, [this] {
                if (m_rebuilding)
                    return;
                m_doc.setCommentsText(CommentsMem->toPlainText());
                markModified();
            });
            layout->addWidget(CommentsMem, 1);
            TabPC->addTab(holder, QStringLiteral("&SETUP:"));
        } else {
            if (page.kind() == plot::PageKind::EditText)
                view->setColumnWidth(0, 20 * view->fontMetrics().horizontalAdvance(QLatin1Char('N')));
            view->horizontalHeader()->setStretchLastSection(page.kind() == plot::PageKind::EditText
                                                            || page.kind() == plot::PageKind::Lith
                                                            || page.kind() == plot::PageKind::TextColumn
                                                            || page.kind() == plot::PageKind::Bitmap
                                                            || page.kind() == plot::PageKind::WellColumn);
            TabPC->addTab(view, page.kind() == plot::PageKind::EditText ? QStringLiteral("EDIT-TEXT:")
                                                                        : page.caption());
        }
    }
    TabPC->setCurrentIndex(m_doc.activePage());
    m_rebuilding = false;
    UpdateCaptionAndStatus();
}

void TLogEditorFrm::onTabChanged(int index)
{
    if (m_rebuilding || index < 0)
        return;
    m_doc.setActivePage(index);
    UpdateCaptionAndStatus();
}

void TLogEditorFrm::markModified()
{
    m_doc.setModified(true);
    UpdateCaptionAndStatus();
}

void TLogEditorFrm::UpdateCaptionAndStatus()
{
    setWindowTitle(QStringLiteral("Kernavo98 - ") + m_fileName);
    if (m_panels.empty())
        return;
    int row = 0;
    if (QTableView* v = gridView(TabPC->currentIndex()); v && v->currentIndex().isValid())
        row = v->currentIndex().row() + 1;
    m_panels[0]->setText(QStringLiteral("Row = %1").arg(row));
    const auto& s = plot::LogEdSettings;
    const double scale = s.unitsInches ? s.scale : s.scale / 2.54;
    m_panels[1]->setText(QString::asprintf("%.2f per %s", scale, s.unitsInches ? "in. " : "cm. "));
    m_panels[2]->setText(s.headerOnEveryPage ? QStringLiteral("MULTI") : QStringLiteral("SINGLE"));
    m_panels[3]->setText(m_doc.modified() ? QStringLiteral("MODIFIED") : QString());
    m_panels[4]->setText(s.formatFile);
}

// ---- recent files ----

void TLogEditorFrm::addRecentFile(const QString& fileName)
{
    auto& entries = plot::LogEdSettings.recentFiles;
    for (const QString& e : entries)
        if (e.compare(fileName, Qt::CaseInsensitive) == 0)
            return;
    for (QString& e : entries) {
        if (e.isEmpty() || !fileExists(e)) {
            e = fileName;
            return;
        }
    }
    for (int i = HistoryCount - 1; i > 0; --i)
        entries[size_t(i)] = entries[size_t(i - 1)];
    entries[0] = fileName;
}

void TLogEditorFrm::UpdateHistoryMenu()
{
    auto& entries = plot::LogEdSettings.recentFiles;
    int shown = 0;
    for (QString& e : entries) {
        if (e.isEmpty())
            continue;
        if (!fileExists(e)) {
            e.clear();
            continue;
        }
        QAction* a = HistoryItems[size_t(shown)];
        a->setText(QStringLiteral("&%1 %2").arg(shown + 1).arg(e));
        a->setData(e);
        a->setVisible(true);
        ++shown;
    }
    for (int i = shown; i < HistoryCount; ++i)
        HistoryItems[size_t(i)]->setVisible(false);
    m_historySeparator->setVisible(shown > 0);
}

// ---- file commands ----

bool TLogEditorFrm::askSaveModifications()
{
    if (!m_doc.modified())
        return true;
    const platform::Answer a = platform::prompter().ask(
        QStringLiteral("Save modifications to [%1]?").arg(m_fileName), platform::Buttons::YesNoCancel);
    if (a == platform::Answer::Cancel)
        return false;
    if (a == platform::Answer::Yes) {
        Save1Click();
        // A cancelled Save As leaves the changes unsaved: stop there.
        if (m_doc.modified())
            return false;
    }
    return true;
}

void TLogEditorFrm::New1Click()
{
    if (!askSaveModifications())
        return;
    m_doc.clear();
    m_doc.setModified(false);
    m_fileName = Untitled;
    m_templateFormatFile.clear();
    RebuildPages();
}

bool TLogEditorFrm::loadFile(const QString& fileName)
{
    plot::DataDocument fresh;
    fresh.setTerminator(plot::LogEdSettings.terminator);
    try {
        plot::ReadDataFile(fresh, fileName);
    } catch (...) {
        platform::reportCurrentException();
        return false;
    }
    fresh.setModified(false);
    m_doc = std::move(fresh);
    m_fileName = fileName;
    RebuildPages();
    return true;
}

void TLogEditorFrm::Open1Click()
{
    if (!askSaveModifications())
        return;
    platform::FileDialogRequest request;
    request.title = QStringLiteral("Open");
    request.filter = DataFilter;
    request.defaultExtension = QStringLiteral("dat");
    const auto name = platform::prompter().openFileName(request);
    if (!name)
        return;
    QDir::setCurrent(QFileInfo(*name).absolutePath());
    if (!loadFile(*name))
        return;
    addRecentFile(*name);
    m_templateFormatFile.clear();
    UpdateHistoryMenu();
    UpdateCaptionAndStatus();
}

void TLogEditorFrm::HistMnuClick(int entry)
{
    if (entry < 0 || entry >= HistoryCount)
        return;
    const QString name = HistoryItems[size_t(entry)]->data().toString();
    if (name.isEmpty() || !askSaveModifications())
        return;
    if (!loadFile(name))
        return;
    QDir::setCurrent(QFileInfo(name).absolutePath());
    m_templateFormatFile.clear();
    UpdateCaptionAndStatus();
}

bool TLogEditorFrm::saveTo(const QString& fileName)
{
    try {
        plot::WriteDataFile(m_doc, fileName, true);
    } catch (...) {
        platform::reportCurrentException();
        return false;
    }
    m_fileName = fileName;
    m_doc.setModified(false);
    // Read it back so the pages show exactly what the file holds.
    if (!m_closing)
        loadFile(fileName);
    UpdateCaptionAndStatus();
    return true;
}

void TLogEditorFrm::Save1Click()
{
    if (m_fileName == Untitled) {
        SaveAs1Click();
        return;
    }
    saveTo(m_fileName);
}

void TLogEditorFrm::SaveAs1Click()
{
    platform::FileDialogRequest request;
    request.title = QStringLiteral("Save As");
    request.filter = DataFilter;
    request.defaultExtension = QStringLiteral("dat");
    request.mustExist = false;
    request.overwritePrompt = true;
    if (m_fileName != Untitled)
        request.initialName = m_fileName;
    const auto name = platform::prompter().saveFileName(request);
    if (!name)
        return;
    if (saveTo(*name)) {
        addRecentFile(*name);
        UpdateHistoryMenu();
    }
}

void TLogEditorFrm::Exit1Click()
{
    close();
}

void TLogEditorFrm::closeEvent(QCloseEvent* event)
{
    m_closing = true;
    if (!askSaveModifications()) {
        m_closing = false;
        event->ignore();
        return;
    }
    // The plot window ends with the program; its question about an unsaved
    // plot can still stop the closing.
    if (m_plotWindow && m_plotWindow->isVisible() && !m_plotWindow->close()) {
        m_closing = false;
        event->ignore();
        return;
    }
    const QString dir = kit::ProgramDir();
    plot::RemoveInteractiveFiles();
    const QRect g = geometry();
    plot::LogEdSettings.editorRect = plot::LogEdRect{g.top(), g.left(), g.width(), g.height()};
    try {
        plot::SaveLogEdSettings(plot::LogEdSettings, dir);
    } catch (...) {
        platform::reportCurrentException();
    }
    event->accept();
}

void TLogEditorFrm::openCommandLine(const QStringList& arguments)
{
    if (arguments.isEmpty())
        return;
    const QString arg = arguments.front();
    if (arg.startsWith(QStringLiteral("BATCH="), Qt::CaseInsensitive)) {
        m_batchPending = true;
        m_batchFile = arg.mid(6);
    } else if (fileExists(arg)) {
        loadFile(arg);
    } else {
        platform::prompter().error(QStringLiteral("Invalid command or filename parameter: ") + arg);
    }
    m_doc.setModified(false);
    UpdateCaptionAndStatus();
}
