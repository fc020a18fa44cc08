/*
 * Provides the Qt widget that serves as the StatusSink. Construction builds the list, the gauge
 * and the Cancel button, then sizes the window against the primary screen. layoutPanel reruns on
 * every resize to keep the bottom panel in place. CreateStatusWindow and DestroyStatusWindow
 * manage one instance through a QPointer that nulls itself when the form is deleted, and the
 * destructor uninstalls the sink. A Cancel click is forwarded to CancelButtonClick in the status
 * logic.
 */
#include "kit/ui/statusform.h"

#include "kit/appsettings.h"

#include <QApplication>
#include <QListWidget>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <cmath>

namespace kit {

namespace {

constexpr int kPanelHeight = 27;
constexpr int kButtonWidth = 76;
constexpr int kButtonHeight = 27;

// QPointer becomes null if the form is deleted elsewhere, so StatusForm and DestroyStatusWindow
// never see a dangling pointer.
QPointer<TStatusForm> g_form;

}  // namespace

// CustomizeWindowHint with only WindowTitleHint shows a title bar without the default system
// buttons.
TStatusForm::TStatusForm(bool large, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      m_large(large)
{
    setWindowTitle(QStringLiteral("Please stand-by ..."));

    m_memo = new QListWidget(this);
    m_memo->setSelectionMode(QAbstractItemView::NoSelection);
    m_memo->setFocusPolicy(Qt::NoFocus);
    m_memo->setWordWrap(true);
    // The list and panel show the wait cursor; the Cancel button alone keeps the arrow.
    m_memo->setCursor(Qt::WaitCursor);
    QPalette pal = m_memo->palette();
    pal.setColor(QPalette::Base, large ? QColor(Qt::yellow) : QColor(Qt::white));
    pal.setColor(QPalette::Text, Qt::black);
    m_memo->setPalette(pal);

    m_panel = new QWidget(this);
    m_panel->setCursor(Qt::WaitCursor);
    m_gauge = new QProgressBar(m_panel);
    m_gauge->setRange(0, 100);
    m_gauge->setValue(0);
    m_gauge->setTextVisible(false);
    QPalette gp = m_gauge->palette();
    gp.setColor(QPalette::Highlight, Qt::blue);
    m_gauge->setPalette(gp);

    m_cancel = new QPushButton(QStringLiteral("&Cancel"), m_panel);
    m_cancel->setToolTip(QStringLiteral("Cancel current operation."));
    m_cancel->setFixedSize(kButtonWidth, kButtonHeight);
    m_cancel->setCursor(Qt::ArrowCursor);
    // CancelButtonClick sets the request flag and hides this window through the installed sink.
    connect(m_cancel, &QPushButton::clicked, this, [] { CancelButtonClick(); });

    // layoutPanel is called directly so the children are laid out at once.
    placeOnScreen();
    layoutPanel();
}

TStatusForm::~TStatusForm()
{
    // Status calls after the window is gone must find no window.
    if (StatusSinkInstalled() == this)
        SetStatusSink(nullptr);
}

void TStatusForm::placeOnScreen()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Falls back to 1024 x 768 when no primary screen exists.
    const QRect s = screen ? screen->geometry() : QRect(0, 0, 1024, 768);
    // On a 1920 x 1080 screen, w = 549. The small window is then 549 x 360 at top 686, and the
    // large one is 515 x 1080 at top 0; both sit flush against the right edge.
    const int w = int(std::nearbyint(s.width() * 2.0 / 7.0));
    int width, height, top;
    if (m_large) {
        width = w - 34;
        height = s.height();
        top = 0;
    } else {
        width = w;
        height = int(std::nearbyint(s.height() / 3.0));
        top = s.height() - height - 34;
    }
    setGeometry(s.x() + s.width() - width, s.y() + top, width, height);
}

void TStatusForm::layoutPanel()
{
    const int w = width();
    const int h = height();
    // Clamping keeps sizes non-negative when the window is shorter than the panel.
    m_memo->setGeometry(0, 0, w, std::max(0, h - kPanelHeight));
    m_panel->setGeometry(0, std::max(0, h - kPanelHeight), w, kPanelHeight);
    // The large variant leaves 10 pixels right of the button. The gauge fills everything left of
    // it, for example 473 pixels in a 549-pixel window.
    const int buttonLeft = std::max(0, w - kButtonWidth - (m_large ? 10 : 0));
    m_cancel->move(buttonLeft, 0);
    m_gauge->setGeometry(0, 0, buttonLeft, kPanelHeight);
}

void TStatusForm::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layoutPanel();
}

void TStatusForm::showWindow()
{
    if (!isVisible())
        show();
}

void TStatusForm::hideWindow()
{
    hide();
}

void TStatusForm::clearLines()
{
    m_memo->clear();
}

void TStatusForm::appendLine(const QString& text)
{
    auto* item = new QListWidgetItem(text, m_memo);
    item->setTextAlignment(Qt::AlignCenter);
    m_memo->scrollToItem(item);
}

void TStatusForm::setCaption(const QString& caption)
{
    setWindowTitle(caption);
}

void TStatusForm::setGauge(int percent)
{
    // The gauge ignores values outside its range; beyond the end shows full.
    m_gauge->setValue(std::clamp(percent, 0, 100));
}

void TStatusForm::processEvents()
{
    QCoreApplication::processEvents();
}

TStatusForm* CreateStatusWindow()
{
    // Destroying any previous window first leaves only one installed form. ResetStatus clears the
    // cancel flag and the line count.
    DestroyStatusWindow();
    ResetStatus();
    auto* form = new TStatusForm(AppSettings().largeStatusWindow());
    g_form = form;
    SetStatusSink(form);
    if (qApp)
        QObject::connect(qApp, &QCoreApplication::aboutToQuit, form, [] { DestroyStatusWindow(); });
    form->show();
    return form;
}

void DestroyStatusWindow()
{
    // Deleting a null pointer does nothing. The destructor uninstalls the sink before the pointer
    // is cleared.
    delete g_form.data();
    g_form = nullptr;
}

TStatusForm* StatusForm()
{
    return g_form.data();
}

}  // namespace kit
