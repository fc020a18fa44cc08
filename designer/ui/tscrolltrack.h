#pragma once
// TScrollTrack: the scroll box of one page area. It reports its scroll
// positions, so that the main window can scroll every area and the ruler
// together, and scrolls with the arrow, page, Home and End keys.
//
// The area's content (its paint box and the entity boxes on it) is one
// widget that covers the scroll range and, beyond the page, the rest of the
// visible client area, so that the whole client takes the mouse and shows
// the boxes. Children are placed as on the old scroll box: by their
// position in the visible client area, which is the content position minus
// the scroll position.

#include <QScrollArea>

namespace designer {

class TScrollTrack : public QScrollArea {
    Q_OBJECT
public:
    explicit TScrollTrack(QWidget* parent = nullptr);

    // The page area this box shows (0 body, 1 header 1, 2 header 2, 3 footer).
    int Tag() const { return m_tag; }
    void SetTag(int tag) { m_tag = tag; }

    // Positions as last reported; setting them moves the bar without an event.
    int HorizPos() const { return m_horizPos; }
    void SetHorizPos(int pos);
    int VertPos() const { return m_vertPos; }
    void SetVertPos(int pos);

    // The scroll ranges: the size of the page the area shows.
    int HorzRange() const { return m_horzRange; }
    int VertRange() const { return m_vertRange; }
    void SetHorzRange(int range);
    void SetVertRange(int range);
    // How far the area scrolls to the right, at least as far as its page
    // needs; the areas of one window are given the same reach, so that one
    // position serves them all whatever their client widths.
    void SetHorzReach(int reach);
    // The bar's step for the arrow keys.
    int Increment() const { return m_increment; }

    // Places a child of the content at (left, top) of the visible client area.
    void PlaceChild(QWidget* child, int left, int top) const;

signals:
    void OnHorizMove(TScrollTrack* sender);
    void OnVertMove(TScrollTrack* sender);
    // The visible client changed its size.
    void OnClientResize(TScrollTrack* sender);

protected:
    void keyPressEvent(QKeyEvent* e) override;
    // The client's size changed (it is also shown for the first time).
    void resizeEvent(QResizeEvent* e) override;

private:
    // The content covers the page and the whole client.
    void fitContent();
    // The positions last set or scrolled to, as far as the bars now reach.
    void keepPositions();
    void moveHoriz(int pos);
    void moveVert(int pos);

    int m_tag = 0;
    int m_horizPos = 0;
    int m_vertPos = 0;
    int m_wantHoriz = 0;  // set or scrolled to; the bar may hold less for now
    int m_wantVert = 0;
    int m_horzRange = 0;
    int m_horzReach = 0;
    int m_vertRange = 0;
    int m_increment = 8;
    bool m_quiet = false;
};

}  // namespace designer
