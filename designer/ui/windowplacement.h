#pragma once
// Keeping a stored window rectangle usable on the screens there are now.

#include <QList>
#include <QRect>

namespace designer {

// The rectangle as stored when its title bar lies on one of the screens
// (available geometries); otherwise it is moved onto the first screen, at
// (20, 20) of that screen and no larger than it. An empty rectangle takes
// the first screen less 40 pixels each way.
QRect KeepOnScreen(const QRect& stored, const QList<QRect>& screens);

}  // namespace designer
