#include "designer/ui/tscrolltrack.h"

#include "designer/ui/areapaintbox.h"

#include <algorithm>

#include <QKeyEvent>
#include <QResizeEvent>
#include <QScrollBar>

namespace designer {

TScrollTrack::TScrollTrack(QWidget* parent) : QScrollArea(parent)
{
    setWidgetResizable(false);
    setFocusPolicy(Qt::StrongFocus);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    horizontalScrollBar()->setSingleStep(m_increment);
    verticalScrollBar()->setSingleStep(m_increment);
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, [this](int v) {
        if (m_quiet)
            return;
        m_horizPos = m_wantHoriz = v;
        emit OnHorizMove(this);
    });
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int v) {
        if (m_quiet)
            return;
        m_vertPos = m_wantVert = v;
        emit OnVertMove(this);
    });
}

void TScrollTrack::SetHorizPos(int pos)
{
    // A hidden area (the other header page, the footer) keeps the client
    // size it had when last shown, or none yet: its bar takes the position
    // as far as the page reaches, and the client it gets when shown limits it.
    m_wantHoriz = pos;
    if (!isVisible())
        horizontalScrollBar()->setRange(0, std::max(horizontalScrollBar()->maximum(), HorzRange()));
    m_quiet = true;
    horizontalScrollBar()->setValue(pos);
    m_quiet = false;
    m_horizPos = horizontalScrollBar()->value();
}

void TScrollTrack::SetVertPos(int pos)
{
    m_wantVert = pos;
    if (!isVisible())
        verticalScrollBar()->setRange(0, std::max(verticalScrollBar()->maximum(), VertRange()));
    m_quiet = true;
    verticalScrollBar()->setValue(pos);
    m_quiet = false;
    m_vertPos = verticalScrollBar()->value();
}

void TScrollTrack::keepPositions()
{
    // Laid out anew, the bars may have cut a position that the client now
    // has room for; a cut that stands was reported as a move already.
    m_quiet = true;
    if (horizontalScrollBar()->value() != m_wantHoriz)
        horizontalScrollBar()->setValue(m_wantHoriz);
    if (verticalScrollBar()->value() != m_wantVert)
        verticalScrollBar()->setValue(m_wantVert);
    m_quiet = false;
    m_horizPos = horizontalScrollBar()->value();
    m_vertPos = verticalScrollBar()->value();
}

void TScrollTrack::SetHorzRange(int range)
{
    m_horzRange = std::max(0, range);
    fitContent();
}

void TScrollTrack::SetVertRange(int range)
{
    m_vertRange = std::max(0, range);
    fitContent();
}

void TScrollTrack::SetHorzReach(int reach)
{
    if (reach == m_horzReach)
        return;
    m_horzReach = std::max(0, reach);
    fitContent();
}

void TScrollTrack::fitContent()
{
    QWidget* content = widget();
    if (!content)
        return;
    // Wider than the page only by what the client shows beyond it and the
    // reach: the bars scroll over the page and as far as the reach.
    const QSize client = viewport()->size();
    if (auto* page = qobject_cast<AreaPaintBox*>(content))
        page->setPageSize(QSize(m_horzRange, m_vertRange));
    content->resize(std::max(m_horzRange, client.width() + m_horzReach), std::max(m_vertRange, client.height()));
}

void TScrollTrack::resizeEvent(QResizeEvent* e)
{
    QScrollArea::resizeEvent(e);
    fitContent();
    emit OnClientResize(this);
    keepPositions();
}

void TScrollTrack::PlaceChild(QWidget* child, int left, int top) const
{
    child->move(left + m_horizPos, top + m_vertPos);
}

void TScrollTrack::moveHoriz(int pos)
{
    horizontalScrollBar()->setValue(pos);
    // The bar reports only changes; the position is reported either way.
    if (m_horizPos != horizontalScrollBar()->value()) {
        m_horizPos = horizontalScrollBar()->value();
        emit OnHorizMove(this);
    }
}

void TScrollTrack::moveVert(int pos)
{
    verticalScrollBar()->setValue(pos);
    if (m_vertPos != verticalScrollBar()->value()) {
        m_vertPos = verticalScrollBar()->value();
        emit OnVertMove(this);
    }
}

void TScrollTrack::keyPressEvent(QKeyEvent* e)
{
    const int h = horizontalScrollBar()->value();
    const int v = verticalScrollBar()->value();
    const int hRange = HorzRange();
    const int vRange = VertRange();
    const int clientW = viewport()->width();
    const int clientH = viewport()->height();
    switch (e->key()) {
    case Qt::Key_Left:
        moveHoriz(std::max(0, h - m_increment));
        break;
    case Qt::Key_Right:
        moveHoriz(std::min(hRange, h + m_increment));
        break;
    case Qt::Key_Up:
        moveVert(std::max(0, v - m_increment));
        break;
    case Qt::Key_Down:
        moveVert(std::min(vRange, v + m_increment));
        break;
    case Qt::Key_PageUp:
        moveVert(v < clientH ? 0 : v - clientH);
        break;
    case Qt::Key_PageDown:
        moveVert(vRange - clientH > v ? v + clientH : vRange);
        break;
    case Qt::Key_Home:
        if (h >= 1)
            moveHoriz(0);
        else if (v > 0)
            moveVert(0);
        break;
    case Qt::Key_End:
        // The bar reaches the page's end, or the window's reach beyond it.
        if (std::max(hRange - clientW, horizontalScrollBar()->maximum()) > h)
            moveHoriz(std::max(hRange, horizontalScrollBar()->maximum()));
        else if (vRange - clientH > v)
            moveVert(vRange);
        break;
    default:
        QScrollArea::keyPressEvent(e);
        return;
    }
    e->accept();
}

}  // namespace designer
