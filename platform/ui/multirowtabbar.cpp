#include "platform/ui/multirowtabbar.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QStyleOptionTab>
#include <QStylePainter>
#include <QToolTip>

namespace platform {

MultiRowTabBar::MultiRowTabBar(QWidget* parent) : QTabBar(parent)
{
    setMouseTracking(true);
}

void MultiRowTabBar::setMultiRow(bool on)
{
    m_multiRow = on;
    setUsesScrollButtons(!on);
    setElideMode(Qt::ElideNone);
    m_hover = -1;
    updateGeometry();
    update();
}

int MultiRowTabBar::availableWidth() const
{
    // Until the page control has placed the bar, the bar's own width is
    // stale; the page control's width is what the rows will get.
    const QWidget* host = parentWidget();
    const int w = host ? host->width() : width();
    return std::max(w, 1);
}

MultiRowTabBar::Layout MultiRowTabBar::layoutFor(int width) const
{
    Layout out;
    const int n = count();
    out.rects.resize(size_t(n));
    out.rowOf.resize(size_t(n));
    int x = 0;
    int row = 0;
    for (int i = 0; i < n; ++i) {
        const QSize s = tabSizeHint(i);
        out.rowHeight = std::max(out.rowHeight, s.height());
        if (x > 0 && x + s.width() > width) {
            ++row;
            x = 0;
        }
        out.rowOf[size_t(i)] = row;
        out.rects[size_t(i)] = QRect(x, 0, s.width(), s.height());
        x += s.width();
    }
    out.rows = n > 0 ? row + 1 : 1;
    if (out.rowHeight == 0)
        out.rowHeight = QTabBar::sizeHint().height();
    // The row of the current tab lies next to the page, the others keep
    // their order above it, as the old multi-line page controls showed
    // them: the current tab then joins its page.
    const int current = currentIndex();
    if (out.rows > 1 && current >= 0 && current < n) {
        const int currentRow = out.rowOf[size_t(current)];
        for (int& r : out.rowOf)
            r = (r - currentRow - 1 + 2 * out.rows) % out.rows;
    }
    for (int i = 0; i < n; ++i)
        out.rects[size_t(i)].moveTop(out.rowOf[size_t(i)] * out.rowHeight);
    return out;
}

int MultiRowTabBar::rowCount() const
{
    return m_multiRow ? layoutFor(width()).rows : 1;
}

QRect MultiRowTabBar::wrappedTabRect(int index) const
{
    if (!m_multiRow)
        return tabRect(index);
    const Layout l = layoutFor(width());
    return index >= 0 && index < int(l.rects.size()) ? l.rects[size_t(index)] : QRect();
}

int MultiRowTabBar::wrappedTabAt(const QPoint& pos) const
{
    if (!m_multiRow)
        return tabAt(pos);
    const Layout l = layoutFor(width());
    for (int i = 0; i < int(l.rects.size()); ++i)
        if (l.rects[size_t(i)].contains(pos))
            return i;
    return -1;
}

QSize MultiRowTabBar::sizeHint() const
{
    if (!m_multiRow)
        return QTabBar::sizeHint();
    const int w = availableWidth();
    const Layout l = layoutFor(w);
    return QSize(w, l.rows * l.rowHeight);
}

QSize MultiRowTabBar::minimumSizeHint() const
{
    if (!m_multiRow)
        return QTabBar::minimumSizeHint();
    // Any width holds the tabs, one widest tab per row at the least; the
    // height is what the present width needs.
    int widest = 0;
    for (int i = 0; i < count(); ++i)
        widest = std::max(widest, tabSizeHint(i).width());
    const Layout l = layoutFor(availableWidth());
    return QSize(std::min(widest, availableWidth()), l.rows * l.rowHeight);
}

void MultiRowTabBar::tabLayoutChange()
{
    QTabBar::tabLayoutChange();
    if (m_multiRow)
        updateGeometry();
}

void MultiRowTabBar::resizeEvent(QResizeEvent* e)
{
    QTabBar::resizeEvent(e);
    if (!m_multiRow)
        return;
    // A new width may need another number of rows: the page control then
    // gives the bar another height.
    const int rows = layoutFor(width()).rows;
    if (rows != m_laidOutRows) {
        m_laidOutRows = rows;
        updateGeometry();
    }
}

void MultiRowTabBar::paintEvent(QPaintEvent* e)
{
    if (!m_multiRow) {
        QTabBar::paintEvent(e);
        return;
    }
    const Layout l = layoutFor(width());
    QStylePainter p(this);
    const int current = currentIndex();
    auto drawTab = [&](int i) {
        QStyleOptionTab opt;
        initStyleOption(&opt, i);
        opt.rect = l.rects[size_t(i)];
        const int row = l.rowOf[size_t(i)];
        const bool first = i == 0 || l.rowOf[size_t(i - 1)] != row;
        const bool last = i == count() - 1 || l.rowOf[size_t(i + 1)] != row;
        opt.position = first && last ? QStyleOptionTab::OnlyOneTab
                       : first       ? QStyleOptionTab::Beginning
                       : last        ? QStyleOptionTab::End
                                     : QStyleOptionTab::Middle;
        opt.selectedPosition = QStyleOptionTab::NotAdjacent;
        if (i == m_hover)
            opt.state |= QStyle::State_MouseOver;
        else
            opt.state &= ~QStyle::State_MouseOver;
        p.drawControl(QStyle::CE_TabBarTab, opt);
    };
    for (int i = 0; i < count(); ++i)
        if (i != current)
            drawTab(i);
    // The current tab last, so that its raised frame lies over its neighbours.
    if (current >= 0 && current < count())
        drawTab(current);
}

bool MultiRowTabBar::event(QEvent* e)
{
    if (m_multiRow) {
        switch (e->type()) {
        case QEvent::HoverEnter:
        case QEvent::HoverMove:
        case QEvent::HoverLeave: {
            // The base class tracks hovering over its own single-row
            // rectangles, which are not where the tabs are drawn.
            const int hover = e->type() == QEvent::HoverLeave
                                  ? -1
                                  : wrappedTabAt(static_cast<QHoverEvent*>(e)->position().toPoint());
            if (hover != m_hover) {
                m_hover = hover;
                update();
            }
            return true;
        }
        case QEvent::ToolTip: {
            const auto* help = static_cast<QHelpEvent*>(e);
            const int i = wrappedTabAt(help->pos());
            if (i >= 0 && !tabToolTip(i).isEmpty())
                QToolTip::showText(help->globalPos(), tabToolTip(i), this);
            else
                QToolTip::hideText();
            return true;
        }
        default:
            break;
        }
    }
    return QTabBar::event(e);
}

void MultiRowTabBar::mousePressEvent(QMouseEvent* e)
{
    if (!m_multiRow) {
        QTabBar::mousePressEvent(e);
        return;
    }
    if (e->button() != Qt::LeftButton) {
        e->ignore();
        return;
    }
    const int i = wrappedTabAt(e->position().toPoint());
    if (i >= 0 && isTabEnabled(i))
        setCurrentIndex(i);
    e->accept();
}

void MultiRowTabBar::mouseMoveEvent(QMouseEvent* e)
{
    if (!m_multiRow)
        QTabBar::mouseMoveEvent(e);
    else
        e->accept();
}

void MultiRowTabBar::mouseReleaseEvent(QMouseEvent* e)
{
    if (!m_multiRow)
        QTabBar::mouseReleaseEvent(e);
    else
        e->accept();
}

void MultiRowTabBar::mouseDoubleClickEvent(QMouseEvent* e)
{
    if (!m_multiRow) {
        QTabBar::mouseDoubleClickEvent(e);
        return;
    }
    const int i = wrappedTabAt(e->position().toPoint());
    if (i >= 0)
        emit tabBarDoubleClicked(i);
    e->accept();
}

}  // namespace platform
