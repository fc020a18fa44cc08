/*
 * Keeps a stored window rectangle usable. If a 30-pixel strip along its top overlaps some screen
 * by at least 50 by 10 pixels, the rectangle is kept; otherwise it is moved to 20 pixels in from
 * the first screen's corner and capped to that screen.
 */
#include "designer/ui/windowplacement.h"

#include <algorithm>

namespace designer {

QRect KeepOnScreen(const QRect& stored, const QList<QRect>& screens)
{
    if (screens.isEmpty())
        return stored;
    const QRect& first = screens.first();
    QRect r = stored;
    if (r.width() <= 0 || r.height() <= 0)
        r = QRect(first.left() + 20, first.top() + 20, first.width() - 40, first.height() - 40);
    // The strip the user grabs to move the window must be reachable.
    const QRect titleBar(r.left(), r.top(), r.width(), 30);
    for (const QRect& s : screens) {
        const QRect seen = s.intersected(titleBar);
        if (seen.width() >= 50 && seen.height() >= 10)
            return r;
    }
    // Each side is capped at the first screen less 20 pixels, but never below 100. For example,
    // 3000 x 2000 stored against a 1920 x 1080 screen gives 1900 x 1060.
    const int w = std::min(r.width(), first.width() - 20);
    const int h = std::min(r.height(), first.height() - 20);
    return QRect(first.left() + 20, first.top() + 20, std::max(w, 100), std::max(h, 100));
}

}  // namespace designer
