#include "platform/ui/pagecontrol.h"

#include "platform/ui/multirowtabbar.h"

#include <QEvent>

namespace platform {

PageControl::PageControl(QWidget* parent) : QTabWidget(parent), m_bar(new MultiRowTabBar(this))
{
    setTabBar(m_bar);
}

void PageControl::setMultiLine(bool on)
{
    m_bar->setMultiRow(on);
    // The tab widget caches its layout; a new bar height needs a new one.
    updateGeometry();
    QEvent request(QEvent::LayoutRequest);
    event(&request);
}

bool PageControl::multiLine() const
{
    return m_bar->multiRow();
}

}  // namespace platform
